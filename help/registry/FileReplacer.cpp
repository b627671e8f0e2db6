/*
 * Takes the POSIX call table, swaps its write and fsync for the virtual writeSome and sync, and
 * lets the atomic writer do the replacement. The swapped calls hold this; the writer that owns
 * them is a temporary, gone before replace returns.
 */
#include "help/registry/FileReplacer.h"

#include "files/AtomicFileWriter.h"

#include <QFile>

#include <cerrno>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace zelmora::help {

bool FileReplacer::replace(const QString& path, QByteArrayView bytes) {
    files::FileSystemCalls calls = files::FileSystemCalls::posix();
    calls.write = [this](int fd, const void* data, std::size_t size) -> ssize_t {
        return writeSome(fd, static_cast<const char*>(data), static_cast<qint64>(size));
    };
    calls.fsync = [this](int fd) {
        if (sync(fd)) {
            return 0;
        }
        // An override of sync may return false without setting errno; EIO then gives the writer an
        // error number other than 0.
        if (errno == 0) {
            errno = EIO;
        }
        return -1;
    };
    const auto failure =
        files::AtomicFileWriter(std::move(calls))
            .write(QFile::encodeName(path).toStdString(),
                   std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    return !failure || failure->contentsInPlace;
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

} // namespace zelmora::help
