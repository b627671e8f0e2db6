/*
 * Works out how far height channels and subwoofers lie above or below their targets, and joins
 * them with the mains' finished report in one system verdict. Unusable shared settings refuse the
 * whole calculation; after that a bad field only leaves a reason in place of the figures of its
 * row, and for a subwoofer also of the subwoofer sum. A row runs from its texts to a rated or
 * maximum output, then less the distance loss to a level. The system verdict comes last, as it
 * reads the results of all the groups.
 */
#include "engine/SystemHeadroom.h"

#include "engine/NumberText.h"
#include "engine/Vuvivoru.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace zelmora {

namespace {

// As in the mains' report: a level short by less than this is rounding.
constexpr double kLevelToleranceDb = 1e-9;

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A field's number, or why there is none.
std::variant<double, std::string> readField(std::string_view text, std::string_view what,
                                            char decimalMark) {
    // The string alternative means failure. Callers test for it first, as std::get<double> would
    // throw on it.
    if (auto value = parseNumber(text, decimalMark)) {
        return *value;
    }
    return std::string(what) + " " + quoted(text) + " is not a number";
}

// The setup's distance law, read once for every row.
struct DistanceLaw {
    double lossPerDoublingDb = 0;
    int unitCode = 0;
    char decimalMark = '.';
};

// DL(d) for a distance text, or why it cannot be formed.
std::variant<double, std::string> distanceLoss(std::string_view text, const DistanceLaw& law) {
    auto read = readField(text, "distance", law.decimalMark);
    if (auto* reason = std::get_if<std::string>(&read)) {
        return *reason;
    }
    const double d = std::get<double>(read);
    // A distance of 0 is refused here only when the loss per doubling is not 0; otherwise it goes
    // on to DistanceLoss(), whose own failure is reported further down.
    if (d == 0 && law.lossPerDoublingDb != 0) {
        return "distance is 0: a loss of " + reportLevelText(law.lossPerDoublingDb) +
               " dB per distance doubled needs a distance above 0";
    }
    if (d < 0) {
        return std::string("distance is below 0");
    }
    const Numeric loss = Vuvivoru::DistanceLoss(d, law.lossPerDoublingDb, law.unitCode);
    if (!loss.ok()) {
        return std::string("the distance loss cannot be formed with a loss of 0 dB per distance "
                           "doubled");
    }
    return loss.value;
}

// S + 10 log10(P) for a rating and sensitivity text, or why it cannot be formed.
std::variant<double, std::string> ratedOutput(std::string_view ampText, std::string_view senText,
                                              char decimalMark, double& ratingWatts) {
    // Checks run in a fixed order and the first failure is the one reported: rating text,
    // sensitivity text, sensitivity of 0, then the rating's value.
    auto amp = readField(ampText, "amplifier rating", decimalMark);
    if (auto* reason = std::get_if<std::string>(&amp)) {
        return *reason;
    }
    auto sen = readField(senText, "sensitivity", decimalMark);
    if (auto* reason = std::get_if<std::string>(&sen)) {
        return *reason;
    }
    // Written before the value checks, so the caller may use it only when this function returns a
    // number.
    ratingWatts = std::get<double>(amp);
    const double s = std::get<double>(sen);
    if (s == 0) {
        return std::string("sensitivity is 0");
    }
    // The logarithm below is minus infinity for 0 and nan for a negative rating, so both must be
    // turned away before it.
    if (ratingWatts == 0) {
        return std::string("amplifier rating is 0");
    }
    if (ratingWatts < 0) {
        return std::string("amplifier rating is below 0");
    }
    // 90 dB at 1 W with a 100 W rating gives 90 + 20 = 110 dB.
    return s + 10 * std::log10(ratingWatts);
}

// Takes the margin, not the shortfall, and flips its sign: a margin of -3 is written as short by 3
// dB. Call it only for a negative margin.
std::string shortBy(double marginDb) {
    return "short by " + reportLevelText(-marginDb) + " dB";
}

// The output is worked out before the distance loss, so a row with several bad fields names the
// rating or sensitivity first. A row ends with either figures or a reason, never both.
HeightHeadroom height(const HeightTexts& texts, const DistanceLaw& law, double requiredDb) {
    HeightHeadroom out;
    out.channel = texts.channel;
    double rating = 0;
    auto output = ratedOutput(texts.amp, texts.sen, law.decimalMark, rating);
    if (auto* reason = std::get_if<std::string>(&output)) {
        out.reason = *reason;
        return out;
    }
    auto loss = distanceLoss(texts.dis, law);
    if (auto* reason = std::get_if<std::string>(&loss)) {
        out.reason = *reason;
        return out;
    }
    HeightHeadroomFigures f;
    f.ratingWatts = rating;
    f.splDb = std::get<double>(output) - std::get<double>(loss);
    f.marginDb = f.splDb - requiredDb;
    // Ten times the power gives 10 dB. With a 100 W rating, 105 dB reached and 108 dB required,
    // this is 100 x 10^0.3, about 199.5 W, or 99.5 W above the rating.
    f.neededWatts = rating * std::pow(10.0, (requiredDb - f.splDb) / 10);
    // A huge shortfall can overflow the power even when the level itself is finite, so both are
    // tested before any text is made from them.
    if (!std::isfinite(f.splDb) || !std::isfinite(f.neededWatts)) {
        out.reason = "the power it needs is beyond the range of numbers";
        return out;
    }
    // Its own amplifier at full power sets its level, so a shortfall always
    // asks for more than the rating.
    f.verdict = f.marginDb >= -kLevelToleranceDb ? HeadroomVerdict::MeetsTarget
                                                 : HeadroomVerdict::NeedsMorePower;
    f.splText = reportLevelText(f.splDb);
    f.marginText = reportLevelText(f.marginDb);
    f.ratingText = reportWattsText(f.ratingWatts);
    f.neededWattsText = reportWattsText(f.neededWatts);
    f.verdictText = f.verdict == HeadroomVerdict::MeetsTarget
                        ? "meets the target"
                        : shortBy(f.marginDb) + ": needs " +
                              reportWattsText(f.neededWatts - f.ratingWatts) + " W above its " +
                              f.ratingText + " W rating";
    out.figures = std::move(f);
    return out;
}

// A powered unit states its maximum SPL directly; a passive one gets its output from rating and
// sensitivity, as a height channel does. Only the passive path sets ratingWatts, which
// subwoofers() needs to scale the power.
SubwooferLevel subwooferLevel(const SubwooferTexts& texts, const DistanceLaw& law,
                              double roomGainDb) {
    SubwooferLevel out;
    out.name = texts.name;
    out.powered = texts.powered;
    double output = 0;
    if (texts.powered) {
        auto maxSpl = readField(texts.maxSpl, "maximum SPL", law.decimalMark);
        if (auto* reason = std::get_if<std::string>(&maxSpl)) {
            out.reason = *reason;
            return out;
        }
        output = std::get<double>(maxSpl);
        if (output == 0) {
            out.reason = "maximum SPL is 0";
            return out;
        }
    } else {
        double rating = 0;
        auto rated = ratedOutput(texts.amp, texts.sen, law.decimalMark, rating);
        if (auto* reason = std::get_if<std::string>(&rated)) {
            out.reason = *reason;
            return out;
        }
        output = std::get<double>(rated);
        out.ratingWatts = rating;
    }
    auto loss = distanceLoss(texts.dis, law);
    if (auto* reason = std::get_if<std::string>(&loss)) {
        out.reason = *reason;
        return out;
    }
    // Room gain is added to subwoofers only; height() has no such term. An output of 115 dB, a
    // loss of 10 dB and a gain of 6 dB give 111 dB.
    const double level = output - std::get<double>(loss) + roomGainDb;
    if (!std::isfinite(level)) {
        out.reason = "its level is beyond the range of numbers";
        return out;
    }
    // Set on success only. subwoofers() takes a missing level as the sign that the unit failed and
    // then reads its reason.
    out.splDb = level;
    out.splText = reportLevelText(level);
    return out;
}

// Units of one kind that give the same level at the seat, however their
// texts are spelled: adding more of them is then adding copies.
bool identical(const std::vector<SubwooferLevel>& units) {
    // Needs at least one unit and a level in each; subwoofers() returns early when either is
    // lacking. A single unit counts as identical to itself.
    const SubwooferLevel& first = units.front();
    return std::all_of(units.begin(), units.end(), [&](const SubwooferLevel& u) {
        return u.powered == first.powered && std::abs(*u.splDb - *first.splDb) <= kLevelToleranceDb;
    });
}

double subwooferTargetDb(const ReportTarget& target, double lfeTargetDb, bool bassManagement,
                         std::size_t carriedChannels) {
    // Without bass management the subwoofers carry the LFE channel alone, so the number of other
    // channels plays no part.
    if (!bassManagement) {
        return lfeTargetDb + target.safetyMarginDb;
    }
    // Adds the channels as powers. An LFE target of 115 dB with five channels at 105 dB gives
    // about 116.8 dB. The safety margin goes on once, after the sum, so targetDb is used here and
    // not requiredDb(), which already contains it.
    const double power =
        std::pow(10.0, lfeTargetDb / 10) +
        static_cast<double>(carriedChannels) * std::pow(10.0, target.targetDb / 10);
    return 10 * std::log10(power) + target.safetyMarginDb;
}

SubwooferHeadroom subwoofers(const SystemHeadroomInput& input, const DistanceLaw& law,
                             double roomGainDb, double targetDb) {
    SubwooferHeadroom out;
    // Leaves units empty, which systemVerdict() reads as a system without subwoofers rather than
    // as one whose figures are missing.
    if (input.subwoofers.empty()) {
        return out;
    }
    double pressure = 0;
    for (const SubwooferTexts& texts : input.subwoofers) {
        SubwooferLevel unit = subwooferLevel(texts, law, roomGainDb);
        if (unit.splDb) {
            // Units add as pressures, hence 20 and not 10: two units at 100 dB each give about 106
            // dB, not 103.
            pressure += std::pow(10.0, *unit.splDb / 20);
        } else if (out.reason.empty()) {
            // Keeps the first failure only. The loop still goes on, so later units get their own
            // level or reason in the list.
            out.reason = unit.name + ": " + unit.reason;
        }
        // The unit is moved from here, so its name and reason must be read before this line.
        out.units.push_back(std::move(unit));
    }
    if (!out.reason.empty()) {
        // A sum without one of its units would overstate the shortfall.
        return out;
    }
    SubwooferFigures f;
    f.splDb = 20 * std::log10(pressure);
    // Catches a pressure that overflowed to infinity and one that underflowed to 0, whose
    // logarithm is minus infinity.
    if (!std::isfinite(f.splDb)) {
        out.reason = "their sum is beyond the range of numbers";
        return out;
    }
    f.targetDb = targetDb;
    f.marginDb = f.splDb - targetDb;
    f.splText = reportLevelText(f.splDb);
    f.targetText = reportLevelText(f.targetDb);
    f.marginText = reportLevelText(f.marginDb);
    if (f.marginDb >= -kLevelToleranceDb) {
        f.verdict = SubwooferVerdict::MeetsTarget;
        f.verdictText = "meets the target";
        out.figures = std::move(f);
        return out;
    }
    const double shortfallDb = -f.marginDb;
    f.verdictText = shortBy(f.marginDb);
    // These two flags choose the advice. Passive units are told the watts they need, identical
    // units the count that would do, and units that are both get both. A mix that is neither gets
    // only the missing decibels.
    const bool allPassive = std::none_of(input.subwoofers.begin(), input.subwoofers.end(),
                                         [](const SubwooferTexts& u) { return u.powered; });
    const bool same = identical(out.units);
    std::vector<std::string> parts;
    if (allPassive) {
        f.verdict = SubwooferVerdict::NeedsMorePower;
        // Every unit's level rises by the shortfall: the pressures scale
        // alike, and so does their sum.
        const double scale = std::pow(10.0, shortfallDb / 10);
        std::string each;
        for (SubwooferLevel& unit : out.units) {
            // The rating is present, as each unit here is passive and has a level. A 3 dB
            // shortfall scales by about 1.995, so 300 W becomes about 599 W. The loop goes by
            // reference to store this in the returned units.
            unit.neededWatts = *unit.ratingWatts * scale;
            unit.neededWattsText = reportWattsText(*unit.neededWatts);
            each += (each.empty() ? "" : ", ") + unit.name + " " + unit.neededWattsText + " W";
        }
        parts.push_back("needs " + each);
    }
    if (same) {
        const double k = static_cast<double>(input.subwoofers.size());
        // Less a hair, so that a count the formula gives exactly is not
        // raised by the rounding of the powers.
        const double units = k * std::pow(10.0, shortfallDb / 20);
        // The total, with the units already there counted in: two units 6 dB short give 2 x 1.995
        // = 3.99, so 4.
        f.unitsNeeded = static_cast<int>(std::ceil(units - 1e-9));
        // Identical passive units keep the NeedsMorePower verdict set above, although the count is
        // reported for them as well.
        if (!allPassive) {
            f.verdict = SubwooferVerdict::NeedsMoreUnits;
        }
        parts.push_back(std::to_string(*f.unitsNeeded) + " of them would reach it");
    }
    if (!allPassive && !same) {
        f.verdict = SubwooferVerdict::NeedsMoreOutput;
        parts.push_back(reportLevelText(shortfallDb) + " dB of output missing");
    }
    // The first part follows a colon and a second one a semicolon. At least one part exists, as
    // the three branches above cover each combination of the flags.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        f.verdictText += (i == 0 ? ": " : "; ") + parts[i];
    }
    out.figures = std::move(f);
    return out;
}

