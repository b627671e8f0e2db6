#include "engine/EngineState.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace zelmora {
namespace {

using test::ChannelValues;
using test::makeInput;

class EngineRun : public ::testing::Test {
protected:
    PeakSplOutcome run(const PeakSplInput& in) {
        return state.run(in, [this](std::string_view m) { roundDownMessages.emplace_back(m); });
    }

    // One LF channel with its distance at 0 (loss 0) and nothing else: the
    // headroom is 10 * log10(amp).
    PeakSplOutcome runWithHeadroom(double headroomDb) {
        char amp[32];
        const auto end = std::to_chars(amp, amp + sizeof amp, std::pow(10.0, headroomDb / 10)).ptr;
        *end = '\0';
        return run(makeInput(1, {{Channel::LF, amp, "90"}}));
    }

    std::vector<double> offsets(const PeakSplOutcome& out) {
        std::vector<double> v;
        for (const LineValues& line : out.lines) {
            v.push_back(line.offsetDb);
        }
        return v;
    }

    const ChannelRecord& rec(Channel c) { return state.record(c); }

    EngineState state;
    std::vector<std::string> roundDownMessages;
};

std::vector<double> expectedOffsets(double above, double full, double below) {
    std::vector<double> v;
    for (int i = 0; i < 11; ++i)
        v.push_back(above - i);
    v.push_back(full);
    for (int i = 0; i < 31; ++i)
        v.push_back(below - i);
    return v;
}

void expectOffsets(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "line " << i;
    }
}

TEST_F(EngineRun, PositiveFractionalHeadroom) {
    const PeakSplOutcome out = runWithHeadroom(4.6);
    ASSERT_TRUE(out.ok());
    EXPECT_NEAR(out.headroomDb, 4.6, 1e-6);
    expectOffsets(offsets(out), expectedOffsets(15, out.headroomDb, 4));
    EXPECT_TRUE(roundDownMessages.empty());
}

TEST_F(EngineRun, NegativeFractionalHeadroom) {
    const PeakSplOutcome out = runWithHeadroom(-2.3);
    ASSERT_TRUE(out.ok());
    expectOffsets(offsets(out), expectedOffsets(8, out.headroomDb, -3));
}

TEST_F(EngineRun, WholePositiveHeadroomRepeatsTheFullPowerLineBelowIt) {
    const PeakSplOutcome out = run(makeInput(1, {{Channel::LF, "10", "90"}}));
    ASSERT_TRUE(out.ok());
    ASSERT_EQ(out.headroomDb, 10);
    expectOffsets(offsets(out), expectedOffsets(21, 10, 10));
    EXPECT_EQ(out.lineTexts[11], out.lineTexts[12]);
}

TEST_F(EngineRun, ZeroHeadroomRepeatsTheFullPowerLineAboveIt) {
    const PeakSplOutcome out = run(makeInput(1, {{Channel::LF, "1", "90"}}));
    ASSERT_TRUE(out.ok());
    ASSERT_EQ(out.headroomDb, 0);
    expectOffsets(offsets(out), expectedOffsets(10, 0, -1));
    EXPECT_EQ(out.lineTexts[10], out.lineTexts[11]);
}

TEST_F(EngineRun, NoSensitivityMeansNoLimitingChannel) {
    const PeakSplOutcome out =
        run(makeInput(2, {{Channel::LF, "100", "0"}, {Channel::RF, "100", "0"}}));
    ASSERT_TRUE(out.ok());
    EXPECT_FALSE(out.limitingChannel.has_value());
    EXPECT_EQ(out.headroomDb, 0);
    expectOffsets(offsets(out), expectedOffsets(10, 0, -1));
    // A channel of sensitivity 0 still gets watts, SPL and clipped flag, and
    // counts as 0 dB in the all-speakers sum.
    const LineValues& top = out.lines[0];
    EXPECT_NEAR(state.powerTable().at(0, Channel::LF), 10, 1e-9);
    EXPECT_NEAR(top.channelSplDb[reportIndex(Channel::LF)], 10, 1e-9);
    EXPECT_NEAR(top.allSpeakersSplDb, 10 * std::log10(2.0), 1e-9);
}

TEST_F(EngineRun, FullPowerLineDrivesTheLimitingChannelToItsRating) {
    // LF needs more of its rating than RF: LF limits.
    const PeakSplOutcome out =
        run(makeInput(2, {{Channel::LF, "100", "88", "12"}, {Channel::RF, "200", "88", "12"}}));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.limitingChannel, Channel::LF);
    EXPECT_NEAR(state.powerTable().at(kFullPowerLine, Channel::LF), 100, 1e-9);
    EXPECT_NEAR(state.powerTable().at(kFullPowerLine, Channel::RF), 100, 1e-9);
    for (int i = 0; i < kResultLineCount; ++i) {
        const LineValues& line = out.lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(line.clipped[reportIndex(Channel::LF)], i < kFullPowerLine) << "line " << i;
        EXPECT_EQ(line.clipped[reportIndex(Channel::RF)], i < 8) << "line " << i;
    }
    EXPECT_NEAR(out.lines[kFullPowerLine].powerSharePercent, 200.0 / 300 * 100, 1e-9);
}

