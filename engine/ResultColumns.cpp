#include "engine/ResultColumns.h"

#include "engine/ChannelRecord.h"
#include "engine/NumberText.h"
#include "engine/ResultTexts.h"

#include <cmath>

namespace zelmora {

namespace {

// How far line 0 can lie above the full-power line: 11 dB above the
// headroom cut to whole dB when that cut went down, 10 dB above it when it
// went up (a headroom of 0 or below), so never more than 11 dB.
const double kLargestGainOverRating = std::pow(10.0, 11.0 / 10.0);

std::vector<std::string> splTexts(const ResultColumnLimits& limits) {
    return {formatPattern(limits.splMagnitudeDb, kSplPattern),
            formatPattern(-limits.splMagnitudeDb, kSplPattern)};
}

} // namespace

std::array<std::vector<std::string>, kLineFieldCount>
widestLineFieldTexts(const ResultColumnLimits& limits) {
    // Only the channels in use draw watts.
    const double totalRating = limits.amplifierWatts * kMaxSpeakers;
    std::array<std::vector<std::string>, kLineFieldCount> columns;
    columns[0] = {formatPattern(totalRating * kLargestGainOverRating, kTotalWattsPattern)};
    columns[1] = {formatPattern(100 * kLargestGainOverRating, kPowerSharePattern)};
    columns[2] = splTexts(limits);
    for (int field = 3; field < kLineFieldCount; ++field) {
        columns[field] = splTexts(limits);
        columns[field].emplace_back(kInactiveMark);
        columns[field].emplace_back(kClippedMark);
    }
    return columns;
}

std::array<std::vector<std::string>, kDetailsFieldCount>
widestDetailsFieldTexts(const ResultColumnLimits& limits) {
    std::array<std::vector<std::string>, kDetailsFieldCount> columns;
    for (const Channel c : kReportOrder) {
        columns[0].emplace_back(channelCode(c));
    }
    columns[1] = {
        formatPattern(limits.amplifierWatts * kLargestGainOverRating, kChannelWattsPattern)};
    columns[2] = {formatPattern(100 * kLargestGainOverRating, kChannelSharePattern),
                  kNoSharePlaceholder};
    return columns;
}

} // namespace zelmora
