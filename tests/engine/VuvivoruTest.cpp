#include "engine/Vuvivoru.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zelmora {
namespace {

using namespace Vuvivoru;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FormulaCase {
    friend void PrintTo(const FormulaCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    Numeric (*formula)(const std::vector<double>&);
    std::vector<double> args;
    double expected;
    double tolerance;
};

Numeric distanceLoss(const std::vector<double>& a) {
    return DistanceLoss(a[0], a[1], static_cast<int>(a[2]));
}
Numeric measuredLoss(const std::vector<double>& a) {
    return MeasuredDistanceLoss(a[0], a[1], a[2], static_cast<int>(a[3]));
}
Numeric powerFromDb(const std::vector<double>& a) {
    return PowerFromDb(a[0]);
}
Numeric dbFromRatio(const std::vector<double>& a) {
    return DbFromPowerRatio(a[0], a[1]);
}
Numeric sumLevels(const std::vector<double>& a) {
    const double levels[8] = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]};
    return SumLevels(levels, static_cast<int>(a[8]));
}

class FormulaValues : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(FormulaValues, GiveTheWorkedExampleValue) {
    const FormulaCase& c = GetParam();
    const Numeric result = c.formula(c.args);
    ASSERT_TRUE(result.ok());
    EXPECT_NEAR(result.value, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Vuvivoru, FormulaValues,
    ::testing::Values(
        FormulaCase{"DistanceTwoMetersIsNotSix", distanceLoss, {2, 6, 1}, 6.0206, 5e-5},
        FormulaCase{"DistanceTenFeet", distanceLoss, {10, 6, 0}, 9.6803, 5e-5},
        FormulaCase{"DistanceTenFeetHalfLaw", distanceLoss, {10, 3, 0}, 4.8401, 5e-5},
        FormulaCase{"DistanceZeroIgnoresZeroLaw", distanceLoss, {0, 0, 0}, 0, 0},
        FormulaCase{"DistanceOneMeter", distanceLoss, {1, 6, 1}, 0, 1e-12},
        FormulaCase{"DistanceOneMeterInFeet", distanceLoss, {3.2808399, 6, 0}, 0, 1e-12},
        FormulaCase{"DistanceBelowOneMeterIsAGain", distanceLoss, {0.5, 6, 1}, -6.0206, 5e-5},
        FormulaCase{"DistanceAnyNonZeroUnitIsMeters", distanceLoss, {2, 6, 7}, 6.0206, 5e-5},
        FormulaCase{"MeasuredOneFoot", measuredLoss, {1, 95, 80, 0}, 4.6803, 5e-5},
        FormulaCase{"MeasuredHalfMeter", measuredLoss, {0.5, 95, 80, 1}, 8.9794, 5e-5},
        FormulaCase{"PowerAtZeroDbIsOneWatt", powerFromDb, {0}, 1, 1e-12},
        FormulaCase{"PowerAtTwentyDb", powerFromDb, {20}, 100, 1e-10},
        FormulaCase{"PowerFarBelowUnderflowsToZero", powerFromDb, {-5000}, 0, 0},
        FormulaCase{"RatioZeroNumerator", dbFromRatio, {0, 5}, 0, 0},
        FormulaCase{"RatioZeroDenominator", dbFromRatio, {5, 0}, 0, 0},
        FormulaCase{"RatioTen", dbFromRatio, {100, 10}, 10, 1e-12},
        FormulaCase{
            "SumTwoEqualLevels", sumLevels, {100, 100, 0, 0, 0, 0, 0, 0, 2}, 103.0103, 5e-5},
        // With three speakers the third level summed is the eighth parameter (CF).
        FormulaCase{"SumThreeTakesCentreFront",
                    sumLevels,
                    {100, 100, 500, 500, 500, 500, 500, 100, 3},
                    104.7712,
                    5e-5},
        FormulaCase{"SumSixTakesCentreRear",
                    sumLevels,
                    {90, 90, 90, 90, 500, 500, 90, 90, 6},
                    97.7815,
                    5e-5},
        FormulaCase{"SumSevenSkipsCentreRear",
                    sumLevels,
                    {90, 90, 90, 90, 90, 90, 500, 90, 7},
                    98.4510,
                    5e-5},
        FormulaCase{"SumEightSpeakersIsZero", sumLevels, {100, 100, 0, 0, 0, 0, 0, 0, 8}, 0, 0},
        FormulaCase{"SumNoSpeakersIsZero", sumLevels, {100, 100, 0, 0, 0, 0, 0, 0, 0}, 0, 0}),
    test::rowName);

struct ErrorCase {
    friend void PrintTo(const ErrorCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    Numeric (*formula)(const std::vector<double>&);
    std::vector<double> args;
    NumericError expected;
};

class FormulaErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormulaErrors, FailInsteadOfGivingInfOrNan) {
    const ErrorCase& c = GetParam();
    const Numeric result = c.formula(c.args);
    EXPECT_EQ(result.error, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Vuvivoru, FormulaErrors,
    ::testing::Values(
        ErrorCase{"DistanceNegative", distanceLoss, {-1, 6, 0}, NumericError::LogarithmDomain},
        ErrorCase{"DistanceZeroLaw", distanceLoss, {5, 0, 0}, NumericError::DivisionByZero},
        ErrorCase{"DistanceInfinite", distanceLoss, {kInf, 6, 1}, NumericError::Overflow},
        ErrorCase{"DistanceNan", distanceLoss, {kNaN, 6, 1}, NumericError::LogarithmDomain},
        ErrorCase{"DistanceTinyLaw", distanceLoss, {5, 1e-320, 1}, NumericError::Overflow},
        ErrorCase{"MeasuredAtZero", measuredLoss, {0, 95, 80, 0}, NumericError::LogarithmDomain},
        ErrorCase{"MeasuredNegative", measuredLoss, {-1, 95, 80, 1}, NumericError::LogarithmDomain},
        ErrorCase{
            "MeasuredLevelsOverflow", measuredLoss, {1, 1e308, -1e308, 1}, NumericError::Overflow},
        ErrorCase{"PowerOverflow", powerFromDb, {3100}, NumericError::Overflow},
        ErrorCase{"RatioNegative", dbFromRatio, {-5, 1}, NumericError::LogarithmDomain},
        ErrorCase{"RatioOverflow", dbFromRatio, {1e308, 1e-308}, NumericError::Overflow},
        ErrorCase{"SumOverflowOfInactiveLevel",
                  sumLevels,
                  {100, 100, 0, 0, 0, 0, 4000, 0, 2},
                  NumericError::Overflow},
        ErrorCase{"SumUnderflowToZero",
                  sumLevels,
                  {-4000, -4000, 0, 0, 0, 0, 0, 0, 2},
                  NumericError::LogarithmDomain}),
    test::rowName);

TEST(RoundDown, TruncatesTowardZeroAtEveryMagnitude) {
    int failures = 0;
    const RoundDownSink sink = [&](std::string_view) { ++failures; };
    const struct {
        double in, out;
    } cases[] = {{12.7, 12},  {-2.7, -2},       {5, 5},         {0.4, 0},        {-0.4, 0},
                 {1.5e-5, 0}, {1.5e20, 1.5e20}, {-7.99999, -7}, {32767.5, 32767}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundDown(c.in, sink), c.out) << c.in;
    }
    EXPECT_EQ(failures, 0);
}

TEST(RoundDown, ReportsANonFiniteValueAndGivesZero) {
    std::vector<std::string> messages;
    const RoundDownSink sink = [&](std::string_view m) { messages.emplace_back(m); };
    EXPECT_EQ(RoundDown(kInf, sink), 0);
    EXPECT_EQ(RoundDown(kNaN, sink), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_FALSE(messages[0].empty());
    EXPECT_EQ(RoundDown(-kInf, RoundDownSink{}), 0) << "no sink: still no crash";
}

} // namespace
} // namespace zelmora
