// Colours that stay readable under any colour scheme: the choices the
// windows make with the accessibility guidelines' contrast measure.
#pragma once

#include "desktop/ColourContrast.h"

#include <QColor>
#include <QPalette>

namespace zelmora {

using desktop::contrastRatio;
using desktop::relativeLuminance;

// Contrast that body text needs against its background (WCAG level AA).
inline constexpr double kReadableContrast = 4.5;

// `preferred` where it reads on `background`, else black or white,
// whichever reads better.
QColor readableOn(const QColor& background, const QColor& preferred);

// The link line's palette: the button face behind the text, as the design
// has it, while the link's own colour and the text colour read on it;
// otherwise (a dark scheme, where the blue link vanishes on a dark face) the
// scheme's button colours swapped, light behind dark text.
QPalette linkLinePalette(const QPalette& palette, const QColor& linkColour);

} // namespace zelmora
