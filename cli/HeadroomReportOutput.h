// The headroom report as zelmora-calc prints it: a table for people in the
// words of the report window (HeadroomReportTexts), or one JSON document for
// programs. Both show the engine's report as it stands; nothing here
// computes a figure.
#pragma once

#include "engine/HeadroomReport.h"

#include <string>

namespace zelmora::cli {

// The summary line, an empty line, then the column titles and one line per
// channel in use, ending in "\n". Columns are separated by TAB and padded
// to the same number of characters on every line. A channel without
// figures shows kNoFigureText in their place and its reason.
std::string headroomReportText(const HeadroomReport& report);

// The same report as JSON: every value as a number with its text beside it,
// the reason of a channel without figures, and the 43 lines a plot draws.
std::string headroomReportJson(const HeadroomReport& report);

} // namespace zelmora::cli
