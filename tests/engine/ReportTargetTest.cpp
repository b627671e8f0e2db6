// Reading the report's target level and safety margin as typed: the range
// ends are accepted, and a refusal quotes the text and names the range.
#include "engine/ReportTarget.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

namespace zelmora {
namespace {

struct Accepted {
    friend void PrintTo(const Accepted& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* target;
    const char* margin;
    char decimalMark;
    double targetDb;
    double marginDb;
    double requiredDb; // target + margin
};

class ReportTargetReads : public ::testing::TestWithParam<Accepted> {};

TEST_P(ReportTargetReads, BothValues) {
    const Accepted& c = GetParam();
    const auto read = readReportTarget(c.target, c.margin, c.decimalMark);
    ASSERT_TRUE(std::holds_alternative<ReportTarget>(read)) << std::get<std::string>(read);
    const ReportTarget& t = std::get<ReportTarget>(read);
    EXPECT_EQ(t.targetDb, c.targetDb);
    EXPECT_EQ(t.safetyMarginDb, c.marginDb);
    EXPECT_EQ(t.requiredDb(), c.requiredDb);
    EXPECT_EQ(checkReportTarget(t), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    ReportTarget, ReportTargetReads,
    ::testing::Values(Accepted{"Defaults", "105", "3", '.', 105, 3, 108},
                      Accepted{"LowestEnds", "0", "0", '.', 0, 0, 0},
                      Accepted{"HighestEnds", "150", "20", '.', 150, 20, 170},
                      Accepted{"DecimalComma", "98,5", "2,5", ',', 98.5, 2.5, 101},
                      Accepted{"BlanksAndExponent", " 1.05e2 ", "3", '.', 105, 3, 108}),
    test::rowName);

struct Refused {
    friend void PrintTo(const Refused& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* target;
    const char* margin;
    const char* message;
};

class ReportTargetRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ReportTargetRefuses, QuotingTheTextAndNamingTheRange) {
    const Refused& c = GetParam();
    const auto read = readReportTarget(c.target, c.margin, '.');
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    ReportTarget, ReportTargetRefuses,
    ::testing::Values(Refused{"TargetNotANumber", "abc", "3",
                              "The target level must be a number from 0 to 150 dB, not 'abc'."},
                      Refused{"TargetEmpty", "", "3",
                              "The target level must be a number from 0 to 150 dB, not ''."},
                      Refused{"TargetJustAbove", "150.01", "3",
                              "The target level must be a number from 0 to 150 dB, not '150.01'."},
                      Refused{"TargetBelowZero", "-1", "3",
                              "The target level must be a number from 0 to 150 dB, not '-1'."},
                      Refused{"TargetWithTheOtherDecimalMark", "105,5", "3",
                              "The target level must be a number from 0 to 150 dB, not '105,5'."},
                      Refused{"TargetNanSpelled", "nan", "3",
                              "The target level must be a number from 0 to 150 dB, not 'nan'."},
                      Refused{"MarginNotANumber", "105", "x",
                              "The safety margin must be a number from 0 to 20 dB, not 'x'."},
                      Refused{"MarginJustAbove", "105", "20.001",
                              "The safety margin must be a number from 0 to 20 dB, not '20.001'."},
                      Refused{"MarginBelowZero", "105", "-0.5",
                              "The safety margin must be a number from 0 to 20 dB, not '-0.5'."},
                      Refused{"MarginOverflowing", "105", "1e999",
                              "The safety margin must be a number from 0 to 20 dB, not '1e999'."},
                      // The target is checked first; its message is the one shown.
                      Refused{"BothWrong", "200", "30",
                              "The target level must be a number from 0 to 150 dB, not '200'."}),
    test::rowName);

} // namespace
} // namespace zelmora
