// Replaces a file's contents all at once: readers, and the file after a
// crash or a power loss, see either the old contents or the new, never a
// mixture or a cut-off file.
//
// Flow: a new temporary file beside the target (same folder, so the rename
// stays on one file system; created exclusively; the old file's mode, or
// 0666 less the umask for a new file) -> every byte written, short writes
// continued -> fsync -> close, checked -> rename over the target -> fsync
// of the folder, so the rename itself is on disk. Any failure before the
// rename removes the temporary and leaves the old file as it was.
//
// A symbolic link is followed: the file it points to is replaced and the
// link stays. A target that exists but is no regular file (a device such
// as /dev/stdout, a FIFO) is written into directly, as replacing it would
// put a plain file where the device was.
//
// The temporary is named ".NAME.PID-COUNTER-TICK.tmp". A process killed
// mid-save leaves its temporary; the next save of the same file removes
// those whose process no longer runs, and nothing else.
#pragma once

#include "files/FileSystemCalls.h"

#include <optional>
#include <string>
#include <string_view>

namespace zelmora::files {

struct FileWriteError {
    std::string message; // "cannot write 'PATH': reason"
    // Only the folder's sync failed: the new contents are in place (every
    // reader sees them) but may not survive a power loss.
    bool contentsInPlace = false;
};

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(FileSystemCalls calls = FileSystemCalls::posix());

    // Writes `contents` to `path`. Returns nothing on success. A failure of
    // the folder's fsync comes after the rename: the new contents are then
    // in place but not known to be on disk, and the error says so.
    std::optional<FileWriteError> write(const std::string& path, std::string_view contents) const;

private:
    std::optional<FileWriteError> writeInPlace(const std::string& path, const std::string& target,
                                               std::string_view contents) const;

    FileSystemCalls calls_;
};

} // namespace zelmora::files
