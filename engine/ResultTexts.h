// The fixed texts of the result area and the text of one result line and of
// the details pane. Lines separate their fields with TAB; texts end lines
// with CR LF, as the result area's controls expect.
#pragma once

#include "engine/ChannelRecord.h"

#include <array>
#include <string>

namespace zelmora {

inline constexpr char kInactiveMark[] = "  --  ";
inline constexpr char kClippedMark[] = "CLIPPED";
// Share of a channel whose rating is 0: same width as "  000.0".
inline constexpr char kNoSharePlaceholder[] = "  ---.-";

// The numbers of one result line at one offset.
struct LineValues {
    double offsetDb = 0;
    double totalWatts = 0;
    double powerSharePercent = 0;
    double allSpeakersSplDb = 0;
    std::array<double, kChannelCount> channelSplDb{}; // report order
    std::array<bool, kChannelCount> active{};
    std::array<bool, kChannelCount> clipped{};
};

// The two header lines above the result list.
const std::string& headerText();

// The details pane before the first calculation (two speakers, no values).
const std::string& startupDetailsText();

// One result line: 11 TAB-separated fields.
void appendLineText(std::string& out, const LineValues& line);
std::string lineText(const LineValues& line);

// The details pane for result line `line` (0..PowerTable::kLines - 1) with
// the speaker count as it is now: watts from `table`, ratings from `records`.
std::string detailsText(const PowerTable& table,
                        const std::array<ChannelRecord, kChannelCount>& records, int line,
                        int speakerCount);

} // namespace zelmora
