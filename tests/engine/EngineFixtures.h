// Small builders for engine inputs, so a test states only the values that
// matter to it.
#pragma once

#include "engine/EngineState.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace zelmora::test {

struct ChannelValues {
    Channel channel;
    std::string amp;
    std::string sen;
    std::string dis = "0";
    std::string sig = "0";
    std::string rec = "0";
};

inline PeakSplInput makeInput(int speakers, const std::vector<ChannelValues>& values,
                              std::string lossPerDoubling = "6",
                              DistanceUnit unit = DistanceUnit::Feet) {
    PeakSplInput in;
    in.speakerCount = speakers;
    in.lossPerDoubling = std::move(lossPerDoubling);
    in.unit = unit;
    for (const ChannelValues& v : values) {
        ChannelTexts& t = in.channels[static_cast<std::size_t>(reportIndex(v.channel))];
        t[Family::sen] = v.sen;
        t[Family::dis] = v.dis;
        t[Family::amp] = v.amp;
        t[Family::sig] = v.sig;
        t[Family::rec] = v.rec;
    }
    return in;
}

// Runs a test binary's cases under the locale named by ZELMORA_TEST_LOCALE,
// when set, to show that no result depends on the process locale.
class ProcessLocale : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* name = std::getenv("ZELMORA_TEST_LOCALE")) {
            ASSERT_NE(std::setlocale(LC_ALL, name), nullptr)
                << "locale " << name << " is not installed (scripts/setup.sh generates it)";
            ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
        }
    }
};

} // namespace zelmora::test

namespace zelmora::test {
// Names a parameterised row after its `name` field.
inline constexpr auto rowName = [](const auto& row) { return std::string(row.param.name); };
} // namespace zelmora::test
