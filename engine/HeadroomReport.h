// Does the system reach a target level at the seat, and if not, what power
// would close the gap? The headroom report answers it per channel from a
// successful peak SPL run, and carries the per-line levels a plot draws.
//
// Flow: EngineState::run -> headroomReport(state, outcome, target) -> the
// report window's table and plot, or zelmora-calc's text and JSON. Every
// number is taken from the run's own doubles (the PowerTable's watts, the
// line values' levels, the records' ratings), never from the rounded line
// texts; the texts beside them are for showing.
#pragma once

#include "engine/ChannelSet.h"
#include "engine/EngineState.h"
#include "engine/ReportTarget.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zelmora {

enum class HeadroomVerdict {
    MeetsTarget,     // its level on the full-power line reaches target + margin
    NeedsMorePower,  // short, and its own amplifier would have to give more than its rating
    LimitedElsewhere // short, though its rating covers what it needs: another channel clips first
};

// One channel's figures on the full-power line, where the limiting channel
// just reaches its rating.
struct ChannelHeadroomFigures {
    double splDb = 0;           // level at the listening position, dB
    double watts = 0;           // amplifier power it draws there, W
    double ratingWatts = 0;     // its amplifier rating, W
    double marginDb = 0;        // splDb - (target + safety margin)
    double neededWatts = 0;     // watts * 10^((target + safety margin - splDb) / 10)
    double wattsOverRating = 0; // neededWatts - ratingWatts; 0 or below when it has enough
    HeadroomVerdict verdict = HeadroomVerdict::MeetsTarget;

    // The same values written with a "." decimal mark: levels with one
    // decimal, watts with two.
    std::string splText;
    std::string wattsText;
    std::string ratingText;
    std::string marginText;
    std::string neededWattsText;
    std::string wattsOverRatingText;
    std::string verdictText; // "meets the target", "short by 2.0 dB: …"
};

struct ChannelHeadroom {
    Channel channel = Channel::LF;
    // None when the channel's figures cannot be formed; `reason` then says why.
    std::optional<ChannelHeadroomFigures> figures;
    std::string reason; // "sensitivity is 0", "amplifier rating is 0", …
    // The quietest result line (list index 0..42) where the channel reads
    // CLIPPED; every louder line above it clips too. None when it never
    // clips in the list, and for a channel without figures.
    std::optional<int> clipLine;
};

// One result line for a plot: the levels at the listening position.
struct HeadroomSeriesLine {
    double offsetDb = 0;         // the line's level offset
    double allSpeakersSplDb = 0; // "All Spkrs"
    // Report order; a value for each channel that has figures, none for the
    // others (not in use, or without figures).
    std::array<std::optional<double>, kChannelCount> channelSplDb{};
};

struct HeadroomReport {
    ReportTarget target;
    double allSpeakersSplDb = 0; // all speakers together on the full-power line
    std::string allSpeakersSplText;
    // The channel that clips first and so sets the full-power line; none
    // when every channel's sensitivity is 0.
    std::optional<Channel> limitingChannel;
    std::vector<ChannelHeadroom> channels; // the channels in use, report order
    std::vector<HeadroomSeriesLine> lines; // kResultLineCount lines, list order
};

struct HeadroomReportOutcome {
    // Empty on success; otherwise the one message, and `report` is empty.
    std::optional<std::string> error;
    HeadroomReport report;

    bool ok() const { return !error; }
};

// The report on `run`, the outcome `state` returned from its latest run().
// A failed run gives the run's own message; a target out of range gives
// checkReportTarget's. Neither leaves any number in the report.
HeadroomReportOutcome headroomReport(const EngineState& state, const PeakSplOutcome& run,
                                     const ReportTarget& target);

// A level written as the report's level texts are: one decimal, rounded as
// formatPattern rounds, "." for the decimal mark ("105.0", "-4.5").
std::string reportLevelText(double db);

// A power written as the report's watts texts are: two decimals, "." for the
// decimal mark ("218.01").
std::string reportWattsText(double watts);

} // namespace zelmora
