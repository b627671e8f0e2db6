// The longest texts each column of the result area can hold, so the window
// can set tab stops that keep every field under its column title.
//
// A column's longest text depends on the font as well (is "CLIPPED" wider
// than "-999.9"?), so each column lists every shape of text that can be its
// widest and the window measures them all.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zelmora {

inline constexpr int kLineFieldCount = 11;   // total, share, all speakers, 8 channels
inline constexpr int kDetailsFieldCount = 3; // channel, watts, share

// The systems the columns are sized for. A line lies at most 11 dB above
// the full-power line, where no channel with a sensitivity needs more than
// its rating; so watts and shares stay within 10^1.1 (about 12.59) times
// the ratings. Beyond these limits a field may push the ones after it along.
struct ResultColumnLimits {
    double amplifierWatts = 9999.99; // the largest rating of one channel
    double splMagnitudeDb = 999.9;   // the largest |SPL| a line shows
};

// For each of the 11 fields of a result line, the texts that can be its widest.
std::array<std::vector<std::string>, kLineFieldCount>
widestLineFieldTexts(const ResultColumnLimits& limits = {});

// For each of the 3 fields of a details pane line, the texts that can be its widest.
std::array<std::vector<std::string>, kDetailsFieldCount>
widestDetailsFieldTexts(const ResultColumnLimits& limits = {});

} // namespace zelmora
