// The one place where the windows reach the toolkit: layout in twips,
// fonts, selectors, message boxes and the locale's decimal mark.
//
// Flow: each window takes its icon, font and size through adoptWindow(),
// places its controls from twips tables through place(), fills its
// selectors through fillSelector() and asks for boxes through messageBox(),
// which hands them to the injected MessageBoxService of the desktop library
// (a scripted fake in tests).
#pragma once

#include "desktop/MessageBoxService.h"

#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <type_traits>

class QComboBox;

namespace zelmora {

// The windows name a box's parts as the desktop's seam defines them.
using desktop::MessageBoxAnswer;
using desktop::MessageBoxButtons;
using desktop::MessageBoxIcon;
using desktop::MessageBoxRequest;
using desktop::MessageBoxService;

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
    // `logicalDpi` 0 takes the primary screen's logical DPI; `textScale` 0
    // takes the desktop's text size against the standard one
    // (DesktopTextScale.h). Twips and fonts grow by the same factor, so a
    // larger desktop font gives a larger window in which every caption fits.
    explicit WindowingLayer(MessageBoxService& boxes, double logicalDpi = 0, double textScale = 0);

    int toPixels(int twips) const;
    int toTwips(int pixels) const;
    double logicalDpi() const { return dpi_; }
    double textScale() const { return textScale_; }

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

    // A box of the window `owner` (a window or any of its controls); one
    // without a title of its own carries the program's title.
    MessageBoxAnswer messageBox(QWidget& owner, const QString& text, const QString& title = {},
                                MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                MessageBoxIcon icon = MessageBoxIcon::None);

    // The decimal mark of the user's locale, as the engine reads numbers.
    static char decimalMark();

    // Gives a program window its icon, the control font and its fixed client size.
    void adoptWindow(QWidget& window, int widthTwips, int heightTwips) const;
    // The icon the windows take in place of the built-in one.
    void setProgramIcon(const QIcon& icon) { icon_ = icon; }

private:
    double scaledPoints(double points) const;

    std::reference_wrapper<MessageBoxService> boxes_;
    double dpi_;
    double textScale_;
    // Read once: both windows take it at start-up, and decoding every size
    // of the picture again cost the second window a millisecond or more.
    mutable QIcon icon_;
};

} // namespace zelmora

namespace zelmora {

// Creates a control of a window with its system name and the name a screen
// reader announces. Controls take the window's normal font even inside a
// frame, whose own caption is bold. A control that can take its font while
// it is built gets it then, before it lays out any text.
template <class Control, class... Args>
Control* makeControl(QWidget* parent, const QString& objectName, const QString& accessibleName,
                     const QFont& font, Args&&... args) {
    Control* control = nullptr;
    if constexpr (std::is_constructible_v<Control, Args..., const QFont&, QWidget*>) {
        control = new Control(std::forward<Args>(args)..., font, parent);
    } else {
        control = new Control(std::forward<Args>(args)..., parent);
    }
    control->setObjectName(objectName);
    control->setAccessibleName(accessibleName);
    control->setFont(font);
    return control;
}

} // namespace zelmora
