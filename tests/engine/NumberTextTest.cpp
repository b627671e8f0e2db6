#include "engine/NumberText.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace zelmora {
namespace {

const auto* const kLocaleEnvironment = ::testing::AddGlobalTestEnvironment(new test::ProcessLocale);

struct ParseCase {
    friend void PrintTo(const ParseCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* text;
    char mark;
    double expected;
};

class ParseNumberAccepts : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberAccepts, ReadsTheValue) {
    const auto& c = GetParam();
    const auto value = parseNumber(c.text, c.mark);
    ASSERT_TRUE(value.has_value()) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(*value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ParseNumber, ParseNumberAccepts,
    ::testing::Values(
        ParseCase{"Whole", "100", '.', 100}, ParseCase{"Zero", "0", '.', 0},
        ParseCase{"Decimal", "12.5", '.', 12.5}, ParseCase{"DecimalComma", "12,5", ',', 12.5},
        ParseCase{"Negative", "-3", '.', -3}, ParseCase{"PlusSign", "+4.25", '.', 4.25},
        ParseCase{"BlanksAround", "  89 ", '.', 89}, ParseCase{"TabsAround", "\t89\t", '.', 89},
        ParseCase{"LeadingMark", ".5", '.', 0.5}, ParseCase{"TrailingMark", "5.", '.', 5},
        ParseCase{"LeadingZeros", "007", '.', 7}, ParseCase{"Exponent", "1.5E-05", '.', 1.5e-5},
        ParseCase{"ExponentCommaMantissa", "1,5e3", ',', 1500},
        ParseCase{"ExponentPlus", "2e+2", '.', 200}, ParseCase{"UnderflowIsZero", "1e-400", '.', 0},
        ParseCase{"LargestFinite", "1.7976931348623157e308", '.', 1.7976931348623157e308}),
    test::rowName);

struct RefuseCase {
    friend void PrintTo(const RefuseCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* text;
    char mark;
};

class ParseNumberRefuses : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(ParseNumberRefuses, GivesNoValue) {
    const auto& c = GetParam();
    EXPECT_FALSE(parseNumber(c.text, c.mark).has_value()) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    ParseNumber, ParseNumberRefuses,
    ::testing::Values(
        RefuseCase{"Empty", "", '.'}, RefuseCase{"BlankOnly", "   ", '.'},
        RefuseCase{"Letters", "abc", '.'}, RefuseCase{"TrailingLetters", "12dB", '.'},
        RefuseCase{"Nan", "nan", '.'}, RefuseCase{"NanUpper", "NaN", '.'},
        RefuseCase{"Inf", "inf", '.'}, RefuseCase{"Infinity", "-Infinity", '.'},
        RefuseCase{"Hex", "0x1A", '.'}, RefuseCase{"HexFloat", "0x1p3", '.'},
        RefuseCase{"TwoMarks", "1.2.3", '.'}, RefuseCase{"PointUnderDecimalComma", "12.5", ','},
        RefuseCase{"ThousandsSeparator", "1,000.5", '.'},
        RefuseCase{"ThousandsPointUnderComma", "1.000,5", ','}, RefuseCase{"MarkOnly", ".", '.'},
        RefuseCase{"SignOnly", "-", '.'}, RefuseCase{"TwoSigns", "--5", '.'},
        RefuseCase{"InnerBlank", "1 000", '.'}, RefuseCase{"ExponentWithoutDigits", "1e", '.'},
        RefuseCase{"ExponentOnly", "e5", '.'}, RefuseCase{"OverflowToInfinity", "1e309", '.'},
        RefuseCase{"NegativeOverflow", "-2e308", '.'}),
    test::rowName);

struct PatternCase {
    friend void PrintTo(const PatternCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    double value;
    NumberPattern pattern;
    const char* expected;
};

class NumberPatternWrites : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NumberPatternWrites, TheExpectedText) {
    const auto& c = GetParam();
    EXPECT_EQ(formatPattern(c.value, c.pattern), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    NumberPattern, NumberPatternWrites,
    ::testing::Values(
        PatternCase{"TotalWatts", 12.34, kTotalWattsPattern, "00012.3"},
        PatternCase{"TotalWattsWiderThanPattern", 123456.78, kTotalWattsPattern, "123456.8"},
        PatternCase{"PowerShare", 50, kPowerSharePattern, "050.00"},
        PatternCase{"PowerShareWide", 1234.5, kPowerSharePattern, "1234.50"},
        PatternCase{"Spl", 105.26, kSplPattern, "105.3"},
        PatternCase{"SplNegative", -3.2, kSplPattern, "-003.2"},
        PatternCase{"ChannelWatts", 50, kChannelWattsPattern, "0050.00"},
        PatternCase{"ChannelShareKeepsBlanks", 50, kChannelSharePattern, "  050.0"},
        PatternCase{"HalfAwayFromZero", 101.25, kSplPattern, "101.3"},
        PatternCase{"HalfAwayFromZeroNegative", -101.25, kSplPattern, "-101.3"},
        // 0.15 is stored just below 0.15; read at 15 digits it is a tie.
        PatternCase{"BinaryTieRoundsAsItReads", 0.15, kSplPattern, "000.2"},
        PatternCase{"BinaryTieTwoDecimals", 1.005, kPowerSharePattern, "001.01"},
        PatternCase{"BinaryTieNegative", -0.15, kSplPattern, "-000.2"},
        PatternCase{"JustBelowTieRoundsDown", 0.1499999, kSplPattern, "000.1"},
        PatternCase{"CarryIntoNewDigit", 99999.96, kTotalWattsPattern, "100000.0"},
        PatternCase{"Zero", 0, kSplPattern, "000.0"},
        PatternCase{"NegativeZero", -0.0, kSplPattern, "000.0"},
        PatternCase{"NegativeRoundingToZeroKeepsItsSign", -0.04, kSplPattern, "-000.0"},
        PatternCase{"NegativeTieRoundingToZero", -0.0001, kPowerSharePattern, "-000.00"},
        PatternCase{"Tiny", 1e-300, kChannelWattsPattern, "0000.00"},
        PatternCase{"BeyondExactIntegers", 1.5e17, kTotalWattsPattern, "150000000000000000.0"},
        PatternCase{"Huge", 1e22, kSplPattern, "10000000000000000000000.0"}),
    test::rowName);

TEST(RoundedUnitsHalfEven, RoundsTheFifteenDigitReadingTiesToEven) {
    EXPECT_EQ(roundedUnitsHalfEven(12.345, 2), 1234);             // stored below the tie
    EXPECT_EQ(roundedUnitsHalfEven(12.345000000000004, 2), 1234); // stored above it
    EXPECT_EQ(roundedUnitsHalfEven(12.355, 2), 1236);
    EXPECT_EQ(roundedUnitsHalfEven(0.125, 2), 12);
    EXPECT_EQ(roundedUnitsHalfEven(-0.125, 2), -12);
    EXPECT_EQ(roundedUnitsHalfEven(99.996, 2), 10000);
    EXPECT_EQ(roundedUnitsHalfEven(1e13, 2), 1e15);
}

} // namespace
} // namespace zelmora
