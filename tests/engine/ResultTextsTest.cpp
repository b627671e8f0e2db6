#include "engine/ResultTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelmora {
namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (const char ch : line) {
        if (ch == '\t') {
            out.emplace_back();
        } else {
            out.back().push_back(ch);
        }
    }
    return out;
}

TEST(ResultTexts, HeaderIsTwoTabSeparatedLines) {
    EXPECT_EQ(
        headerText(),
        " Total \tTotal \tAll   \tLeft  \tRight \tCenter\tLeft\tRight\tLeft\tRight\tCenter\r\n"
        " Watts \tPwr % \tSpkrs\tFront \tFront \tFront\tSurr.\tSurr.\tRear\tRear\tRear");
}

TEST(ResultTexts, StartupDetailsListTheTwoStartupChannels) {
    EXPECT_EQ(startupDetailsText(), "Channel\tWatts\tPwr % \r\n\r\nLF\r\nRF\r\n");
}

TEST(ResultTexts, LineMarksInactiveAndClippedChannels) {
    LineValues v;
    v.totalWatts = 123456.78;
    v.powerSharePercent = 1234.5;
    v.allSpeakersSplDb = -3.2;
    for (const Channel c : {Channel::LF, Channel::RF, Channel::LS, Channel::RS}) {
        v.active[reportIndex(c)] = true;
    }
    v.channelSplDb[reportIndex(Channel::LF)] = 101.25;
    v.clipped[reportIndex(Channel::RF)] = true;
    v.channelSplDb[reportIndex(Channel::LS)] = 99.04;
    v.channelSplDb[reportIndex(Channel::RS)] = 9.96;
    // An inactive channel's level is never shown, whatever it is.
    v.channelSplDb[reportIndex(Channel::CF)] = 77;

    const std::string text = lineText(v);
    EXPECT_EQ(
        text,
        "123456.8\t1234.50\t-003.2\t101.3\tCLIPPED\t  --  \t099.0\t010.0\t  --  \t  --  \t  --  ");
    EXPECT_EQ(fields(text).size(), 11u);
}

TEST(ResultTexts, DetailsFollowTheSpeakerCountAsItIsNow) {
    PowerTable table;
    std::array<ChannelRecord, kChannelCount> records{};
    records[reportIndex(Channel::LF)].amp = 100;
    records[reportIndex(Channel::RF)].amp = 100;
    table.at(7, Channel::LF) = 50;
    table.at(7, Channel::RF) = 12.345;

    EXPECT_EQ(detailsText(table, records, 7, 2),
              "Channel\tWatts\tPwr % \r\n\r\nLF\t0050.00\t  050.0\r\nRF\t0012.35\t  012.3\r\n");

    // Seven speakers now, ratings of the last run: the new channels have no
    // rating, so no share, and the pane still lines up.
    EXPECT_EQ(detailsText(table, records, 7, 7),
              "Channel\tWatts\tPwr % \r\n\r\n"
              "LF\t0050.00\t  050.0\r\nRF\t0012.35\t  012.3\r\n"
              "CF\t0000.00\t  ---.-\r\nLS\t0000.00\t  ---.-\r\nRS\t0000.00\t  ---.-\r\n"
              "LR\t0000.00\t  ---.-\r\nRR\t0000.00\t  ---.-\r\n");
}

TEST(ResultTexts, DetailsShareThatOverflowsGetsThePlaceholder) {
    PowerTable table;
    std::array<ChannelRecord, kChannelCount> records{};
    records[reportIndex(Channel::LF)].amp = 1e-300;
    table.at(0, Channel::LF) = 1e300;
    const std::string text = detailsText(table, records, 0, 1);
    EXPECT_NE(text.find("\t  ---.-\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

} // namespace
} // namespace zelmora
