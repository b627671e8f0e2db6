// The help viewer as the program hands it to the help layer before anyone
// has asked for help: it loads the viewer's library on the first call that
// needs the viewer and forwards every call to it from then on. Calls that
// need no viewer while none is loaded are answered here, so the program's
// start and its shut-down without help never load the library: closing all
// help windows closes nothing, and no window of the viewer has a window
// menu yet.
//
// When the library cannot be had, every call that needs the viewer fails
// as an unusable viewer does (no value), and one message box names the
// library and says why, once per run: the library is looked for only once,
// since pressing Help again cannot mend an incomplete install.
#pragma once

#include <memory>

#include "desktop/MessageBoxService.h"
#include "help/platform/ViewerLibrary.h"
#include "help/platform/ViewerServices.h"

namespace zelmora::help {

class ViewerProxy final : public ViewerServices {
public:
    // `messageBox` shows the failure and is handed to the loaded viewer.
    ViewerProxy(ViewerLibrary library, desktop::MessageBoxService& messageBox);
    ~ViewerProxy() override;

    std::optional<WindowHandle> HtmlHelpA(WindowHandle owner, const char* file,
                                          std::uint32_t command, std::uintptr_t data) override;
    bool deleteSystemMenuItem(WindowHandle window, std::uint32_t commandId) override;
    void enterContextHelpMode(WindowHandle window) override;

private:
    // The loaded viewer, loading it on the first call; nullptr when the
    // library cannot be had.
    ViewerServices* viewer();

    ViewerLibrary library_;
    desktop::MessageBoxService& messageBox_;
    std::unique_ptr<ViewerServices> viewer_;
    bool looked_ = false;
};

} // namespace zelmora::help
