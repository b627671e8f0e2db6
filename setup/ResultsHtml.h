// The result area as one self-contained HTML page (UTF-8, no outside files,
// no scripts) for a browser or a printer: the setup it was calculated from
// (speaker count, unit, loss, the entries of the channels in use, the
// advanced readings when the advanced window is on), the result table with
// the full-power line marked, and that line's channel details. Colours
// follow the reader's light or dark preference; print gets black on white.
#pragma once

#include "setup/ResultsExport.h"
#include "setup/SetupDocument.h"

#include <string>
#include <string_view>

namespace zelmora::setup {

std::string resultsHtml(const ResultsExport& results, const SetupDocument& setup);

// `text` with &, <, >, " and ' written as character references, safe in
// element content and in quoted attribute values.
std::string htmlEscaped(std::string_view text);

} // namespace zelmora::setup
