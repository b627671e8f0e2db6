#include "hyperlink/TwipsToPixels.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace zelmora::hyperlink::testing {
namespace {

struct PixelCase {
    const char* name;
    float twips;
    float twipsPerPixel;
    int pixels;
    PixelError error;
};

void PrintTo(const PixelCase& row, std::ostream* out) {
    *out << row.name;
}

class TwipsToPixelsCases : public ::testing::TestWithParam<PixelCase> {};

TEST_P(TwipsToPixelsCases, RoundEachHalfToEvenThenTruncate) {
    const PixelCase& row = GetParam();
    const Pixels result = twipsToPixels(row.twips, row.twipsPerPixel);
    EXPECT_EQ(result.error, row.error);
    // When an error is expected, the value is not checked; the 0 in those rows is only a filler.
    if (row.error == PixelError::None) {
        EXPECT_EQ(result.value, row.pixels);
    }
}

// 29.5 rounds to 30, and 30 / 15 is 2, while 29 / 15 drops to 1. A scale of 14.5 becomes 14, so 44
// gives 3; rounded up to 15 it would give 2. 2147483520 is the largest float below 2^31, and
// -2147483648 / -1 would be one more than an int32 can hold.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, TwipsToPixelsCases,
    ::testing::Values(
        PixelCase{"WholeTwips", 300.0f, 15.0f, 20, PixelError::None},
        PixelCase{"TieRoundsDownToEven", 14.5f, 15.0f, 0, PixelError::None},
        PixelCase{"TieRoundsUpToEven", 29.5f, 15.0f, 2, PixelError::None},
        PixelCase{"DivisionTruncates", 29.0f, 15.0f, 1, PixelError::None},
        PixelCase{"NegativeTruncatesTowardsZero", -22.0f, 15.0f, -1, PixelError::None},
        PixelCase{"TwipsPerPixelTieRoundsToEven", 44.0f, 14.5f, 3, PixelError::None},
        PixelCase{"LargestCoordinate", 2147483520.0f, 1.0f, 2147483520, PixelError::None},
        PixelCase{"BeyondInt32", 3.0e9f, 15.0f, 0, PixelError::Overflow},
        PixelCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 15.0f, 0,
                  PixelError::Overflow},
        PixelCase{"Infinite", -std::numeric_limits<float>::infinity(), 15.0f, 0,
                  PixelError::Overflow},
        PixelCase{"UnderHalfATwipPerPixel", 100.0f, 0.4f, 0, PixelError::DivisionByZero},
        PixelCase{"LowestDividedByMinusOne", -2147483648.0f, -1.0f, 0, PixelError::Overflow}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace zelmora::hyperlink::testing
