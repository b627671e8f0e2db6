// The result area as CSV (RFC 4180) for spreadsheets: CR LF line ends, a
// field quoted when it holds a comma, a quote or a line break, quotes
// doubled.
//
// Layout: a header row ("Line" and the window's two header lines joined per
// column), the 43 result lines each led by its line number, an empty line,
// then the details of every line (not only the selected one), each row led
// by its line number, so one file answers for any level a reader picks.
//
// Numbers are written with "." whatever mark the window used, so the file
// reads the same in every locale; only fields that are numbers change, not
// marks such as "CLIPPED" or "--". The blanks that align the window's
// columns are left out. A field that is no number yet begins as a formula
// would (= + - @ TAB CR), such as "=1+2", gets a leading apostrophe
// ("'=1+2"), so no spreadsheet runs it as one; the window's marks made of
// dashes ("--", "---.-") compute nothing and stay as they are.
#pragma once

#include "setup/ResultsExport.h"

#include <string>

namespace zelmora::setup {

std::string resultsCsv(const ResultsExport& results);

} // namespace zelmora::setup
