#include "loader/PrivateLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zelmora::loader {

PrivateLibraryLoad loadPrivateLibrary(const QStringList& folders,
                                      const PrivateLibraryEntry& wanted) {
    using VersionFunction = int (*)();
    QStringList reasons;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(wanted.fileName);
        if (!QFileInfo::exists(path)) {
            continue;
        }
        const QString shown = QDir::toNativeSeparators(path);
        QLibrary library(path);
        if (!library.load()) {
            reasons << QStringLiteral("%1 cannot be loaded (%2)").arg(shown, library.errorString());
            continue;
        }
        const auto version =
            reinterpret_cast<VersionFunction>(library.resolve(wanted.versionFunction));
        const QFunctionPointer entry = library.resolve(wanted.entryFunction);
        if (version == nullptr || entry == nullptr) {
            reasons << QStringLiteral("%1 is not the library looked for").arg(shown);
            library.unload();
            continue;
        }
        if (version() != wanted.version) {
            reasons << QStringLiteral("%1 belongs to another version of Zelmora").arg(shown);
            library.unload();
            continue;
        }
        return {entry, QString()};
    }
    if (reasons.isEmpty()) {
        QStringList looked;
        for (const QString& folder : folders) {
            looked << QDir::toNativeSeparators(folder);
        }
        reasons << QStringLiteral("%1 is in none of %2")
                       .arg(wanted.fileName, looked.join(QStringLiteral(", ")));
    }
    return {nullptr, QStringLiteral("%1 is unavailable: %2. Reinstalling Zelmora restores it.")
                         .arg(wanted.feature, reasons.join(QStringLiteral("; ")))};
}

} // namespace zelmora::loader
