// The headroom report as zelmora-calc prints it: a TAB-separated table for
// people, or one JSON document for programs. Both show the engine's report
// as it stands; nothing here computes a figure.
#pragma once

#include "HeadroomReport.h"

#include <string>

namespace zelmora::cli {

// A summary of the target and the whole system, an empty line, then one
// line per channel in use under a title line, ending in "\n". A channel
// without figures shows "--" in their place and its reason.
std::string headroomReportText(const HeadroomReport& report);

// The same report as JSON: every value as a number with its text beside it,
// the reason of a channel without figures, and the 43 lines a plot draws.
std::string headroomReportJson(const HeadroomReport& report);

} // namespace zelmora::cli
