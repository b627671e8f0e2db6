#include "app/windows/main/RecentSetups.h"

#include "desktop/UserSettings.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

namespace zelmora {

namespace {

const QString kRecentKey = QStringLiteral("recentSetups");

// A change holds the lock for milliseconds; the wait is for an instance
// that is slow to write, never for one that died (QLockFile takes its lock
// over). Looking again every few milliseconds, as the registry file does,
// keeps one instance from keeping the lock while another sleeps.
constexpr int kLockWaitMs = 10000;
constexpr int kLockPollMs = 5;

QStringList cleaned(QStringList files) {
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, RecentSetups::kMaxFiles);
}

bool acquire(QLockFile& lock) {
    const QDeadlineTimer deadline(kLockWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kLockPollMs);
    }
    return true;
}

// QSettings reads its file again only when the file's size or modification
// time (to the millisecond) changed. Changes within one tick of the file
// system's clock (a second on some) can leave a list of the same size with
// the same time, and another instance would go on with the list it read
// before. Every change therefore moves the time on past the ones it found
// and wrote, by the smallest step the file system keeps; this instance then
// reads the file again too.
void moveTimeOn(const QString& file, const QDateTime& found) {
    const QDateTime written = QFileInfo(file).lastModified();
    if (!written.isValid()) {
        return;
    }
    // Past the time found too: a clock of whole seconds may have given the
    // file an earlier time than the one the last change moved it on to.
    const QDateTime last = found.isValid() && found > written ? found : written;
    for (const qint64 stepMs : {1, 1000, 2000}) {
        const qint64 ms = last.toMSecsSinceEpoch() + stepMs;
        const timespec times[2] = {{0, UTIME_OMIT}, {ms / 1000, (ms % 1000) * 1000000}};
        if (::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0) != 0 ||
            QFileInfo(file).lastModified() > last) {
            return;
        }
    }
}

// One read-modify-write of the list under a lock beside the settings file,
// so that instances changing it at once lose none of each other's entries.
// The toolkit's own lock (the file's name + ".lock") is held only inside
// each sync(), so this one has a name of its own.
void changeList(const std::function<std::optional<QStringList>(const QStringList&)>& change) {
    QSettings settings = desktop::userSettings();
    const QString file = settings.fileName();
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        qWarning("zelmora: cannot create the folder of %s", qPrintable(file));
        return;
    }
    QLockFile lock(file + QStringLiteral(".recent-lock"));
    if (!acquire(lock)) {
        qWarning("zelmora: the recent setups in %s stay as they are: another Zelmora holds them",
                 qPrintable(file));
        return;
    }
    const QDateTime found = QFileInfo(file).lastModified();
    settings.sync(); // what another instance wrote since this one last read
    const std::optional<QStringList> wanted =
        change(cleaned(settings.value(kRecentKey).toStringList()));
    // A damaged settings file (a section line without its "]") is written
    // back as the toolkit read it, which can put an old list under the key
    // again; written once more, the file is whole and holds the list meant.
    for (int pass = 0; pass < 2; ++pass) {
        if (wanted) {
            settings.setValue(kRecentKey, *wanted);
        } else {
            settings.remove(kRecentKey);
        }
        settings.sync();
        if (settings.status() == QSettings::AccessError) {
            qWarning("zelmora: the recent setups could not be written to %s", qPrintable(file));
            return;
        }
        moveTimeOn(file, found);
        settings.sync(); // what the file holds now
        const QVariant stored = settings.value(kRecentKey);
        if (wanted ? stored.toStringList() == *wanted : !stored.isValid()) {
            return;
        }
    }
}

} // namespace

QStringList RecentSetups::files() const {
    return cleaned(desktop::userSettings().value(kRecentKey).toStringList());
}

void RecentSetups::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    changeList([&absolute](const QStringList& files) -> std::optional<QStringList> {
        QStringList list = files;
        list.removeAll(absolute);
        list.prepend(absolute);
        return list.mid(0, kMaxFiles);
    });
}

void RecentSetups::clear() {
    changeList([](const QStringList&) -> std::optional<QStringList> { return std::nullopt; });
}

QString RecentSetups::lastSessionPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("last-session.json"));
}

} // namespace zelmora
