#include "DesktopHelpPlatform.h"

namespace zelmora::platform {

DesktopHelpPlatform::DesktopHelpPlatform()
    : messageBox_(desktopMessageBox_), viewer_(messageBox_),
      registry_(RegistryFile::DefaultLocation()) {}

DesktopHelpPlatform::DesktopHelpPlatform(HelpMessageBox& messageBox, const QString& registryPath)
    : messageBox_(messageBox), viewer_(messageBox_), registry_(registryPath) {}

HelpPlatform DesktopHelpPlatform::services() {
    return {viewer_, registry_, fileSearch_, longPathNames_,   fileVersion_,     osVersion_,
            viewer_, viewer_,   messageBox_, pointerPosition_, stringResources_, programFolder_};
}

} // namespace zelmora::platform
