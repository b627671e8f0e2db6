// The system-menu service: removes a command from a window's window menu.
#pragma once

#include <cstdint>

#include "help/platform/HelpViewer.h"

namespace zelmora::help {

class SystemMenu {
public:
    virtual ~SystemMenu() = default;
    // False when the window or the command is not there.
    virtual bool deleteSystemMenuItem(WindowHandle window, std::uint32_t commandId) = 0;
};

} // namespace zelmora::help
