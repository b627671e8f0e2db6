#include "help/platform/ViewerLibrary.h"

#include "loader/PrivateLibrary.h"

namespace zelmora::help {

ViewerLibrary::ViewerLibrary(QStringList folders) : folders_(std::move(folders)) {}

QString ViewerLibrary::fileName() {
    return QStringLiteral(ZELMORA_HELP_VIEWER_LIBRARY);
}

ViewerLoad ViewerLibrary::create(desktop::MessageBoxService& messageBox) const {
    const loader::PrivateLibraryLoad load = loader::loadPrivateLibrary(
        folders_, {fileName(), kViewerVersionFunction, ViewerServices::kInterfaceVersion,
                   kViewerCreateFunction, QStringLiteral("The help viewer")});
    if (load.entry == nullptr) {
        return {nullptr, load.error};
    }
    // The viewer made from the library lives until the program ends, and the
    // library with it.
    return {std::unique_ptr<ViewerServices>(
                reinterpret_cast<ViewerCreateFunction>(load.entry)(messageBox)),
            QString()};
}

} // namespace zelmora::help
