#include "hyperlink/host/CheckedLibraryFile.h"

#include <QFile>
#include <QStringList>

#include <optional>
#include <utility>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelmora::hyperlink {

namespace {

#if defined(Q_OS_UNIX)
bool ownedByUserOrSystem(const struct stat& status) {
    return status.st_uid == ::geteuid() || status.st_uid == 0;
}

// Why a folder on the way to the file lets someone else change what the
// file's path names, or nothing when it does not.
std::optional<QString> folderRefusal(const QString& folder) {
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return QStringLiteral("lies in %1, which cannot be examined").arg(folder);
    if (!ownedByUserOrSystem(status))
        return QStringLiteral("lies in %1, which belongs to another user").arg(folder);
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0)
        return QStringLiteral("lies in %1, which other users can write to").arg(folder);
    return std::nullopt;
}

// The folders from the file's own up to the root, nearest first.
QStringList foldersAbove(const QString& realPath) {
    QStringList folders;
    QString path = realPath;
    for (qsizetype slash = path.lastIndexOf(QLatin1Char('/')); slash > 0;
         slash = path.lastIndexOf(QLatin1Char('/'))) {
        path.truncate(slash);
        folders << path;
    }
    folders << QStringLiteral("/");
    return folders;
}
#endif

} // namespace

CheckedLibraryFile::CheckedLibraryFile(int descriptor, QString realPath)
    : descriptor_(descriptor), realPath_(std::move(realPath)) {}

CheckedLibraryFile::~CheckedLibraryFile() {
#if defined(Q_OS_UNIX)
    if (descriptor_ >= 0)
        ::close(descriptor_);
#endif
}

std::variant<std::shared_ptr<const CheckedLibraryFile>, QString>
CheckedLibraryFile::open(const QString& realPath) {
#if defined(Q_OS_UNIX)
    // Not blocking: a FIFO put in its place must not hold the program.
    const int descriptor = ::open(QFile::encodeName(realPath).constData(),
                                  O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return QStringLiteral("cannot be examined");
    std::shared_ptr<const CheckedLibraryFile> file(new CheckedLibraryFile(descriptor, realPath));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return QStringLiteral("cannot be examined");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("is not a regular file");
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("is writable by other users");
    if (!ownedByUserOrSystem(status))
        return QStringLiteral("belongs to another user");
    for (const QString& folder : foldersAbove(realPath)) {
        if (auto refusal = folderRefusal(folder))
            return *refusal;
    }
    return file;
#else
    return std::shared_ptr<const CheckedLibraryFile>(new CheckedLibraryFile(-1, realPath));
#endif
}

QString CheckedLibraryFile::loadName() const {
#if defined(Q_OS_LINUX)
    // The loader opens the descriptor's own file, not whatever the path now
    // holds, and knows it again by device and inode if it is loaded already.
    return QStringLiteral("/proc/self/fd/%1").arg(descriptor_);
#else
    return realPath_;
#endif
}

} // namespace zelmora::hyperlink
