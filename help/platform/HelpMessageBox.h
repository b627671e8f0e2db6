// The help layer's message boxes, shown through the desktop's one
// message-box seam: modal without an owner (no window of the program asked
// for them), with a caption, an icon, one OK button and a text the box
// wraps.
#pragma once

#include <string>
#include <utility>

#include "desktop/MessageBoxService.h"

namespace zelmora::help {

// The caption of every box the help layer shows, the help class's and the
// viewer's alike.
inline constexpr char kHelpClassCaption[] = "HTML Help Class";

// The box's system name, the same for every help box.
inline constexpr char kHelpMessageBoxName[] = "helpMessageBox";

// Returns when the box is dismissed.
inline void showHelpBox(desktop::MessageBoxService& boxes, std::string text, std::string caption,
                        desktop::MessageBoxIcon icon) {
    desktop::MessageBoxRequest request;
    request.text = std::move(text);
    request.title = std::move(caption);
    request.icon = icon;
    request.lines = desktop::MessageBoxLines::Wrapped;
    request.name = kHelpMessageBoxName;
    boxes.show(request);
}

} // namespace zelmora::help