// The channel furthest below its target; a channel without figures counts
// as shortest of all, as nothing shows it reaches its target.
struct Weakest {
    // Empty as long as no channel considered so far is short or without figures. A name without a
    // margin goes with unknown being true.
    std::optional<std::string> name;
    std::optional<double> marginDb;
    bool unknown = false;

    // Once a channel without figures has been seen, later calls change nothing, so the order of
    // the calls decides which such channel is named.
    void consider(std::string_view channel, std::optional<double> margin) {
        if (unknown) {
            return;
        }
        if (!margin) {
            name = std::string(channel);
            marginDb.reset();
            unknown = true;
            return;
        }
        // Channels that reach their target within the tolerance are passed over. After margins of
        // -2, -5 and -5 the first channel at -5 is kept, as the comparison is strict.
        if (*margin < -kLevelToleranceDb && (!marginDb || *margin < *marginDb)) {
            name = std::string(channel);
            marginDb = margin;
        }
    }
};

// Goes through the mains, the heights and the subwoofers as one group, in that order, so ties and
// missing figures are settled in favour of the earlier one. The report's heights and subwoofers
// must be filled in before the call.
SystemVerdict systemVerdict(const HeadroomReport& mains, const SystemHeadroom& report) {
    Weakest weakest;
    for (const ChannelHeadroom& channel : mains.channels) {
        weakest.consider(channelCode(channel.channel),
                         channel.figures ? std::optional(channel.figures->marginDb) : std::nullopt);
    }
    for (const HeightHeadroom& channel : report.heights) {
        weakest.consider(channel.channel,
                         channel.figures ? std::optional(channel.figures->marginDb) : std::nullopt);
    }
    // Asks for units, not figures: subwoofers whose sum failed must still count as unknown.
    if (!report.subwoofers.units.empty()) {
        weakest.consider("subwoofers", report.subwoofers.figures
                                           ? std::optional(report.subwoofers.figures->marginDb)
                                           : std::nullopt);
    }
    SystemVerdict verdict;
    verdict.weakest = weakest.name;
    verdict.weakestMarginDb = weakest.marginDb;
    verdict.meetsTarget = !weakest.name;
    if (verdict.meetsTarget) {
        verdict.text = "every channel meets its target";
    } else if (weakest.unknown) {
        // This case must come before the last one, as marginDb is empty here and must not be read.
        verdict.text = *weakest.name + " has no figures to check against its target";
    } else {
        verdict.text = *weakest.name + " falls shortest: " + shortBy(*weakest.marginDb);
    }
    return verdict;
}

