// The help layer's real platform services for the program, owned in one
// place: the built-in CHM viewer, the file-backed registry, the PE version
// reader and the small desktop services. The program creates one at start
// and hands services() to its help access object; it must outlive them.
#pragma once

#include <QString>

#include <memory>

#include "ChmViewer.h"
#include "DesktopServices.h"
#include "HelpPlatform.h"
#include "PeFileVersion.h"
#include "RegistryFile.h"

namespace zelmora::platform {

class DesktopHelpPlatform {
public:
    // The registry file at its default location, Qt message boxes.
    DesktopHelpPlatform();
    // Tests and callers with their own message-box seam pass it here; the
    // help class and the viewer both use it.
    DesktopHelpPlatform(HelpMessageBox& messageBox, const QString& registryPath);

    HelpPlatform services();
    ChmViewer& viewer() { return viewer_; }

private:
    DesktopMessageBox desktopMessageBox_;
    HelpMessageBox& messageBox_;
    ChmViewer viewer_;
    RegistryFile registry_;
    DesktopFileSearch fileSearch_;
    DesktopLongPathNames longPathNames_;
    PeFileVersion fileVersion_;
    DesktopOsVersion osVersion_;
    DesktopPointerPosition pointerPosition_;
    NoStringResources stringResources_;
    DesktopProgramFolder programFolder_;
};

} // namespace zelmora::platform
