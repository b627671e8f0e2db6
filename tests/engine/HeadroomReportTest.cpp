// The headroom report on real runs: per channel the level and watts on the
// full-power line, the margin to target + safety margin, the power it would
// need and the verdict; the channels without figures; the plot's series; and
// what a failed run or a refused target leaves (nothing).
//
// Every expected value below is worked out by hand from the run's formulas:
//   watts on a line  = 10^((rec + sig + loss + offset) / 10)
//   SPL at the seat  = sen + sig + rec + offset
//   full-power offset = 10 log10(rating / 10^((loss + sig + rec) / 10)) of the limiting channel
//   margin = SPL - (target + safety),  needed = watts * 10^((target + safety - SPL) / 10)
// With no loss, sig or rec a channel draws 1 W at offset 0 and so gives
// exactly `sen` dB; needed then simplifies to 10^((target + safety - sen) / 10).
#include "engine/HeadroomReport.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace zelmora {
namespace {

using test::makeInput;

constexpr double kTolerance = 1e-6;

struct ExpectedFigures {
    Channel channel;
    double splDb;
    double watts;
    double marginDb;
    double neededWatts;
    double wattsOverRating;
    HeadroomVerdict verdict;
};

struct FiguresCase {
    friend void PrintTo(const FiguresCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    PeakSplInput input;
    ReportTarget target;
    double allSpeakersSplDb;
    Channel limiting;
    std::vector<ExpectedFigures> channels; // every channel in use, report order
};

// One LF channel: 100 W, 90 dB, distance 0. It draws 1 W at offset 0, so the
// full-power offset is 10 log10(100 / 1) = 20 dB: 100 W and 90 + 20 = 110 dB.
PeakSplInput oneChannel() {
    return makeInput(1, {{Channel::LF, "100", "90"}});
}

// LF 100 W and RF 200 W, both 90 dB at distance 0. Both draw 1 W at offset
// 0; LF's share 1/100 beats RF's 1/200, so LF limits at offset 20: both draw
// 100 W and give 110 dB; All Spkrs = 10 log10(2 * 10^11) = 113.0103 dB.
PeakSplInput twoChannels() {
    return makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "200", "90"}});
}

// Seven speakers in meters, loss 6 dB per doubling:
//   LF, RF, CF: 100 W, 90 dB, 2 m -> loss 20 log10(2) = 6.0206 dB, 4 W at offset 0
//   LS, RS:      50 W, 87 dB, 1 m -> loss 0,                       1 W at offset 0
//   LR, RR:      50 W, 87 dB, 2 m -> loss 6.0206 dB,               4 W at offset 0
// Shares: fronts 4/100, LS/RS 1/50, LR/RR 4/50: LR limits (before RR).
// Offset = 10 log10(50 / 4) = 10.9691 dB, so the watts are 12.5 times those
// at offset 0: fronts 50 W, LS/RS 12.5 W, LR/RR 50 W; SPL fronts
// 90 + 10.9691 = 100.9691 dB, the others 87 + 10.9691 = 97.9691 dB.
// All Spkrs = 10 log10(12.5 * (3 * 10^9 + 4 * 10^8.7)) = 107.9629 dB.
PeakSplInput sevenChannels() {
    return makeInput(7,
                     {{Channel::LF, "100", "90", "2"},
                      {Channel::RF, "100", "90", "2"},
                      {Channel::CF, "100", "90", "2"},
                      {Channel::LS, "50", "87", "1"},
                      {Channel::RS, "50", "87", "1"},
                      {Channel::LR, "50", "87", "2"},
                      {Channel::RR, "50", "87", "2"}},
                     "6", DistanceUnit::Meters);
}

// Advanced mode in meters, both rows measured at entry 70 of the metric list
// (1.00 m, so 20 log10(1) = 0 adds nothing): the loss is near SPL - spot SPL.
//   LF: 95 - 85 = 10 dB -> 10 W at offset 0;  RF: 95 - 89 = 6 dB -> 10^0.6 W
// The typed distances (5 m) would give a loss of 13.98 dB and must not count.
// LF limits (10/100 against 3.98/100) at offset 10 log10(100 / 10) = 10 dB:
// LF 100 W, RF 10^1.6 = 39.81 W, both 90 + 10 = 100 dB;
// All Spkrs = 100 + 10 log10(2) = 103.0103 dB.
PeakSplInput measuredLoss() {
    PeakSplInput in =
        makeInput(2, {{Channel::LF, "100", "90", "5"}, {Channel::RF, "100", "90", "5"}}, "6",
                  DistanceUnit::Meters);
    in.advanced = true;
    in.measurementUnit = DistanceUnit::Meters;
    in.rows[static_cast<std::size_t>(entryIndex(Channel::LF))] = {"95", "85", 70};
    in.rows[static_cast<std::size_t>(entryIndex(Channel::RF))] = {"95", "89", 70};
    return in;
}

