// The help viewer library's two exported functions (see ViewerServices.h).
#include "help/platform/ViewerServices.h"
#include "help/viewer/window/ChmViewer.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int zelmora_help_viewer_interface_version() {
    return zelmora::help::ViewerServices::kInterfaceVersion;
}

extern "C" Q_DECL_EXPORT zelmora::help::ViewerServices*
zelmora_create_help_viewer(zelmora::desktop::MessageBoxService& messageBox) {
    return new zelmora::help::ChmViewer(messageBox);
}
