/*
 * DesktopTextScale.h - how much larger than the standard size the desktop
 * draws its text: the one factor by which the program's windows and the link
 * control stretch twips and fonts on top of the screen's logical DPI.
 *
 * A user who enlarged the desktop font expects every twip to cover more
 * pixels, as a larger DPI setting would give; the layout then grows as a
 * whole and no caption outgrows its room. Header-only, so the program and the
 * control library read the same factor without linking each other.
 */
#pragma once

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace zelmora::hyperlink {

// The text size the layout was drawn for: the default of KDE Plasma and Xfce
// (10 pt). Qt's own fallback without a desktop theme is 9 pt; a smaller
// desktop font never shrinks the layout, whose captions are small already.
inline constexpr double kStandardTextPoints = 10.0;

// The factor for a desktop whose general font is `font`, drawn at
// `logicalDpi` (needed only for a font sized in pixels). At least 1.
inline double textScaleOf(const QFont& font, double logicalDpi) {
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0 && logicalDpi > 0) {
        points = font.pixelSize() * 72.0 / logicalDpi;
    }
    if (!(points > 0)) {
        return 1.0;
    }
    return std::max(1.0, points / kStandardTextPoints);
}

// The factor of the running desktop: the application's font is the desktop's
// general font, which the platform theme reads from the desktop settings.
inline double desktopTextScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return textScaleOf(QGuiApplication::font(), screen ? screen->logicalDotsPerInch() : 96.0);
}

} // namespace zelmora::hyperlink