using V = HeadroomVerdict;

const FiguresCase kFiguresCases[] = {
    // 110 - 108 = 2 dB to spare; needed = 100 * 10^(-0.2) = 63.0957 W.
    {"OneChannelMeetsTheDefaultTarget",
     oneChannel(),
     {},
     110,
     Channel::LF,
     {{Channel::LF, 110, 100, 2, 63.0957344480, 63.0957344480 - 100, V::MeetsTarget}}},
    // 110 - (110 + 2) = -2 dB; needed = 100 * 10^0.2 = 158.4893 W, 58.4893 W over 100 W.
    {"OneChannelShortOfAHigherTarget",
     oneChannel(),
     {110, 2},
     110,
     Channel::LF,
     {{Channel::LF, 110, 100, -2, 158.4893192461, 58.4893192461, V::NeedsMorePower}}},
    // Target 107 + 3 = 110 exactly: margin 0 meets; needed = 100 * 10^0 = 100 W.
    {"LevelExactlyOnTargetPlusMarginMeetsIt",
     oneChannel(),
     {107, 3},
     110,
     Channel::LF,
     {{Channel::LF, 110, 100, 0, 100, 0, V::MeetsTarget}}},
    // Target 110, no margin: again exactly on it.
    {"LevelExactlyOnTargetWithoutMarginMeetsIt",
     oneChannel(),
     {110, 0},
     110,
     Channel::LF,
     {{Channel::LF, 110, 100, 0, 100, 0, V::MeetsTarget}}},
    // 107.5 + 3 = 110.5: margin -0.5; needed = 100 * 10^0.05 = 112.2018 W.
    {"HalfADecibelShort",
     oneChannel(),
     {107.5, 3},
     110,
     Channel::LF,
     {{Channel::LF, 110, 100, -0.5, 112.2018454302, 12.2018454302, V::NeedsMorePower}}},
    // The lowest target and margin: margin 110; needed = 100 * 10^(-11) = 1e-9 W.
    {"LowestTargetAndMargin",
     oneChannel(),
     {0, 0},
     110,
     Channel::LF,
     {{Channel::LF, 110, 100, 110, 1e-9, 1e-9 - 100, V::MeetsTarget}}},
    // The highest: 150 + 20 = 170, margin -60; needed = 100 * 10^6 = 1e8 W.
    {"HighestTargetAndMargin",
     oneChannel(),
     {150, 20},
     110,
     Channel::LF,
     {{Channel::LF, 110, 100, -60, 1e8, 1e8 - 100, V::NeedsMorePower}}},
    // Both 2 dB short of 112 dB and both need 158.4893 W: more than LF's 100 W
    // (58.4893 over), but within RF's 200 W (158.4893 - 200 = -41.5107): RF
    // only falls short because LF clips first.
    {"SpareChannelIsLimitedElsewhere",
     twoChannels(),
     {110, 2},
     113.0102999566,
     Channel::LF,
     {{Channel::LF, 110, 100, -2, 158.4893192461, 58.4893192461, V::NeedsMorePower},
      {Channel::RF, 110, 100, -2, 158.4893192461, -41.5106807539, V::LimitedElsewhere}}},
    // Default 108 dB. Fronts: margin 100.9691 - 108 = -7.0309; needed
    // 4 * 10^((108 - 90) / 10) = 252.3829 W, 152.3829 over 100.
    // LS/RS: margin 97.9691 - 108 = -10.0309; needed 1 * 10^2.1 = 125.8925 W,
    // 75.8925 over 50. LR/RR: needed 4 * 10^2.1 = 503.5702 W, 453.5702 over 50.
    {"SevenSpeakersAllShortOfReference",
     sevenChannels(),
     {},
     107.9629230879,
     Channel::LR,
     {{Channel::LF, 100.9691001301, 50, -7.0308998699, 252.3829377921, 152.3829377921,
       V::NeedsMorePower},
      {Channel::RF, 100.9691001301, 50, -7.0308998699, 252.3829377921, 152.3829377921,
       V::NeedsMorePower},
      {Channel::CF, 100.9691001301, 50, -7.0308998699, 252.3829377921, 152.3829377921,
       V::NeedsMorePower},
      {Channel::LS, 97.9691001301, 12.5, -10.0308998699, 125.8925411794, 75.8925411794,
       V::NeedsMorePower},
      {Channel::RS, 97.9691001301, 12.5, -10.0308998699, 125.8925411794, 75.8925411794,
       V::NeedsMorePower},
      {Channel::LR, 97.9691001301, 50, -10.0308998699, 503.5701647177, 453.5701647177,
       V::NeedsMorePower},
      {Channel::RR, 97.9691001301, 50, -10.0308998699, 503.5701647177, 453.5701647177,
       V::NeedsMorePower}}},
    // Target 98, no margin: all three verdicts in one system.
    // Fronts: margin 2.9691; needed 4 * 10^((98 - 90) / 10) = 25.2383 W.
    // LS/RS: margin -0.0309; needed 1 * 10^1.1 = 12.5893 W, within 50 W.
    // LR/RR: margin -0.0309; needed 4 * 10^1.1 = 50.3570 W, 0.3570 over 50 W.
    {"SevenSpeakersWithEveryVerdict",
     sevenChannels(),
     {98, 0},
     107.9629230879,
     Channel::LR,
     {{Channel::LF, 100.9691001301, 50, 2.9691001301, 25.2382937792, 25.2382937792 - 100,
       V::MeetsTarget},
      {Channel::RF, 100.9691001301, 50, 2.9691001301, 25.2382937792, 25.2382937792 - 100,
       V::MeetsTarget},
      {Channel::CF, 100.9691001301, 50, 2.9691001301, 25.2382937792, 25.2382937792 - 100,
       V::MeetsTarget},
      {Channel::LS, 97.9691001301, 12.5, -0.0308998699, 12.5892541179, 12.5892541179 - 50,
       V::LimitedElsewhere},
      {Channel::RS, 97.9691001301, 12.5, -0.0308998699, 12.5892541179, 12.5892541179 - 50,
       V::LimitedElsewhere},
      {Channel::LR, 97.9691001301, 50, -0.0308998699, 50.3570164718, 0.3570164718,
       V::NeedsMorePower},
      {Channel::RR, 97.9691001301, 50, -0.0308998699, 50.3570164718, 0.3570164718,
       V::NeedsMorePower}}},
    // Default 108 dB. LF: margin 100 - 108 = -8; needed 100 * 10^0.8 = 630.9573 W.
    // RF: needed 10^1.6 * 10^0.8 = 10^2.4 = 251.1886 W, 151.1886 over 100.
    {"AdvancedModeUsesTheMeasuredLoss",
     measuredLoss(),
     {},
     103.0102999566,
     Channel::LF,
     {{Channel::LF, 100, 100, -8, 630.9573444802, 530.9573444802, V::NeedsMorePower},
      {Channel::RF, 100, 39.8107170553, -8, 251.1886431510, 151.1886431510, V::NeedsMorePower}}},
};

