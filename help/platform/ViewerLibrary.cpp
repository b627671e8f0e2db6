#include "ViewerLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zelmora::platform {

ViewerLibrary::ViewerLibrary(QStringList folders) : folders_(std::move(folders)) {}

QString ViewerLibrary::fileName() {
    return QStringLiteral(ZELMORA_HELP_VIEWER_LIBRARY);
}

ViewerLoad ViewerLibrary::create(HelpMessageBox& messageBox) const {
    QStringList reasons;
    for (const QString& folder : folders_) {
        const QString path = QDir(folder).filePath(fileName());
        if (!QFileInfo::exists(path)) {
            continue;
        }
        const QString shown = QDir::toNativeSeparators(path);
        // Once loaded the library stays for the rest of the run: the viewer
        // made from it lives until the program ends.
        QLibrary library(path);
        if (!library.load()) {
            reasons << QStringLiteral("%1 cannot be loaded (%2)").arg(shown, library.errorString());
            continue;
        }
        const auto version =
            reinterpret_cast<ViewerVersionFunction>(library.resolve(kViewerVersionFunction));
        const auto make =
            reinterpret_cast<ViewerCreateFunction>(library.resolve(kViewerCreateFunction));
        if (version == nullptr || make == nullptr) {
            reasons << QStringLiteral("%1 is not the help viewer library").arg(shown);
            library.unload();
            continue;
        }
        if (version() != ViewerServices::kInterfaceVersion) {
            reasons << QStringLiteral("%1 belongs to another version of Zelmora").arg(shown);
            library.unload();
            continue;
        }
        return {std::unique_ptr<ViewerServices>(make(messageBox)), QString()};
    }
    if (reasons.isEmpty()) {
        QStringList looked;
        for (const QString& folder : folders_) {
            looked << QDir::toNativeSeparators(folder);
        }
        reasons << QStringLiteral("%1 is in none of %2")
                       .arg(fileName(), looked.join(QStringLiteral(", ")));
    }
    return {nullptr,
            QStringLiteral("The help viewer is unavailable: %1. Reinstalling Zelmora restores it.")
                .arg(reasons.join(QStringLiteral("; ")))};
}

} // namespace zelmora::platform
