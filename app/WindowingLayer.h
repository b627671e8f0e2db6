// The one place where the windows reach the toolkit for layout, message
// boxes, help and shut-down.
//
// Flow: each window places its controls from twips tables through place(),
// fills its selectors through fillSelector(), registers itself, and asks for
// boxes through messageBox(). EndProgram() closes every registered window,
// running its close handling, and then ends the program through the
// injected ProgramExit. Tests inject recording fakes for all three services.
#pragma once

#include "HelpSeam.h"
#include "MessageBoxService.h"
#include "ProgramExit.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;

namespace zelmora {

inline constexpr char kProgramTitle[] = "zelmora";
inline constexpr int kTwipsPerInch = 1440;

struct TwipsRect {
    int x = 0;
    int y = 0;
    int width = 0;  // 0: the control's natural width
    int height = 0; // 0: the control's natural height
};

class WindowingLayer {
public:
    // `logicalDpi` 0 takes the primary screen's logical DPI.
    WindowingLayer(MessageBoxService& boxes, ProgramExit& exit, HelpSeam& help,
                   double logicalDpi = 0);

    int toPixels(int twips) const;
    int toTwips(int pixels) const;
    double logicalDpi() const { return dpi_; }

    // Positions `control` inside its parent; sizes of 0 take its size hint.
    void place(QWidget& control, TwipsRect rect) const;
    // A window whose client area is fixed at this size.
    void fixClientSize(QWidget& window, int widthTwips, int heightTwips) const;

    // The font of every control; frame captions and the main command use the bold one.
    QFont controlFont() const;
    QFont boldFont() const;
    QFont resultFont() const;

    // Replaces the items without raising the change handling: adding to an
    // empty Qt selector would otherwise select the first item by itself.
    // Leaves nothing selected.
    static void fillSelector(QComboBox& selector, const QStringList& items);

    // A box without a title of its own carries the program's title.
    MessageBoxAnswer messageBox(const QString& text, const QString& title = {},
                                MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                MessageBoxIcon icon = MessageBoxIcon::None);

    HelpSeam& help() { return help_; }
    void setHelp(HelpSeam& help) { help_ = help; }

    // Where the help procedures look for the help file.
    void setHelpFile(const QString& path) { helpFile_ = path; }
    const QString& helpFile() const { return helpFile_; }
    static QString programFolder();

    // The decimal mark of the user's locale, as the engine reads numbers.
    static char decimalMark();

    // Windows that EndProgram closes, in the order they registered.
    // Gives a program window its icon, the control font and its fixed client
    // size, and counts it among the program's windows (for EndProgram).
    void adoptWindow(QWidget& window, int widthTwips, int heightTwips);
    void registerWindow(QWidget& window);
    void unregisterWindow(QWidget& window);

    // Closes every registered window (each runs its own close handling,
    // which may call EndProgram again), then ends the program. An inner call
    // finishes the job and the outer one stops where it was.
    void EndProgram();
    // True from the first EndProgram call on: close handling that would only
    // hide a window lets it close instead.
    bool isShuttingDown() const { return shuttingDown_; }
    bool hasEnded() const { return ended_; }

private:
    std::reference_wrapper<MessageBoxService> boxes_;
    std::reference_wrapper<ProgramExit> exit_;
    std::reference_wrapper<HelpSeam> help_;
    double dpi_;
    QString helpFile_;
    std::vector<QPointer<QWidget>> windows_;
    std::vector<QPointer<QWidget>> closedAtShutdown_;
    bool shuttingDown_ = false;
    bool ended_ = false;
};

} // namespace zelmora

namespace zelmora {

// Creates a control of a window with its system name and the name a screen
// reader announces. Controls take the window's normal font even inside a
// frame, whose own caption is bold.
template <class Control, class... Args>
Control* makeControl(QWidget* parent, const QString& objectName, const QString& accessibleName,
                     const QFont& font, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(objectName);
    control->setAccessibleName(accessibleName);
    control->setFont(font);
    return control;
}

} // namespace zelmora
