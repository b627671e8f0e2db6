#include "DesktopHelpPlatform.h"

namespace zelmora::platform {

DesktopHelpPlatform::DesktopHelpPlatform()
    : m_messageBox(m_desktopMessageBox), m_viewer(m_messageBox),
      m_registry(RegistryFile::DefaultLocation()) {}

DesktopHelpPlatform::DesktopHelpPlatform(HelpMessageBox& messageBox, const QString& registryPath)
    : m_messageBox(messageBox), m_viewer(m_messageBox), m_registry(registryPath) {}

HelpPlatform DesktopHelpPlatform::services() {
    return {m_viewer,      m_registry,        m_fileSearch,      m_longPathNames,
            m_fileVersion, m_osVersion,       m_viewer,          m_viewer,
            m_messageBox,  m_pointerPosition, m_stringResources, m_programFolder};
}

} // namespace zelmora::platform