class HeadroomReportFigures : public ::testing::TestWithParam<FiguresCase> {
protected:
    EngineState state;
};

TEST_P(HeadroomReportFigures, MatchTheFormulas) {
    const FiguresCase& c = GetParam();
    const PeakSplOutcome run = state.run(c.input, {});
    ASSERT_TRUE(run.ok()) << *run.error;
    const HeadroomReportOutcome outcome = headroomReport(state, run, c.target);
    ASSERT_TRUE(outcome.ok()) << *outcome.error;
    const HeadroomReport& report = outcome.report;
    EXPECT_EQ(report.target.targetDb, c.target.targetDb);
    EXPECT_EQ(report.target.safetyMarginDb, c.target.safetyMarginDb);
    EXPECT_NEAR(report.allSpeakersSplDb, c.allSpeakersSplDb, kTolerance);
    EXPECT_EQ(report.limitingChannel, c.limiting);
    ASSERT_EQ(report.channels.size(), c.channels.size());
    for (std::size_t i = 0; i < c.channels.size(); ++i) {
        const ExpectedFigures& want = c.channels[i];
        const ChannelHeadroom& got = report.channels[i];
        SCOPED_TRACE(std::string(channelCode(want.channel)));
        EXPECT_EQ(got.channel, want.channel);
        ASSERT_TRUE(got.figures.has_value()) << got.reason;
        EXPECT_EQ(got.reason, "");
        const ChannelHeadroomFigures& f = *got.figures;
        EXPECT_NEAR(f.splDb, want.splDb, kTolerance);
        EXPECT_NEAR(f.watts, want.watts, kTolerance);
        EXPECT_NEAR(f.marginDb, want.marginDb, kTolerance);
        // Relative: the needed power spans 1e-9 W to 1e8 W.
        EXPECT_NEAR(f.neededWatts, want.neededWatts, kTolerance * want.neededWatts);
        EXPECT_NEAR(f.wattsOverRating, want.wattsOverRating, kTolerance * want.neededWatts + 1e-9);
        EXPECT_EQ(f.verdict, want.verdict);
    }
}

