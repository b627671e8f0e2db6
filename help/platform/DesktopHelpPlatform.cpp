#include "help/platform/DesktopHelpPlatform.h"

namespace zelmora::help {

DesktopHelpPlatform::DesktopHelpPlatform(desktop::MessageBoxService& messageBox,
                                         QStringList viewerFolders)
    : messageBox_(messageBox), viewer_(ViewerLibrary(std::move(viewerFolders)), messageBox_),
      registry_(RegistryFile::defaultLocation()) {}

DesktopHelpPlatform::DesktopHelpPlatform(desktop::MessageBoxService& messageBox,
                                         const QString& registryPath, QStringList viewerFolders)
    : messageBox_(messageBox), viewer_(ViewerLibrary(std::move(viewerFolders)), messageBox_),
      registry_(registryPath) {}

HelpPlatform DesktopHelpPlatform::services() {
    return {viewer_, registry_, fileSearch_, longPathNames_,   fileVersion_,     osVersion_,
            viewer_, viewer_,   messageBox_, pointerPosition_, stringResources_, programFolder_};
}

} // namespace zelmora::help
