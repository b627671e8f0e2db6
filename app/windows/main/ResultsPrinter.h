// The result area on paper or in a PDF file: the page the HTML export
// writes (the setup, the 43 lines, the full-power line's channel details),
// laid out by Qt's rich-text engine in a print style of its own (ruled
// cells with room between the columns, CLIPPED set off, the full-power
// line shaded and marked in words) and drawn on the printer's pages by the
// print library.
#pragma once

#include "setup/ResultsExport.h"
#include "setup/SetupDocument.h"

class QPagedPaintDevice;

namespace zelmora {

void printResults(QPagedPaintDevice& pages, const setup::ResultsExport& results,
                  const setup::SetupDocument& setup);

} // namespace zelmora
