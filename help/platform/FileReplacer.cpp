#include "FileReplacer.h"

#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace zelmora::platform {

bool FileReplacer::replace(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The bytes go straight to the descriptor rather than through the
    // device's buffer: a buffered write reports success before the disk has
    // been asked, and the failure of the later flush is easy to lose.
    const int fd = file.handle();
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = writeSome(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            file.cancelWriting();
            return false;
        }
        written += count;
    }
    // QSaveFile syncs too, but ignores a failure; a file system that takes
    // the bytes into its cache may only report the full disk here.
    if (!sync(fd)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qint64 FileReplacer::writeSome(int fd, const char* data, qint64 size) {
    return ::write(fd, data, static_cast<size_t>(size));
}

bool FileReplacer::sync(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace zelmora::platform
