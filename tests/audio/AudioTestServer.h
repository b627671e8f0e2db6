// What the audio suites ask of their program's one sound server
// (tests/support/TestSoundServer.h): the devices it makes, as Qt lists them.
#pragma once

#include "audio/AudioDevices.h"
#include "tests/support/TestSoundServer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>

namespace zelmora::testing {

// The test's devices as the toolkit lists them; a null device when not listed.
inline QAudioDevice testOutput(const char* id) {
    return audio::AudioDevices().findOutput(QString::fromLatin1(id));
}
inline QAudioDevice testInput(const char* id) {
    return audio::AudioDevices().findInput(QString::fromLatin1(id));
}

// Loads again whatever device an earlier test removed, and waits until the
// toolkit lists all three.
inline bool testDevicesListed() {
    audioTestServer().restoreDevices();
    return QTest::qWaitFor(
        [] {
            return !testOutput("zt").isNull() && !testOutput("zt2").isNull() &&
                   !testInput("zt_in").isNull();
        },
        10000);
}

} // namespace zelmora::testing
