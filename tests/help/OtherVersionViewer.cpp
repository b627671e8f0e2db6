// A help viewer library built for another version of the viewer's
// interface: the program must refuse it before asking it for a viewer.
#include "platform/ViewerServices.h"

#include <QtGlobal>

#include <cstdlib>

extern "C" Q_DECL_EXPORT int zelmora_help_viewer_interface_version() {
    return zelmora::platform::ViewerServices::kInterfaceVersion + 1;
}

extern "C" Q_DECL_EXPORT zelmora::platform::ViewerServices*
zelmora_create_help_viewer(zelmora::desktop::MessageBoxService&) {
    std::abort();
}
