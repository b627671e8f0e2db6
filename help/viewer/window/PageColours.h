// Keeps the help page readable under any colour scheme. The pages carry
// colours of their own (headings, table headers, notes) chosen for a light
// page; under a dark scheme dark headings vanish on the dark page and the
// scheme's light text vanishes on the pages' light cell backgrounds. Every
// text whose colour does not read on what lies behind it takes instead the
// scheme's text or base colour, whichever reads better there.
#pragma once

#include <QColor>

class QTextEdit;

namespace zelmora::help {

// Contrast that body text needs against its background (WCAG level AA).
inline constexpr double kPageReadableContrast = 4.5;

// (lighter + 0.05) / (darker + 0.05) of the colours' relative luminances:
// 1 for equal colours, 21 for black on white.
double pageContrast(const QColor& first, const QColor& second);

// Recolours the texts of `view`'s page that do not read on their
// background, from the view's palette.
void keepPageReadable(QTextEdit& view);

} // namespace zelmora::help
