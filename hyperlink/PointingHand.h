/*
 * PointingHand.h - the control's own mouse-pointer image: a pointing hand,
 * 32 x 32 pixels in 16 colours, hot spot at column 6, row 2 (the fingertip).
 */
#pragma once

#include <QCursor>
#include <QImage>

namespace zelmora::hyperlink {

namespace PointingHand {

inline constexpr int kSize = 32;
inline constexpr int kHotSpotX = 6;
inline constexpr int kHotSpotY = 2;

// Indexed image with a 16-entry colour table; entry 0 is transparent.
QImage image();
QCursor cursor();

} // namespace PointingHand

} // namespace zelmora::hyperlink
