// The recent-setups list as the user's settings file holds it: the bytes
// are the whole settings file, read by RecentSetups. Whatever the file
// holds, the list has at most kMaxFiles entries, none empty, none twice;
// adding a file puts it first and keeps the others in their order; clearing
// leaves none. The settings live in a temporary folder of the run's own.
#include "app/windows/main/RecentSetups.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zelmora::RecentSetups;

QString settingsFile;
QString runFolder;

// The run's folder goes when the run ends.
void removeRunFolder() {
    QDir(runFolder).removeRecursively();
}

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "recentlist fuzz: %s\n", what);
        std::abort();
    }
}

void checkList(const QStringList& files) {
    require(files.size() <= RecentSetups::kMaxFiles, "more entries than the list keeps");
    require(!files.contains(QString()), "an empty entry");
    require(QSet<QString>(files.begin(), files.end()).size() == files.size(), "an entry twice");
}

// The toolkit reads the file again only when its size or time changed; a
// time of its own for every input makes each one read.
void writeSettings(const std::uint8_t* data, std::size_t size) {
    static qint64 seconds = 1000000000;
    QFile file(settingsFile);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "settings file not writable");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    const timespec times[2] = {{0, UTIME_OMIT}, {++seconds, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(settingsFile).constData(), times, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where there is some: every input writes the file three times.
    std::string folder = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                         "/zelmora-recentlist-XXXXXX";
    require(::mkdtemp(folder.data()) != nullptr, "no temporary folder");
    runFolder = QString::fromLocal8Bit(folder.c_str());
    std::atexit(removeRunFolder);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    QCoreApplication::setApplicationName(QStringLiteral("zelmora"));
    settingsFile = QSettings(QStringLiteral("zelmora"), QStringLiteral("zelmora")).fileName();
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeSettings(data, size);
    RecentSetups recent;
    const QStringList before = recent.files();
    checkList(before);

    const QString added = QStringLiteral("/setups/added.json");
    recent.add(added);
    const QStringList after = recent.files();
    checkList(after);
    QStringList expected = before;
    expected.removeAll(added);
    expected.prepend(added);
    require(after == expected.mid(0, RecentSetups::kMaxFiles),
            "adding did not put the file first and keep the others in order");

    recent.clear();
    require(recent.files().isEmpty(), "clearing left entries");
    return 0;
}