SystemHeadroomOutcome refused(std::string message) {
    SystemHeadroomOutcome outcome;
    outcome.error = std::move(message);
    return outcome;
}

// Returns a message on failure and nothing on success, the reverse of readField(). The value is
// written before the range test, so the caller may use it only when no message comes back.
std::optional<std::string> readInRange(std::string_view text, std::string_view what, double min,
                                       double max, char decimalMark, double& value) {
    auto read = readField(text, what, decimalMark);
    if (auto* reason = std::get_if<std::string>(&read)) {
        return "The " + *reason + ".";
    }
    value = std::get<double>(read);
    // Both ends are allowed; the negated form also refuses nan.
    if (!(value >= min && value <= max)) {
        return "The " + std::string(what) + " must be from " + reportLevelText(min) + " to " +
               reportLevelText(max) + " dB.";
    }
    return std::nullopt;
}

} // namespace

SystemHeadroomOutcome systemHeadroom(const SystemHeadroomInput& input, const PeakSplInput& setup,
                                     const HeadroomReportOutcome& mains) {
    // Must come first: the target and the channel count used below are taken from the mains'
    // report.
    if (!mains.ok()) {
        return refused(*mains.error);
    }
    // The message spells the limit as a digit, so it has to change together with the constant; the
    // same holds for the subwoofers below.
    if (input.heights.size() > kMaxHeightChannels) {
        return refused("There can be at most 6 height channels.");
    }
    if (input.subwoofers.size() > kMaxSubwoofers) {
        return refused("There can be at most 4 subwoofers.");
    }
    DistanceLaw law;
    law.decimalMark = setup.decimalMark;
    law.unitCode = unitCode(setup.unit);
    // The loss is read once here and shared by the rows, so a bad text refuses the whole
    // calculation instead of repeating the same reason in each row.
    if (auto loss = parseNumber(setup.lossPerDoubling, setup.decimalMark)) {
        law.lossPerDoublingDb = *loss;
    } else {
        return refused("The loss per distance doubled " + quoted(setup.lossPerDoubling) +
                       " is not a number.");
    }
    double roomGainDb = 0;
    if (auto message = readInRange(input.roomGain, "room gain", kMinRoomGainDb, kMaxRoomGainDb,
                                   setup.decimalMark, roomGainDb)) {
        return refused(std::move(*message));
    }
    double lfeTargetDb = 0;
    if (auto message = readInRange(input.lfeTarget, "LFE target", kMinLfeTargetDb, kMaxLfeTargetDb,
                                   setup.decimalMark, lfeTargetDb)) {
        return refused(std::move(*message));
    }

    const ReportTarget& target = mains.report.target;
    SystemHeadroomOutcome outcome;
    SystemHeadroom& report = outcome.report;
    for (const HeightTexts& texts : input.heights) {
        // Heights are held to target plus safety margin; they do not get the LFE target or the
        // room gain.
        report.heights.push_back(height(texts, law, target.requiredDb()));
    }
    // Counts channels whether or not they have figures, since the bass of each one adds to the
    // subwoofers' task. Five mains and two heights make 7.
    const std::size_t carried = mains.report.channels.size() + input.heights.size();
    report.subwoofers =
        subwoofers(input, law, roomGainDb,
                   subwooferTargetDb(target, lfeTargetDb, input.bassManagement, carried));
    report.system = systemVerdict(mains.report, report);
    return outcome;
}

} // namespace zelmora