TEST_F(EngineRun, RatingOnADecimalTieIsNotClippedOnItsFullPowerLine) {
    for (const char* amp : {"12.345", "1.005", "100.005"}) {
        const PeakSplOutcome out = run(makeInput(1, {{Channel::LF, amp, "89"}}));
        ASSERT_TRUE(out.ok());
        EXPECT_FALSE(out.lines[kFullPowerLine].clipped[0]) << amp;
        EXPECT_TRUE(out.lines[kFullPowerLine - 1].clipped[0]) << amp;
    }
}

TEST_F(EngineRun, HugeRatingsAndNeedsStillGiveTheTable) {
    const PeakSplOutcome out =
        run(makeInput(2, {{Channel::LF, "1e307", "0"}, {Channel::RF, "100", "89"}}));
    ASSERT_TRUE(out.ok());
    EXPECT_FALSE(out.lines[0].clipped[reportIndex(Channel::LF)]);
    EXPECT_TRUE(out.lines[0].clipped[reportIndex(Channel::RF)]);
}

TEST_F(EngineRun, EqualSharesKeepTheEarlierChannel) {
    const PeakSplOutcome out = run(makeInput(4, {{Channel::LF, "100", "88", "10"},
                                                 {Channel::RF, "100", "88", "10"},
                                                 {Channel::LS, "100", "88", "10"},
                                                 {Channel::RS, "100", "88", "10"}}));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.limitingChannel, Channel::LF);
}

TEST_F(EngineRun, LevelsBecomeRelativeAmongActiveChannels) {
    PeakSplInput in = makeInput(7, {{Channel::LF, "100", "88", "0", "-3", "2"},
                                    {Channel::RF, "100", "88", "0", "-3", "5"},
                                    {Channel::CF, "100", "88", "0", "-3", "4"},
                                    {Channel::LS, "100", "88", "0", "-3", "3"},
                                    {Channel::RS, "100", "88", "0", "-3", "2.5"},
                                    {Channel::LR, "100", "88", "0", "-3", "9"},
                                    {Channel::RR, "100", "88", "0", "-3", "2"}});
    // An inactive channel's values take no part, even when they would win.
    in.channels[reportIndex(Channel::CR)].sig = "20";
    in.channels[reportIndex(Channel::CR)].rec = "-40";
    ASSERT_TRUE(run(in).ok());
    for (const Channel c : kReportOrder) {
        if (c != Channel::CR) {
            EXPECT_EQ(rec(c).sig, 0) << channelCode(c);
        }
    }
    EXPECT_EQ(rec(Channel::LF).rec, 0);
    EXPECT_EQ(rec(Channel::RF).rec, 3);
    EXPECT_EQ(rec(Channel::LR).rec, 7);
    EXPECT_EQ(rec(Channel::CR).sig, 20);
    EXPECT_EQ(rec(Channel::CR).rec, -40);
}

TEST_F(EngineRun, OneSpeakerIgnoresItsReceiverLevel) {
    ASSERT_TRUE(run(makeInput(1, {{Channel::LF, "100", "88", "10", "-4", "7"}})).ok());
    EXPECT_EQ(rec(Channel::LF).rec, 0);
    EXPECT_EQ(rec(Channel::LF).sig, 0);
}

TEST_F(EngineRun, FourSpeakersLeaveCentreAndRearsInactive) {
    const PeakSplOutcome out = run(makeInput(4, {{Channel::LF, "100", "88", "10"},
                                                 {Channel::RF, "100", "88", "10"},
                                                 {Channel::LS, "50", "86", "6"},
                                                 {Channel::RS, "50", "86", "6"}}));
    ASSERT_TRUE(out.ok());
    ASSERT_EQ(out.lineTexts.size(), 43u);
    for (int i = 0; i < kResultLineCount; ++i) {
        const std::string& t = out.lineTexts[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::count(t.begin(), t.end(), '\t'), 10) << t;
        for (const Channel c : {Channel::CF, Channel::LR, Channel::RR, Channel::CR}) {
            EXPECT_EQ(state.powerTable().at(i, c), 0);
        }
    }
    EXPECT_NE(out.lineTexts[30].find("\t  --  \t"), std::string::npos);
}