INSTANTIATE_TEST_SUITE_P(HeadroomReport, HeadroomReportFigures, ::testing::ValuesIn(kFiguresCases),
                         test::rowName);

// The texts beside the numbers: one decimal for levels, two for watts, "."
// whatever the locale, and a verdict naming the shortfall.
TEST(HeadroomReportTexts, WriteTheFiguresAndTheVerdict) {
    EngineState state;
    const PeakSplOutcome run = state.run(twoChannels(), {});
    ASSERT_TRUE(run.ok());
    // As in SpareChannelIsLimitedElsewhere: 110 dB, 100 W, 2 dB short of 112 dB,
    // 158.4893 W needed, 58.4893 W over LF's 100 W rating.
    const HeadroomReport report = headroomReport(state, run, {110, 2}).report;
    ASSERT_EQ(report.channels.size(), 2u);
    EXPECT_EQ(report.allSpeakersSplText, "113.0");
    const ChannelHeadroomFigures& lf = *report.channels[0].figures;
    EXPECT_EQ(lf.splText, "110.0");
    EXPECT_EQ(lf.wattsText, "100.00");
    EXPECT_EQ(lf.ratingText, "100.00");
    EXPECT_EQ(lf.marginText, "-2.0");
    EXPECT_EQ(lf.neededWattsText, "158.49");
    EXPECT_EQ(lf.wattsOverRatingText, "58.49");
    EXPECT_EQ(lf.verdictText, "short by 2.0 dB: needs 58.49 W above its 100.00 W rating");
    const ChannelHeadroomFigures& rf = *report.channels[1].figures;
    EXPECT_EQ(rf.ratingText, "200.00");
    EXPECT_EQ(rf.wattsOverRatingText, "-41.51");
    EXPECT_EQ(rf.verdictText,
              "short by 2.0 dB: 158.49 W is within its 200.00 W rating; LF clips first");

    // 2 dB to spare against 108 dB: 100 * 10^(-0.2) = 63.0957 W needed.
    const HeadroomReport met = headroomReport(state, run, {}).report;
    EXPECT_EQ(met.channels[0].figures->marginText, "2.0");
    EXPECT_EQ(met.channels[0].figures->neededWattsText, "63.10");
    EXPECT_EQ(met.channels[0].figures->verdictText, "meets the target");
}

struct NoFiguresCase {
    friend void PrintTo(const NoFiguresCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    PeakSplInput input;
    Channel channel;
    const char* reason;
};

// In each setup LF (100 W, 90 dB) limits and keeps its figures; RF cannot
// have any.
const NoFiguresCase kNoFiguresCases[] = {
    {"SensitivityZero", makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "100", "0"}}),
     Channel::RF, "sensitivity is 0"},
    {"SensitivityAndRatingZero",
     makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "0", "0"}}), Channel::RF,
     "sensitivity is 0"},
    // RF's share 1 / -50 is below LF's 1 / 100, and the total rating 50 W is
    // not 0, so the run goes through.
    {"RatingBelowZero", makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "-50", "90"}}),
     Channel::RF, "amplifier rating is below 0"},
    // 10^((-4000 + 20) / 10) W underflows to 0 W on the full-power line.
    {"NoPowerOnTheFullPowerLine",
     makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "100", "90", "0", "-4000"}}),
     Channel::RF, "it draws no power on the full-power line"},
    // RF draws 100 W like LF but gives -4000 + 20 dB: it would need
    // 100 * 10^((108 + 3980) / 10) W, beyond any double.
    {"NeededPowerBeyondTheRange",
     makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "100", "-4000"}}), Channel::RF,
     "the power it needs is beyond the range of numbers"},
};

