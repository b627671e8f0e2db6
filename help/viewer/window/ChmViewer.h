// The built-in help viewer: carries out the help class's viewer calls on
// compiled help files with one ChmViewerWindow per file, shows text
// pop-ups, and serves the window utilities (window-menu command removal,
// context-help mode) for the windows it opened. Handles it answers are
// its own small numbers, never 0; a file it cannot open gives 0, and a file
// that is there but cannot be read as a help file also gives a message box.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "desktop/MessageBoxService.h"
#include "help/platform/ViewerServices.h"

namespace zelmora::help {

class ChmArchive;
class ChmViewerWindow;
class TextPopup;

class ChmViewer : public QObject, public ViewerServices {
public:
    // `messageBox` shows the box a failed keyword lookup asks for, and the
    // one saying a help file cannot be read.
    explicit ChmViewer(desktop::MessageBoxService& messageBox);
    ~ChmViewer() override;

    std::optional<WindowHandle> HtmlHelpA(WindowHandle owner, const char* file,
                                          std::uint32_t command, std::uintptr_t data) override;
    bool deleteSystemMenuItem(WindowHandle window, std::uint32_t commandId) override;
    void enterContextHelpMode(WindowHandle window) override;

    // Windows and pop-ups still open.
    std::vector<ChmViewerWindow*> windows() const;
    std::vector<TextPopup*> popups() const;
    ChmViewerWindow* windowFor(WindowHandle handle) const;

private:
    struct OpenWindow {
        QPointer<ChmViewerWindow> window;
        WindowHandle handle = 0;
        QString canonicalPath;
    };

    // The window of the file, opened when needed; nullptr when the file
    // cannot be opened. `opened` tells whether it is new.
    ChmViewerWindow* windowForFile(const QString& path, WindowHandle& handle, bool& opened);
    // The archive of an existing file; nullptr, after telling the user, when
    // it cannot be read.
    std::unique_ptr<ChmArchive> openArchive(const QString& path, const QString& canonicalPath);
    std::optional<WindowHandle> showPopup(const QString& path, const QString& inner,
                                          std::uintptr_t data);
    void closeAll();
    void forgetClosed();

    desktop::MessageBoxService& messageBox_;
    std::vector<OpenWindow> windows_;
    std::map<WindowHandle, QPointer<TextPopup>> popups_;
    WindowHandle nextHandle_ = 0x1001;
};

} // namespace zelmora::help
