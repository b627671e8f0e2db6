// The help layer's real platform services for the program, owned in one
// place: the built-in CHM viewer (loaded from its library on the first help
// call that needs it), the file-backed registry, the PE version reader and
// the small desktop services. The program creates one at start, with the
// message-box service its windows use too, and hands services() to its
// help access object; it must outlive them.
#pragma once

#include <QString>
#include <QStringList>

#include "help/platform/DesktopServices.h"
#include "help/platform/HelpPlatform.h"
#include "help/platform/PeFileVersion.h"
#include "help/platform/ViewerProxy.h"
#include "help/registry/RegistryFile.h"

namespace zelmora::help {

class DesktopHelpPlatform {
public:
    // The registry file at its default location. The help class and the
    // viewer both show their boxes through `messageBox`; the viewer's
    // library is looked for in `viewerFolders`, in order.
    DesktopHelpPlatform(desktop::MessageBoxService& messageBox, QStringList viewerFolders);
    // Tests keep the registry file where they choose.
    DesktopHelpPlatform(desktop::MessageBoxService& messageBox, const QString& registryPath,
                        QStringList viewerFolders);

    HelpPlatform services();

private:
    desktop::MessageBoxService& messageBox_;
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

} // namespace zelmora::help
