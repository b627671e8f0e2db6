#include "engine/HeadroomReport.h"

#include "engine/NumberText.h"

#include <cmath>

namespace zelmora {

namespace {

constexpr NumberPattern kLevelPattern{"", 1, 1}; // "105.0", "-4.5"
constexpr NumberPattern kWattsPattern{"", 1, 2}; // "218.01"

// A level short of the required one by less than this is the run's
// rounding (a sum of logarithms), not a real shortfall: a channel set up to
// land exactly on the target meets it.
constexpr double kLevelToleranceDb = 1e-9;

std::string power(double watts) {
    return reportWattsText(watts);
}

// Why a channel's figures cannot be formed, or nothing when they can.
std::optional<std::string> unusableReason(const ChannelRecord& record, double watts) {
    if (record.sen == 0) {
        return "sensitivity is 0";
    }
    if (record.amp == 0) {
        return "amplifier rating is 0";
    }
    if (record.amp < 0) {
        return "amplifier rating is below 0";
    }
    if (!(watts > 0)) {
        return "it draws no power on the full-power line";
    }
    return std::nullopt;
}

std::string verdictText(const ChannelHeadroomFigures& f, const std::optional<Channel>& limiting) {
    if (f.verdict == HeadroomVerdict::MeetsTarget) {
        return "meets the target";
    }
    std::string text = "short by " + reportLevelText(-f.marginDb) + " dB: ";
    if (f.verdict == HeadroomVerdict::NeedsMorePower) {
        return text + "needs " + power(f.wattsOverRating) + " W above its " + power(f.ratingWatts) +
               " W rating";
    }
    text += power(f.neededWatts) + " W is within its " + power(f.ratingWatts) + " W rating; ";
    return text + (limiting ? std::string(channelCode(*limiting)) : "another channel") +
           " clips first";
}

// A channel's figures, or the reason there are none.
void fillFigures(ChannelHeadroom& channel, const ChannelRecord& record, double watts, double splDb,
                 const ReportTarget& target, const std::optional<Channel>& limiting) {
    if (auto reason = unusableReason(record, watts)) {
        channel.reason = std::move(*reason);
        return;
    }
    ChannelHeadroomFigures f;
    f.splDb = splDb;
    f.watts = watts;
    f.ratingWatts = record.amp;
    f.marginDb = splDb - target.requiredDb();
    // Power scales with 10^(dB / 10), as every line of the run does.
    f.neededWatts = watts * std::pow(10.0, (target.requiredDb() - splDb) / 10);
    if (!std::isfinite(f.neededWatts)) {
        channel.reason = "the power it needs is beyond the range of numbers";
        return;
    }
    f.wattsOverRating = f.neededWatts - f.ratingWatts;
    if (f.marginDb >= -kLevelToleranceDb) {
        f.verdict = HeadroomVerdict::MeetsTarget;
    } else if (f.neededWatts > f.ratingWatts) {
        f.verdict = HeadroomVerdict::NeedsMorePower;
    } else {
        f.verdict = HeadroomVerdict::LimitedElsewhere;
    }
    f.splText = reportLevelText(f.splDb);
    f.wattsText = power(f.watts);
    f.ratingText = power(f.ratingWatts);
    f.marginText = reportLevelText(f.marginDb);
    f.neededWattsText = power(f.neededWatts);
    f.wattsOverRatingText = power(f.wattsOverRating);
    f.verdictText = verdictText(f, limiting);
    channel.figures = std::move(f);
}

// Lines run from loud (index 0) to quiet, and a channel that clips on a
// line clips on every louder one: the first clipped line seen from the
// quiet end is where clipping starts.
std::optional<int> clipLine(const std::vector<LineValues>& lines, std::size_t channel) {
    for (int line = kResultLineCount - 1; line >= 0; --line) {
        if (lines[static_cast<std::size_t>(line)].clipped[channel]) {
            return line;
        }
    }
    return std::nullopt;
}

HeadroomReportOutcome refused(std::string message) {
    HeadroomReportOutcome outcome;
    outcome.error = std::move(message);
    return outcome;
}

} // namespace

HeadroomReportOutcome headroomReport(const EngineState& state, const PeakSplOutcome& run,
                                     const ReportTarget& target) {
    if (!run.ok()) {
        return refused(*run.error);
    }
    if (auto message = checkReportTarget(target)) {
        return refused(std::move(*message));
    }
    if (run.lines.size() != static_cast<std::size_t>(kResultLineCount)) {
        // A default outcome: no run has filled it.
        return refused("There is no calculation to report on yet.");
    }

    HeadroomReportOutcome outcome;
    HeadroomReport& report = outcome.report;
    const LineValues& fullPower = run.lines[static_cast<std::size_t>(kFullPowerLine)];
    report.target = target;
    report.allSpeakersSplDb = fullPower.allSpeakersSplDb;
    report.allSpeakersSplText = reportLevelText(fullPower.allSpeakersSplDb);
    report.limitingChannel = run.limitingChannel;

    std::array<bool, kChannelCount> plotted{};
    for (const Channel c : kReportOrder) {
        const auto i = static_cast<std::size_t>(reportIndex(c));
        if (!fullPower.active[i]) {
            continue;
        }
        ChannelHeadroom channel;
        channel.channel = c;
        fillFigures(channel, state.record(c), state.powerTable().at(kFullPowerLine, c),
                    fullPower.channelSplDb[i], target, run.limitingChannel);
        if (channel.figures) {
            channel.clipLine = clipLine(run.lines, i);
            plotted[i] = true;
        }
        report.channels.push_back(std::move(channel));
    }

    report.lines.resize(run.lines.size());
    for (std::size_t line = 0; line < run.lines.size(); ++line) {
        const LineValues& values = run.lines[line];
        HeadroomSeriesLine& series = report.lines[line];
        series.offsetDb = values.offsetDb;
        series.allSpeakersSplDb = values.allSpeakersSplDb;
        for (std::size_t i = 0; i < plotted.size(); ++i) {
            if (plotted[i]) {
                series.channelSplDb[i] = values.channelSplDb[i];
            }
        }
    }
    return outcome;
}

std::string reportLevelText(double db) {
    return formatPattern(db, kLevelPattern);
}

std::string reportWattsText(double watts) {
    return formatPattern(watts, kWattsPattern);
}

} // namespace zelmora
