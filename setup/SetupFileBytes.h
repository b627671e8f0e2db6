// The bytes of a setup, read before they are parsed: a setup is a small
// text file, so anything that is not an ordinary file (a folder, a device
// such as /dev/zero, a pipe that may never end) and anything larger than
// kMaxSetupBytes is refused before it is read whole. Both programs read
// setups through here; each names the file in its own message around the
// reason given back.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <variant>

namespace zelmora::setup {

// Far beyond any setup Zelmora writes (a few kilobytes), small enough to
// read whole at once.
inline constexpr std::size_t kMaxSetupBytes = std::size_t{1} << 20;

enum class SetupBytesProblem {
    NotOpened,   // `reason` is the system's ("No such file or directory")
    Folder,      // the path names a folder
    NotAFile,    // a device, a pipe or a socket
    TooLarge,    // more than kMaxSetupBytes
    NotReadable, // opened, then reading failed: `reason` is the system's
};

struct SetupBytesFailure {
    SetupBytesProblem problem;
    // A sentence tail without a full stop, for "cannot read setup file 'X': ...".
    std::string reason;
};

// Opens `path` once, without waiting on a pipe, checks what it is and reads
// at most kMaxSetupBytes + 1 bytes of that same descriptor: a file that
// grows after the check is still refused, never read on without end.
std::variant<std::string, SetupBytesFailure> readSetupBytes(const std::string& path);

// A setup given on a stream (zelmora-calc's standard input): nothing to
// check beforehand, so at most kMaxSetupBytes + 1 bytes are read.
std::variant<std::string, SetupBytesFailure> readSetupBytes(std::istream& in);

} // namespace zelmora::setup
