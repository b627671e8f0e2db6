#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelmora::hyperlink {

namespace {
constexpr float kTwipsPerInch = 1440.0f;
constexpr float kFallbackDpi = 96.0f;

float twipsPerPixel(qreal dpi) {
    return kTwipsPerInch / static_cast<float>(dpi > 0 ? dpi : kFallbackDpi);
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