TEST_F(EngineRun, SmallerSpeakerCountLeavesNoWattsOfDroppedChannels) {
    std::vector<ChannelValues> five = {{Channel::LF, "100", "88", "10"},
                                       {Channel::RF, "100", "88", "10"},
                                       {Channel::CF, "100", "88", "10"},
                                       {Channel::LS, "100", "88", "10"},
                                       {Channel::RS, "100", "88", "10"}};
    ASSERT_TRUE(run(makeInput(5, five)).ok());
    ASSERT_GT(state.powerTable().at(20, Channel::RS), 0);
    const double staleLoss = rec(Channel::RS).loss;
    ASSERT_TRUE(run(makeInput(2, {five[0], five[1]})).ok());
    for (int i = 0; i < PowerTable::kLines; ++i) {
        for (const Channel c : {Channel::CF, Channel::LS, Channel::RS}) {
            ASSERT_EQ(state.powerTable().at(i, c), 0) << "line " << i;
        }
    }
    EXPECT_EQ(rec(Channel::RS).loss, staleLoss)
        << "an inactive channel's loss is kept, not cleared";
}

TEST_F(EngineRun, AllSpeakersLevelIsThePowerSum) {
    const PeakSplOutcome out =
        run(makeInput(2, {{Channel::LF, "100", "90", "0"}, {Channel::RF, "100", "90", "0"}}));
    ASSERT_TRUE(out.ok());
    const LineValues& full = out.lines[kFullPowerLine];
    EXPECT_NEAR(full.allSpeakersSplDb, full.channelSplDb[0] + 10 * std::log10(2.0), 1e-9);
    EXPECT_NEAR(full.channelSplDb[0], 110, 1e-9);
    EXPECT_EQ(
        out.lineTexts[kFullPowerLine],
        "00200.0\t100.00\t113.0\t110.0\t110.0\t  --  \t  --  \t  --  \t  --  \t  --  \t  --  ");
}

TEST_F(EngineRun, DecimalCommaInputs) {
    PeakSplInput in = makeInput(1, {{Channel::LF, "100,5", "88,25", "12,5"}}, "6,0");
    in.decimalMark = ',';
    ASSERT_TRUE(run(in).ok());
    EXPECT_EQ(rec(Channel::LF).amp, 100.5);
    EXPECT_EQ(rec(Channel::LF).sen, 88.25);
}

TEST_F(EngineRun, AdvancedModeUsesTheMeasurements) {
    PeakSplInput in =
        makeInput(2, {{Channel::LF, "100", "88", "99"}, {Channel::RF, "100", "88", "99"}},
                  "not read in advanced mode");
    in.advanced = true;
    in.measurementUnit = DistanceUnit::Meters;
    in.rows[entryIndex(Channel::LF)] = {"95", "80", 0};  // 0.30 m
    in.rows[entryIndex(Channel::RF)] = {"95", "80", 70}; // 1 m
    // Rows of inactive channels are not read.
    in.rows[entryIndex(Channel::CF)] = {"junk", "junk", 0};
    ASSERT_TRUE(run(in).ok());
    EXPECT_NEAR(rec(Channel::LF).loss, 15 + 20 * std::log10(0.30), 1e-9);
    EXPECT_NEAR(rec(Channel::RF).loss, 15, 1e-9);

    in.measurementUnit = DistanceUnit::Feet;
    in.rows[entryIndex(Channel::RF)].nearIndex = 27; // 39 inches
    ASSERT_TRUE(run(in).ok());
    EXPECT_NEAR(rec(Channel::RF).loss, 15 + 20 * std::log10(3.25 / 3.2808399), 1e-9);
}

TEST_F(EngineRun, DistanceZeroNeedsNoLossLaw) {
    const PeakSplOutcome out = run(makeInput(1, {{Channel::LF, "100", "88", "0"}}, "0"));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(rec(Channel::LF).loss, 0);
}

TEST(ChannelTexts, EachFamilyReachesItsOwnField) {
    ChannelTexts texts;
    ChannelRecord record;
    for (const Family family : kFamilies) {
        texts[family] = std::string(familyCode(family));
        record[family] = familyIndex(family) + 1;
    }
    EXPECT_EQ(texts.sen, "sen");
    EXPECT_EQ(texts.dis, "dis");
    EXPECT_EQ(texts.amp, "amp");
    EXPECT_EQ(texts.sig, "sig");
    EXPECT_EQ(texts.rec, "rec");
    EXPECT_EQ(record.sen, 1);
    EXPECT_EQ(record.dis, 2);
    EXPECT_EQ(record.amp, 3);
    EXPECT_EQ(record.sig, 4);
    EXPECT_EQ(record.rec, 5);
    EXPECT_EQ(record.loss, 0);
}

