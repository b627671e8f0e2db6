// The contrast measure of the accessibility guidelines (WCAG 2.1: relative
// luminance of sRGB colours), for every colour the program and its plot
// choose against a background.
#pragma once

#include <QColor>

namespace zelmora::desktop {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrastRatio(const QColor& first, const QColor& second);

} // namespace zelmora::desktop
