// The result area on paper or in a PDF file: the page the HTML export
// writes (the setup, the 43 lines with the full-power line marked, its
// channel details), laid out by Qt's rich-text engine onto the printer's
// pages.
#pragma once

#include "setup/ResultsExport.h"
#include "setup/SetupDocument.h"

class QPagedPaintDevice;

namespace zelmora {

void printResults(QPagedPaintDevice& pages, const setup::ResultsExport& results,
                  const setup::SetupDocument& setup);

} // namespace zelmora
