#include "platform/DesktopHelpPlatform.h"

namespace zelmora::platform {

DesktopHelpPlatform::DesktopHelpPlatform(QStringList viewerFolders)
    : messageBox_(desktopMessageBox_),
      viewer_(ViewerLibrary(std::move(viewerFolders)), messageBox_),
      registry_(RegistryFile::defaultLocation()) {}

DesktopHelpPlatform::DesktopHelpPlatform(HelpMessageBox& messageBox, const QString& registryPath,
                                         QStringList viewerFolders)
    : messageBox_(messageBox), viewer_(ViewerLibrary(std::move(viewerFolders)), messageBox_),
      registry_(registryPath) {}

HelpPlatform DesktopHelpPlatform::services() {
    return {viewer_, registry_, fileSearch_, longPathNames_,   fileVersion_,     osVersion_,
            viewer_, viewer_,   messageBox_, pointerPosition_, stringResources_, programFolder_};
}

} // namespace zelmora::platform
