#include "app/services/WindowingLayer.h"

#include "app/services/ProgramIcon.h"
#include "hyperlink/DesktopTextScale.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>

#include <cmath>

namespace zelmora {

namespace {

double primaryScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// DejaVu Sans comes with every desktop we build for, so the layout looks
// the same everywhere; drawn semi-condensed (Qt narrows the face when no
// condensed one is installed). 7.5 points at the standard text size is the
// largest size at which the tightest captions ("meters" in a 495-twip label,
// the two-line loss label) still show whole in the room the layout gives
// them; the fonts grow with the text scale exactly as the twips do.
QFont baseFont(double pointSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setStretch(QFont::SemiCondensed);
    // Set explicitly so a control inside a frame does not take the frame's bold.
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

WindowingLayer::WindowingLayer(MessageBoxService& boxes, double logicalDpi, double textScale)
    : boxes_(boxes), dpi_(logicalDpi > 0 ? logicalDpi : primaryScreenDpi()),
      textScale_(textScale > 0 ? textScale : hyperlink::desktopTextScale()) {}

int WindowingLayer::toPixels(int twips) const {
    return static_cast<int>(std::lround(twips * dpi_ * textScale_ / kTwipsPerInch));
}

int WindowingLayer::toTwips(int pixels) const {
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / (dpi_ * textScale_)));
}

void WindowingLayer::place(QWidget& control, TwipsRect rect) const {
    // A size hint lays the control's text out; most controls have both
    // sides given and need none.
    const bool needsHint = rect.width <= 0 || rect.height <= 0;
    const QSize hint = needsHint ? control.sizeHint() : QSize();
    const int width = rect.width > 0 ? toPixels(rect.width) : hint.width();
    const int height = rect.height > 0 ? toPixels(rect.height) : hint.height();
    control.setGeometry(toPixels(rect.x), toPixels(rect.y), width, height);
}

void WindowingLayer::fixClientSize(QWidget& window, int widthTwips, int heightTwips) const {
    window.setFixedSize(toPixels(widthTwips), toPixels(heightTwips));
}

// A scaled size is taken down to whole pixels: a glyph may not grow faster
// than the twips around it, and between whole pixel sizes the line height
// steps up before the room does. The standard size stays as it is.
double WindowingLayer::scaledPoints(double points) const {
    if (textScale_ == 1.0) {
        return points;
    }
    const double pixelsPerPoint = dpi_ / 72.0;
    return std::floor(points * textScale_ * pixelsPerPoint + 1e-9) / pixelsPerPoint;
}

QFont WindowingLayer::controlFont() const {
    return baseFont(scaledPoints(7.5));
}

QFont WindowingLayer::boldFont() const {
    QFont font = controlFont();
    font.setBold(true);
    return font;
}

QFont WindowingLayer::resultFont() const {
    return baseFont(scaledPoints(8));
}

void WindowingLayer::fillSelector(QComboBox& selector, const QStringList& items) {
    const QSignalBlocker quiet(selector);
    selector.clear();
    selector.addItems(items);
    selector.setCurrentIndex(-1);
}

MessageBoxAnswer WindowingLayer::messageBox(QWidget& owner, const QString& text,
                                            const QString& title, MessageBoxButtons buttons,
                                            MessageBoxIcon icon) {
    MessageBoxRequest request;
    request.owner = owner.window();
    request.text = text.toStdString();
    request.title = title.isEmpty() ? std::string(kProgramTitle) : title.toStdString();
    request.buttons = buttons;
    request.icon = icon;
    return boxes_.get().show(request);
}

// A mark outside ASCII cannot reach the engine as one character; such
// locales read '.'.
char WindowingLayer::decimalMark() {
    const QString mark = QLocale::system().decimalPoint();
    if (mark.size() == 1 && mark.at(0).unicode() < 128) {
        return static_cast<char>(mark.at(0).unicode());
    }
    return '.';
}

void WindowingLayer::adoptWindow(QWidget& window, int widthTwips, int heightTwips) const {
    if (icon_.isNull()) {
        icon_ = programIcon();
    }
    window.setWindowIcon(icon_);
    window.setFont(controlFont());
    fixClientSize(window, widthTwips, heightTwips);
}

} // namespace zelmora