// ---- error paths -------------------------------------------------------

struct ErrorRunCase {
    friend void PrintTo(const ErrorRunCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    PeakSplInput (*input)();
};

const std::vector<ChannelValues> kTwoGood = {{Channel::LF, "100", "88", "10"},
                                             {Channel::RF, "100", "88", "10"}};

PeakSplInput withField(Family family, Channel c, std::string text) {
    PeakSplInput in = makeInput(2, kTwoGood);
    in.channels[reportIndex(c)][family] = std::move(text);
    return in;
}

class EngineRunErrors : public ::testing::TestWithParam<ErrorRunCase> {};

TEST_P(EngineRunErrors, EndTheRunWithTheOneMessage) {
    EngineState state;
    const PeakSplOutcome out = state.run(GetParam().input(), {});
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(*out.error, kBadEntryMessage);
    EXPECT_TRUE(out.lineTexts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EngineRun, EngineRunErrors,
    ::testing::Values(
        ErrorRunCase{"StartupStateHasNoAmplifierPower", [] { return makeInput(2, {}); }},
        ErrorRunCase{"TextInActiveField",
                     [] { return withField(Family::sen, Channel::LF, "abc"); }},
        ErrorRunCase{"TextInInactiveField",
                     [] { return withField(Family::rec, Channel::CR, "x"); }},
        ErrorRunCase{"BlankField", [] { return withField(Family::amp, Channel::RF, " "); }},
        ErrorRunCase{"EmptyField", [] { return withField(Family::dis, Channel::RF, ""); }},
        ErrorRunCase{"AmplifierZeroWithSensitivity",
                     [] { return withField(Family::amp, Channel::RF, "0"); }},
        ErrorRunCase{"NegativeDistance", [] { return withField(Family::dis, Channel::LF, "-3"); }},
        ErrorRunCase{"LossLawZeroWithDistance", [] { return makeInput(2, kTwoGood, "0"); }},
        ErrorRunCase{"LossLawNotANumber", [] { return makeInput(2, kTwoGood, "six"); }},
        ErrorRunCase{"LevelOverflowsPower",
                     [] { return withField(Family::rec, Channel::LF, "3500"); }},
        // The limiting-channel search looks at every channel with a sensitivity.
        ErrorRunCase{"InactiveSensitivityWithoutAmplifier",
                     [] { return withField(Family::sen, Channel::CR, "88"); }},
        ErrorRunCase{"SplLevelOverflowsSum",
                     [] { return withField(Family::sen, Channel::LF, "1e308"); }},
        ErrorRunCase{"AdvancedRowNotANumber",
                     [] {
                         PeakSplInput in = makeInput(2, kTwoGood);
                         in.advanced = true;
                         in.rows[entryIndex(Channel::RF)] = {"95", "loud", 0};
                         return in;
                     }}),
    test::rowName);

TEST_F(EngineRun, FailedReadKeepsWhatWasReadBefore) {
    ASSERT_TRUE(run(makeInput(2, kTwoGood)).ok());
    PeakSplInput in =
        makeInput(2, {{Channel::LF, "300", "91", "20"}, {Channel::RF, "oops", "91", "20"}});
    ASSERT_FALSE(run(in).ok());
    // sen and dis were read before amp; amp stopped at RF; sig and rec untouched.
    EXPECT_EQ(rec(Channel::LF).sen, 91);
    EXPECT_EQ(rec(Channel::RF).dis, 20);
    EXPECT_EQ(rec(Channel::LF).amp, 300);
    EXPECT_EQ(rec(Channel::RF).amp, 100);
    for (int i = 0; i < kResultLineCount; ++i) {
        EXPECT_EQ(state.powerTable().at(i, Channel::LF), 0) << "the table was cleared first";
    }
}

TEST_F(EngineRun, TotalPowerZeroFailsAfterTheFullPowerLineIsWritten) {
    const PeakSplOutcome out = run(makeInput(2, {}));
    ASSERT_FALSE(out.ok());
    EXPECT_NEAR(state.powerTable().at(kFullPowerLine, Channel::LF), 1, 1e-12);
    EXPECT_EQ(state.powerTable().at(kFullPowerLine + 1, Channel::LF), 0);
}

TEST_F(EngineRun, DetailsOfTheFullPowerLine) {
    ASSERT_TRUE(
        run(makeInput(2, {{Channel::LF, "100", "88", "0"}, {Channel::RF, "400", "88", "0"}})).ok());
    EXPECT_EQ(state.details(kFullPowerLine, 2),
              "Channel\tWatts\tPwr % \r\n\r\nLF\t0100.00\t  100.0\r\nRF\t0100.00\t  025.0\r\n");
}

} // namespace
} // namespace zelmora
