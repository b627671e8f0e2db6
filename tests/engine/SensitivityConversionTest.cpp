// The 2.83 V to 1 W sensitivity conversion:
//   sens(1 W) = sens(2.83 V) - 10 log10(8 / impedance)
// and the impedances and sensitivities it refuses.
#include "engine/SensitivityConversion.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace zelmora {
namespace {

struct Conversion {
    friend void PrintTo(const Conversion& row, std::ostream* os) { *os << row.name; }
    const char* name;
    double sensitivity2830mVDb;
    double impedanceOhms;
    double sensitivity1WDb;
};

class SensitivityConverts : public ::testing::TestWithParam<Conversion> {};

TEST_P(SensitivityConverts, ByThePowerRatioTo8Ohms) {
    const Conversion& c = GetParam();
    const SensitivityConversion result = sensitivityAt1Watt(c.sensitivity2830mVDb, c.impedanceOhms);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_NEAR(*result.sensitivity1W1mDb, c.sensitivity1WDb, 1e-9);
    EXPECT_EQ(result.error, "");
}

INSTANTIATE_TEST_SUITE_P(
    SensitivityConversion, SensitivityConverts,
    ::testing::Values(
        // 2.83 V into 8 ohms is 1 W: 10 log10(8 / 8) = 0.
        Conversion{"EightOhmsUnchanged", 88, 8, 88},
        // 2.83 V into 4 ohms is 2 W: 88 - 10 log10(2) = 88 - 3.0103 = 84.9897.
        Conversion{"FourOhmsLoses3Db", 88, 4, 84.9897000434},
        // 16 ohms draw half a watt: 88 - 10 log10(0.5) = 88 + 3.0103 = 91.0103.
        Conversion{"SixteenOhmsGains3Db", 88, 16, 91.0102999566},
        // 90 - 10 log10(8 / 6) = 90 - 1.2494 = 88.7506.
        Conversion{"SixOhms", 90, 6, 88.7506126339},
        // 85 - 10 log10(8 / 2) = 85 - 6.0206 = 78.9794.
        Conversion{"TwoOhms", 85, 2, 78.9794000867},
        // 87 - 10 log10(8 / 3.2) = 87 - 10 log10(2.5) = 87 - 3.9794 = 83.0206.
        Conversion{"FractionalOhms", 87, 3.2, 83.0205999133},
        // A negative sensitivity is a number like any other: -10 - 3.0103.
        Conversion{"NegativeSensitivity", -10, 4, -13.0102999566}),
    test::rowName);

struct Refusal {
    friend void PrintTo(const Refusal& row, std::ostream* os) { *os << row.name; }
    const char* name;
    double sensitivity2830mVDb;
    double impedanceOhms;
    const char* message;
};

class SensitivityRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(SensitivityRefuses, WithAMessageNamingTheValue) {
    const Refusal& c = GetParam();
    const SensitivityConversion result = sensitivityAt1Watt(c.sensitivity2830mVDb, c.impedanceOhms);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.sensitivity1W1mDb.has_value());
    EXPECT_EQ(result.error, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    SensitivityConversion, SensitivityRefuses,
    ::testing::Values(Refusal{"ImpedanceZero", 88, 0,
                              "The nominal impedance must be a number above 0 ohms, not 0."},
                      Refusal{"ImpedanceNegative", 88, -4,
                              "The nominal impedance must be a number above 0 ohms, not -4."},
                      Refusal{"ImpedanceNotANumber", 88, std::nan(""),
                              "The nominal impedance must be a number above 0 ohms, not nan."},
                      Refusal{"ImpedanceInfinite", 88, HUGE_VAL,
                              "The nominal impedance must be a number above 0 ohms, not inf."},
                      // 8 / 1e-320 overflows: log10 of it is infinite.
                      Refusal{"ImpedanceTooSmall", 88, 1e-320,
                              "The nominal impedance 1e-320 ohms is too small to convert."},
                      Refusal{"SensitivityNotANumber", std::nan(""), 8,
                              "The 2.83 V sensitivity must be a number, not nan."},
                      Refusal{"SensitivityInfinite", -HUGE_VAL, 8,
                              "The 2.83 V sensitivity must be a number, not -inf."}),
    test::rowName);

} // namespace
} // namespace zelmora
