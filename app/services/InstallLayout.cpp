#include "app/services/InstallLayout.h"

#include "help/access/HelpAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

#if !defined(ZELMORA_DATA_FROM_PROGRAM) || !defined(ZELMORA_PLUGINS_FROM_PROGRAM)
#error "ZELMORA_DATA_FROM_PROGRAM and ZELMORA_PLUGINS_FROM_PROGRAM must be defined by the build"
#endif

namespace zelmora {

InstallLayout::InstallLayout(QString programFolder) : programFolder_(std::move(programFolder)) {}

InstallLayout InstallLayout::ofThisProgram() {
    return InstallLayout(QCoreApplication::applicationDirPath());
}

QString InstallLayout::helpFile() const {
    const QString beside =
        QString::fromStdString(help::HelpAccess::helpFileIn(programFolder_.toStdString()));
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    const QString installed = QString::fromStdString(
        help::HelpAccess::helpFileIn(installedFolder(ZELMORA_DATA_FROM_PROGRAM).toStdString()));
    if (QFileInfo::exists(installed)) {
        return installed;
    }
    return beside;
}

QStringList InstallLayout::privateLibraryFolders() const {
    return {programFolder_, installedFolder(ZELMORA_PLUGINS_FROM_PROGRAM)};
}

// Cleaned, so messages name /usr/share/zelmora rather than /usr/bin/../share/zelmora.
QString InstallLayout::installedFolder(const char* relativeToProgram) const {
    return QDir::cleanPath(QDir(programFolder_).filePath(QString::fromUtf8(relativeToProgram)));
}

} // namespace zelmora
