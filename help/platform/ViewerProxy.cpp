#include "help/platform/ViewerProxy.h"

#include "help/platform/HelpMessageBox.h"
#include "help/platform/HelpRecords.h"

namespace zelmora::help {

ViewerProxy::ViewerProxy(ViewerLibrary library, desktop::MessageBoxService& messageBox)
    : library_(std::move(library)), messageBox_(messageBox) {}

ViewerProxy::~ViewerProxy() = default;

ViewerServices* ViewerProxy::viewer() {
    if (!looked_) {
        // Set first: the failure's box is modal, and a Help pressed while it
        // is up must neither look again nor show a second box.
        looked_ = true;
        ViewerLoad load = library_.create(messageBox_);
        viewer_ = std::move(load.viewer);
        if (!viewer_) {
            showHelpBox(messageBox_, load.error.toStdString(), kHelpClassCaption,
                        desktop::MessageBoxIcon::Warning);
        }
    }
    return viewer_.get();
}

std::optional<WindowHandle> ViewerProxy::HtmlHelpA(WindowHandle owner, const char* file,
                                                   std::uint32_t command, std::uintptr_t data) {
    if (!viewer_ && command == HelpCommand::HH_CLOSE_ALL) {
        return 0;
    }
    ViewerServices* loaded = viewer();
    if (!loaded) {
        return std::nullopt;
    }
    return loaded->HtmlHelpA(owner, file, command, data);
}

bool ViewerProxy::deleteSystemMenuItem(WindowHandle window, std::uint32_t commandId) {
    return viewer_ && viewer_->deleteSystemMenuItem(window, commandId);
}

void ViewerProxy::enterContextHelpMode(WindowHandle window) {
    if (ViewerServices* loaded = viewer()) {
        loaded->enterContextHelpMode(window);
    }
}

} // namespace zelmora::help
