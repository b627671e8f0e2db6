// The help layer's real platform services for the program, owned in one
// place: the built-in CHM viewer (loaded from its library on the first help
// call that needs it), the file-backed registry, the PE version reader and
// the small desktop services. The program creates one at start and hands
// services() to its help access object; it must outlive them.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/DesktopServices.h"
#include "platform/HelpPlatform.h"
#include "platform/PeFileVersion.h"
#include "platform/ViewerProxy.h"
#include "registry/RegistryFile.h"

namespace zelmora::platform {

class DesktopHelpPlatform {
public:
    // The registry file at its default location, Qt message boxes. The
    // viewer's library is looked for in `viewerFolders`, in order.
    explicit DesktopHelpPlatform(QStringList viewerFolders);
    // Tests and callers with their own message-box seam pass it here; the
    // help class and the viewer both use it.
    DesktopHelpPlatform(HelpMessageBox& messageBox, const QString& registryPath,
                        QStringList viewerFolders);

    HelpPlatform services();

private:
    DesktopMessageBox desktopMessageBox_;
    HelpMessageBox& messageBox_;
    ViewerProxy viewer_;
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
