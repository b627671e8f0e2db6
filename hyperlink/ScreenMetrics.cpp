#include "hyperlink/ScreenMetrics.h"

#include "hyperlink/DesktopTextScale.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelmora::hyperlink {

namespace {
constexpr float kTwipsPerInch = 1440.0f;
constexpr float kFallbackDpi = 96.0f;

float twipsPerPixel(qreal dpi) {
    const double scaledDpi = (dpi > 0 ? dpi : kFallbackDpi) * desktopTextScale();
    return kTwipsPerInch / static_cast<float>(scaledDpi);
}
} // namespace

float PrimaryScreenMetrics::twipsPerPixelX() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchX() : kFallbackDpi);
}

float PrimaryScreenMetrics::twipsPerPixelY() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchY() : kFallbackDpi);
}

} // namespace zelmora::hyperlink
