// The built-in help viewer as the help layer reaches it: one object that
// carries out the viewer calls, removes window-menu commands from the
// windows it opened and enters context-help mode. The viewer lives in a
// library of its own, libzelmora-helpviewer.so, which the program loads on
// the first help call that needs it (ViewerProxy, ViewerLibrary): libmspack
// and the stemmers it needs then load with it rather than with every start.
//
// The library exports two C functions: one answers the version of this
// interface it was built with, the other makes a viewer that shows its
// message boxes through the box service it is given. The caller owns the
// viewer; the library stays loaded for the rest of the run.
#pragma once

#include "desktop/MessageBoxService.h"
#include "help/platform/ContextHelpMode.h"
#include "help/platform/HelpViewer.h"
#include "help/platform/SystemMenu.h"

namespace zelmora::help {

class ViewerServices : public HelpViewer, public SystemMenu, public ContextHelpMode {
public:
    // Raised whenever this class, the three services it joins, the desktop's
    // MessageBoxService and its request, or the records of HelpRecords.h
    // that viewer calls point to change, so a library built against another
    // version of them is refused rather than called.
    static constexpr int kInterfaceVersion = 2;
};

// The library's exported functions, by name and type.
inline constexpr char kViewerVersionFunction[] = "zelmora_help_viewer_interface_version";
inline constexpr char kViewerCreateFunction[] = "zelmora_create_help_viewer";
using ViewerVersionFunction = int (*)();
using ViewerCreateFunction = ViewerServices* (*)(desktop::MessageBoxService& messageBox);

} // namespace zelmora::help
