#include "engine/ChannelSet.h"

#include <gtest/gtest.h>

#include <string>

namespace zelmora {
namespace {

std::string activeCodes(int n) {
    std::string codes;
    for (const Channel c : kReportOrder) {
        if (isActive(c, n)) {
            codes += std::string(codes.empty() ? "" : " ") + std::string(channelCode(c));
        }
    }
    return codes;
}

TEST(ChannelSet, ActiveChannelsPerSpeakerCount) {
    EXPECT_EQ(activeCodes(1), "LF");
    EXPECT_EQ(activeCodes(2), "LF RF");
    EXPECT_EQ(activeCodes(3), "LF RF CF");
    EXPECT_EQ(activeCodes(4), "LF RF LS RS");
    EXPECT_EQ(activeCodes(5), "LF RF CF LS RS");
    EXPECT_EQ(activeCodes(6), "LF RF CF LS RS CR");
    EXPECT_EQ(activeCodes(7), "LF RF CF LS RS LR RR");
}

TEST(ChannelSet, CountsOutsideOneToSevenHaveNoActiveChannel) {
    for (const int n : {-1, 0, 8, 32767}) {
        EXPECT_EQ(activeCodes(n), "") << "n = " << n;
    }
}

TEST(ChannelSet, TheThreeOrders) {
    auto codes = [](const auto& order) {
        std::string s;
        for (const Channel c : order) {
            s += channelCode(c);
        }
        return s;
    };
    EXPECT_EQ(codes(kReportOrder), "LFRFCFLSRSLRRRCR");
    EXPECT_EQ(codes(kEntryOrder), "LFRFCFLSRSCRLRRR");
    EXPECT_EQ(codes(kSummingOrder), "LFRFLSRSLRRRCRCF");
    EXPECT_EQ(entryIndex(Channel::CR), 5);
    EXPECT_EQ(entryIndex(Channel::RR), 7);
}

} // namespace
} // namespace zelmora