class HeadroomReportNoFigures : public ::testing::TestWithParam<NoFiguresCase> {};

TEST_P(HeadroomReportNoFigures, GiveAReasonAndNoNumbers) {
    const NoFiguresCase& c = GetParam();
    EngineState state;
    const PeakSplOutcome run = state.run(c.input, {});
    ASSERT_TRUE(run.ok()) << *run.error;
    const HeadroomReportOutcome outcome = headroomReport(state, run, {});
    ASSERT_TRUE(outcome.ok()) << *outcome.error;
    const HeadroomReport& report = outcome.report;
    ASSERT_EQ(report.channels.size(), 2u);
    const ChannelHeadroom& lf = report.channels[0];
    ASSERT_TRUE(lf.figures.has_value()) << lf.reason;
    // LF as in OneChannelMeetsTheDefaultTarget: 110 dB, 2 dB to spare.
    EXPECT_NEAR(lf.figures->splDb, 110, kTolerance);
    EXPECT_NEAR(lf.figures->marginDb, 2, kTolerance);

    const ChannelHeadroom& other = report.channels[1];
    EXPECT_EQ(other.channel, c.channel);
    EXPECT_FALSE(other.figures.has_value());
    EXPECT_EQ(other.reason, c.reason);
    EXPECT_FALSE(other.clipLine.has_value());
    const auto k = static_cast<std::size_t>(reportIndex(c.channel));
    for (const HeadroomSeriesLine& line : report.lines) {
        EXPECT_FALSE(line.channelSplDb[k].has_value()) << "offset " << line.offsetDb;
    }
    EXPECT_EQ(report.limitingChannel, Channel::LF);
}

INSTANTIATE_TEST_SUITE_P(HeadroomReport, HeadroomReportNoFigures,
                         ::testing::ValuesIn(kNoFiguresCases), test::rowName);

TEST(HeadroomReportNoFigures, EverySensitivityZeroLeavesNoLimitingChannel) {
    EngineState state;
    const PeakSplOutcome run =
        state.run(makeInput(2, {{Channel::LF, "100", "0"}, {Channel::RF, "100", "0"}}), {});
    ASSERT_TRUE(run.ok());
    const HeadroomReport report = headroomReport(state, run, {}).report;
    EXPECT_FALSE(report.limitingChannel.has_value());
    ASSERT_EQ(report.channels.size(), 2u);
    for (const ChannelHeadroom& channel : report.channels) {
        EXPECT_FALSE(channel.figures.has_value());
        EXPECT_EQ(channel.reason, "sensitivity is 0");
    }
}

// The series of twoChannels(): the full-power offset is 20 dB, a whole
// number, so lines 0..10 lie at 31..21 dB, line 11 at 20 and lines 12..42
// at 20..-10 (the full-power line repeated below it). Both channels give
// 90 + offset dB, All Spkrs 3.0103 dB more.
// LF clips above its own full-power line: line 10 is the quietest that clips.
// RF draws 100 * 10^(k / 10) W at k dB above the full-power line, more than
// its 200 W once k > 3.0103: offsets 24..31, lines 7..0.
TEST(HeadroomReportSeries, HoldEveryLinesLevelsAndEachChannelsClipLine) {
    EngineState state;
    const PeakSplOutcome run = state.run(twoChannels(), {});
    ASSERT_TRUE(run.ok());
    const HeadroomReport report = headroomReport(state, run, {}).report;
    ASSERT_EQ(report.lines.size(), 43u);
    for (int i = 0; i < 43; ++i) {
        const double offset = i <= 10 ? 31 - i : i == 11 ? 20 : 20 - (i - 12);
        const HeadroomSeriesLine& line = report.lines[static_cast<std::size_t>(i)];
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_NEAR(line.offsetDb, offset, kTolerance);
        ASSERT_TRUE(line.channelSplDb[reportIndex(Channel::LF)].has_value());
        ASSERT_TRUE(line.channelSplDb[reportIndex(Channel::RF)].has_value());
        EXPECT_NEAR(*line.channelSplDb[reportIndex(Channel::LF)], 90 + offset, kTolerance);
        EXPECT_NEAR(*line.channelSplDb[reportIndex(Channel::RF)], 90 + offset, kTolerance);
        EXPECT_NEAR(line.allSpeakersSplDb, 90 + offset + 3.0102999566, kTolerance);
        for (const Channel c :
             {Channel::CF, Channel::LS, Channel::RS, Channel::LR, Channel::RR, Channel::CR}) {
            EXPECT_FALSE(line.channelSplDb[reportIndex(c)].has_value());
        }
    }
    ASSERT_EQ(report.channels.size(), 2u);
    EXPECT_EQ(report.channels[0].clipLine, 10);
    EXPECT_EQ(report.channels[1].clipLine, 7);
}

