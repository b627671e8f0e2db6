// How a SETUP.json document becomes the window's field texts.
#include "setup/SetupReader.h"
#include "setup/SetupInput.h"

#include <gtest/gtest.h>

namespace zelmora::setup {
namespace {

PeakSplInput read(const std::string& json) {
    auto result = readSetupDocument(json);
    if (auto* e = std::get_if<SetupError>(&result)) {
        ADD_FAILURE() << e->message;
        return {};
    }
    return peakSplInput(std::get<SetupDocument>(result));
}

TEST(SetupFile, DefaultsAreTheWindowsStartupValues) {
    const PeakSplInput in = read("{}");
    EXPECT_EQ(in.speakerCount, 2);
    EXPECT_EQ(in.unit, DistanceUnit::Feet);
    EXPECT_EQ(in.lossPerDoubling, "6");
    EXPECT_FALSE(in.advanced);
    for (const ChannelTexts& t : in.channels) {
        EXPECT_EQ(t.amp, "0");
        EXPECT_EQ(t.rec, "0");
    }
}

TEST(SetupFile, TextsStayAsTypedAndNumbersUseThePoint) {
    const PeakSplInput in = read(
        R"({"speakers":1,"unit":"meters","lossPerDoubling":4.5,
            "channels":{"LF":{"amp":"  100 ","sen":89.25,"dis":3,"sig":"abc"}}})");
    const ChannelTexts& lf = in.channels[reportIndex(Channel::LF)];
    EXPECT_EQ(lf.amp, "  100 ");
    EXPECT_EQ(lf.sen, "89.25");
    EXPECT_EQ(lf.dis, "3");
    EXPECT_EQ(lf.sig, "abc");
    EXPECT_EQ(in.lossPerDoubling, "4.5");
    EXPECT_EQ(in.unit, DistanceUnit::Meters);
}

TEST(SetupFile, AdvancedRowsGoToTheirEntryOrderRowAndFollowTheUnit) {
    const PeakSplInput in = read(
        R"({"speakers":6,"unit":"meters","advanced":{"enabled":true,
            "channels":{"CR":{"near":70,"nearSpl":"95","spotSpl":"80"}}}})");
    EXPECT_TRUE(in.advanced);
    EXPECT_EQ(in.measurementUnit, DistanceUnit::Meters);
    const MeasurementRow& cr = in.rows[5];
    EXPECT_EQ(cr.nearIndex, 70);
    EXPECT_EQ(cr.nearSpl, "95");
    EXPECT_EQ(cr.spotSpl, "80");
}

TEST(SetupFile, ZeroInAnySpellingIsAllowedOnAnInactiveChannel) {
    const PeakSplInput in =
        read(R"({"speakers":2,"channels":{"CR":{"amp":"0.0","sen":0,"dis":" 0 "}}})");
    EXPECT_EQ(in.channels[reportIndex(Channel::CR)].amp, "0.0");
}

std::string refusal(const std::string& json) {
    auto result = readSetupDocument(json);
    if (auto* e = std::get_if<SetupError>(&result)) {
        return e->message;
    }
    ADD_FAILURE() << "the setup was accepted";
    return {};
}

// The parser refuses nesting past 100 levels before the document holds it;
// up to that the setup's own checks speak, quoting only the value's start.
TEST(SetupFile, NestingIsRefusedPastAHundredLevels) {
    const auto nested = [](int arrays) {
        return R"({"speakers":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
    };
    EXPECT_EQ(refusal(nested(99)),
              "speakers must be a whole number from 1 to 7, not " + std::string(40, '[') + "…");
    EXPECT_EQ(refusal(nested(100)), "the setup nests more than 100 levels deep");
    EXPECT_EQ(refusal(std::string(101, '[') + std::string(101, ']')),
              "the setup nests more than 100 levels deep");
}

} // namespace
} // namespace zelmora::setup
