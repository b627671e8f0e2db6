// The program's desktop platform with the built-in viewer linked into the
// test program instead of loaded from its library, so the viewer suites
// reach its windows and pop-ups by their classes. Every other service is the
// program's own.
#pragma once

#include <QString>

#include "help/platform/DesktopHelpPlatform.h"
#include "help/viewer/window/ChmViewer.h"

namespace zelmora::testing {

class DesktopWithLinkedViewer {
public:
    DesktopWithLinkedViewer(desktop::MessageBoxService& messageBox, const QString& registryPath)
        : desktop_(messageBox, registryPath, {}), viewer_(messageBox) {}

    help::HelpPlatform services() {
        const help::HelpPlatform desktop = desktop_.services();
        return {viewer_,
                desktop.registry,
                desktop.fileSearch,
                desktop.longPathNames,
                desktop.fileVersion,
                desktop.osVersion,
                viewer_,
                viewer_,
                desktop.messageBox,
                desktop.pointerPosition,
                desktop.stringResources,
                desktop.programFolder};
    }

    help::ChmViewer& viewer() { return viewer_; }

private:
    // No folders: the library is never looked for, as nothing reaches the
    // desktop platform's own viewer.
    help::DesktopHelpPlatform desktop_;
    help::ChmViewer viewer_;
};

} // namespace zelmora::testing