// RF with 10000 W would clip only 10 log10(10000 / 100) = 20 dB above the
// full-power line; the list reaches 11 dB above it.
TEST(HeadroomReportSeries, AChannelThatNeverClipsHasNoClipLine) {
    EngineState state;
    const PeakSplOutcome run =
        state.run(makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "10000", "90"}}), {});
    ASSERT_TRUE(run.ok());
    const HeadroomReport report = headroomReport(state, run, {}).report;
    ASSERT_EQ(report.channels.size(), 2u);
    EXPECT_EQ(report.channels[0].clipLine, 10);
    EXPECT_EQ(report.channels[1].clipLine, std::nullopt);
}

// A failed run has no report: its own message, and no numbers from the run
// before it, whose records and table are still in the state.
TEST(HeadroomReportRefuses, AFailedRunWithItsOwnMessage) {
    EngineState state;
    ASSERT_TRUE(state.run(twoChannels(), {}).ok());
    const PeakSplOutcome failed =
        state.run(makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "100", "8x9"}}), {});
    ASSERT_FALSE(failed.ok());
    const HeadroomReportOutcome outcome = headroomReport(state, failed, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.error, kBadEntryMessage);
    EXPECT_TRUE(outcome.report.channels.empty());
    EXPECT_TRUE(outcome.report.lines.empty());
    EXPECT_FALSE(outcome.report.limitingChannel.has_value());
}

TEST(HeadroomReportRefuses, AnOutcomeNoRunFilled) {
    const EngineState state;
    const HeadroomReportOutcome outcome = headroomReport(state, PeakSplOutcome{}, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.error, "There is no calculation to report on yet.");
    EXPECT_TRUE(outcome.report.channels.empty());
}

struct TargetRefusal {
    friend void PrintTo(const TargetRefusal& row, std::ostream* os) { *os << row.name; }
    const char* name;
    ReportTarget target;
    const char* message;
};

class HeadroomReportTargetRefused : public ::testing::TestWithParam<TargetRefusal> {};

TEST_P(HeadroomReportTargetRefused, WithTheMessageNamingTheValueAndRange) {
    const TargetRefusal& c = GetParam();
    EngineState state;
    const PeakSplOutcome run = state.run(oneChannel(), {});
    ASSERT_TRUE(run.ok());
    const HeadroomReportOutcome outcome = headroomReport(state, run, c.target);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.error, c.message);
    EXPECT_TRUE(outcome.report.channels.empty());
    EXPECT_TRUE(outcome.report.lines.empty());
    EXPECT_EQ(checkReportTarget(c.target), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    HeadroomReport, HeadroomReportTargetRefused,
    ::testing::Values(
        TargetRefusal{"TargetBelowZero",
                      {-0.5, 3},
                      "The target level must be a number from 0 to 150 dB, not -0.5."},
        TargetRefusal{"TargetAbove150",
                      {150.25, 3},
                      "The target level must be a number from 0 to 150 dB, not 150.25."},
        TargetRefusal{"TargetNotANumber",
                      {std::nan(""), 3},
                      "The target level must be a number from 0 to 150 dB, not nan."},
        TargetRefusal{"TargetInfinite",
                      {HUGE_VAL, 3},
                      "The target level must be a number from 0 to 150 dB, not inf."},
        TargetRefusal{"MarginBelowZero",
                      {105, -1},
                      "The safety margin must be a number from 0 to 20 dB, not -1."},
        TargetRefusal{"MarginAbove20",
                      {105, 20.5},
                      "The safety margin must be a number from 0 to 20 dB, not 20.5."},
        TargetRefusal{"MarginNotANumber",
                      {105, std::nan("")},
                      "The safety margin must be a number from 0 to 20 dB, not nan."}),
    test::rowName);

} // namespace
} // namespace zelmora
