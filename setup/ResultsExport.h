// The result area as the export formats take it: the header, the 43 line
// texts and every line's details text, exactly as the window shows them
// (TAB between fields, CR LF or LF between lines, numbers written with the
// decimal mark of the texts). ResultsCsv and ResultsHtml turn it into files.
#pragma once

#include "engine/EngineState.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelmora::setup {

struct ResultsExport {
    std::string header;                 // headerText()
    std::vector<std::string> lines;     // kResultLineCount line texts, list order
    std::vector<std::string> details;   // the details text of each of `lines`
    int fullPowerLine = kFullPowerLine; // the line the window marks
    char decimalMark = '.';             // the mark the numbers were written with
    // The entries were changed after the calculation: the results are from
    // before the change, and say so.
    bool fromBeforeAChange = false;
};

// What the results say of themselves while fromBeforeAChange.
inline constexpr char kResultsFromBeforeAChange[] =
    "These results are from before the last change to the entries: Calculate Peak SPL again "
    "to bring them up to date.";

// The export of a successful run of `state`, whose details follow the
// speaker count of `outcome`'s input, `speakerCount`.
ResultsExport resultsExport(const EngineState& state, const PeakSplOutcome& outcome,
                            int speakerCount, char decimalMark = '.');

// The lines of a text, without their CR LF or LF ends; a final line end
// gives no empty last line.
std::vector<std::string_view> textLines(std::string_view text);

// The TAB-separated fields of one line.
std::vector<std::string_view> tabFields(std::string_view line);

// `text` without the blanks that pad it for the window's columns.
std::string_view trimmedField(std::string_view text);

} // namespace zelmora::setup
