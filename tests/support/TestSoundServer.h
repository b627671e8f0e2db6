// The sound server of an audio test program (tests/audio, tests/cli's audio
// commands, the Measure window's suites). Its main starts it before the
// toolkit first looks for devices, since Qt Multimedia connects to the
// server PULSE_SERVER names once a process; the suites reach it through
// audioTestServer(); the main ends the process through endAudioTestProgram.
// A program built with ZELMORA_NO_SOUND_SERVER names a socket nobody serves
// instead, in a temporary folder of its own.
#pragma once

#include "tests/support/PrivatePulseAudio.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace zelmora::testing {

namespace detail {

inline std::unique_ptr<PrivatePulseAudio>& testSoundServer() {
    static std::unique_ptr<PrivatePulseAudio> server;
    return server;
}

inline std::string& unservedSocketFolder() {
    static std::string folder;
    return folder;
}

} // namespace detail

// The program's server; there is none in a program built without one.
inline PrivatePulseAudio& audioTestServer() {
    return *detail::testSoundServer();
}

// Starts the server, or names the socket nobody serves; false, having said
// why on stderr, when neither can be had.
inline bool startTestSoundServer() {
#ifdef ZELMORA_NO_SOUND_SERVER
    char folder[] = "/tmp/zelmora-no-pulse-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return false;
    }
    detail::unservedSocketFolder() = folder;
    setenv("PULSE_SERVER", ("unix:" + std::string(folder) + "/native").c_str(), 1);
#else
    detail::testSoundServer() = std::make_unique<PrivatePulseAudio>();
    if (!audioTestServer().error().empty()) {
        std::fprintf(stderr, "the test's sound server: %s\n", audioTestServer().error().c_str());
        return false;
    }
#endif
    return true;
}

// Ends the process with the suites' `result`, after the tests have run.
[[noreturn]] inline void endAudioTestProgram(int result) {
#ifdef ZELMORA_NO_SOUND_SERVER
    rmdir(detail::unservedSocketFolder().c_str());
#else
    audioTestServer().leaveToEndWithTheProcess();
#endif
    // Qt Multimedia's connection to the server winds down only at the
    // process's end, in a thread of its own; ending here leaves it no
    // moment to trip over a server that is going.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(result);
}

} // namespace zelmora::testing
