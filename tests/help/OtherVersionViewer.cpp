// A help viewer library built for another version of the viewer's
// interface: the program must refuse it before asking it for a viewer.
#include "help/platform/ViewerServices.h"

#include <QtGlobal>

#include <cstdlib>

extern "C" Q_DECL_EXPORT int zelmora_help_viewer_interface_version() {
    return zelmora::help::ViewerServices::kInterfaceVersion + 1;
}

extern "C" Q_DECL_EXPORT zelmora::help::ViewerServices*
zelmora_create_help_viewer(zelmora::desktop::MessageBoxService&) {
    std::abort();
}
