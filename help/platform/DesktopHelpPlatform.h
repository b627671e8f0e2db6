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
    ChmViewer& viewer() { return m_viewer; }

private:
    DesktopMessageBox m_desktopMessageBox;
    HelpMessageBox& m_messageBox;
    ChmViewer m_viewer;
    RegistryFile m_registry;
    DesktopFileSearch m_fileSearch;
    DesktopLongPathNames m_longPathNames;
    PeFileVersion m_fileVersion;
    DesktopOsVersion m_osVersion;
    DesktopPointerPosition m_pointerPosition;
    NoStringResources m_stringResources;
    DesktopProgramFolder m_programFolder;
};

} // namespace zelmora::platform
