// Colours that stay readable under any colour scheme: the contrast measure
// of the accessibility guidelines (relative luminance of sRGB colours) and
// the choices the main window makes with it.
#pragma once

#include <QColor>
#include <QPalette>

namespace zelmora {

// Contrast that body text needs against its background (WCAG level AA).
inline constexpr double kReadableContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrastRatio(const QColor& first, const QColor& second);

// `preferred` where it reads on `background`, else black or white,
// whichever reads better.
QColor readableOn(const QColor& background, const QColor& preferred);

// The link line's palette: the button face behind the text, as the design
// has it, while the link's own colour and the text colour read on it;
// otherwise (a dark scheme, where the blue link vanishes on a dark face) the
// scheme's button colours swapped, light behind dark text.
QPalette linkLinePalette(const QPalette& palette, const QColor& linkColour);

} // namespace zelmora
