/*
 * TwipsToPixels.h - turns a mouse coordinate in twips into pixels the way the
 * control's hosts expect: both the coordinate and the screen's twips per pixel
 * are rounded to the nearest 32-bit integer (ties to even), then divided with
 * truncation towards zero.
 */
#pragma once

namespace zelmora::hyperlink {

enum class PixelError { None, Overflow, DivisionByZero };

struct Pixels {
    int value = 0;
    PixelError error = PixelError::None;
};

Pixels twipsToPixels(float twips, float twipsPerPixel);

} // namespace zelmora::hyperlink
