/*
 * ScreenMetrics.h - twips per pixel of the screen, horizontally and vertically,
 * which the control needs to turn a mouse position in twips into pixels.
 *
 * The real source reads the primary screen's logical DPI, stretched by the
 * desktop's text size as its hosts stretch their layout (DesktopTextScale.h),
 * so a position a host turned into twips comes back to the same pixel; tests
 * inject fixed values to reach the rounding and error paths.
 */
#pragma once

namespace zelmora::hyperlink {

class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual float twipsPerPixelX() const = 0;
    virtual float twipsPerPixelY() const = 0;
};

class PrimaryScreenMetrics final : public ScreenMetrics {
public:
    float twipsPerPixelX() const override;
    float twipsPerPixelY() const override;
};

} // namespace zelmora::hyperlink
