// Replaces a file's contents in one step, through the program's atomic
// writer (files/AtomicFileWriter.h): the new bytes go to a temporary file
// beside it, are synced to the disk, and only then renamed over the old
// file, so a full disk or a failing device leaves the old file as it was
// instead of an empty or cut one. The two system calls that fail when the
// disk does (writing and syncing) are virtual: tests fake them.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace zelmora::help {

class FileReplacer {
public:
    virtual ~FileReplacer() = default;

    // True only when the file at `path` now holds exactly `bytes` (its
    // folder's sync may still have failed: the bytes are what every reader
    // sees); on false the file is unchanged and no temporary is left.
    bool replace(const QString& path, QByteArrayView bytes);

protected:
    // As write(2): the number of bytes written, or -1 with errno set.
    virtual qint64 writeSome(int fd, const char* data, qint64 size);
    // As fsync(2): true once everything written to `fd` is on the disk.
    virtual bool sync(int fd);
};

} // namespace zelmora::help
