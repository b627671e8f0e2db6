#include "RecentSetups.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zelmora {

namespace {

const QString kRecentKey = QStringLiteral("recentSetups");

// The program names no organisation; its settings file then takes the
// program's own name, as its data folder does.
QSettings userSettings() {
    const QString program = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    return QSettings(organisation.isEmpty() ? program : organisation, program);
}

} // namespace

QStringList RecentSetups::files() const {
    QStringList files = userSettings().value(kRecentKey).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, kMaxFiles);
}

void RecentSetups::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    userSettings().setValue(kRecentKey, list.mid(0, kMaxFiles));
}

void RecentSetups::clear() {
    userSettings().remove(kRecentKey);
}

QString RecentSetups::lastSessionPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("last-session.json"));
}

} // namespace zelmora
