// Where a frame saved in an earlier run goes on the screens there are now.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/FramePlacement.h"

namespace zelmora::testing {
namespace {

struct FitCase {
    const char* name;
    QRect saved;
    QList<QRect> screens; // available areas
    qsizetype primary;
    QRect expected;
};

class FittedOnScreens : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedOnScreens, KeepsOrMovesTheFrame) {
    const FitCase& c = GetParam();
    const QRect fitted = platform::fittedOnScreens(c.saved, c.screens, c.primary);
    EXPECT_EQ(fitted, c.expected) << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x"
                                  << fitted.height();
}

// A laptop's screen less its top panel beside a larger monitor to its right.
const QRect kLaptop(0, 28, 1366, 740);
const QRect kMonitor(1366, 0, 1920, 1080);

INSTANTIATE_TEST_SUITE_P(
    Frames, FittedOnScreens,
    ::testing::Values(
        FitCase{
            "WhollyOnTheOnlyScreenStays", {100, 100, 900, 640}, {kLaptop}, 0, {100, 100, 900, 640}},
        FitCase{"WhollyOnTheSecondScreenStays",
                {2000, 200, 900, 640},
                {kLaptop, kMonitor},
                0,
                {2000, 200, 900, 640}},
        FitCase{"UnderThePanelMovesDown", {100, 0, 900, 640}, {kLaptop}, 0, {100, 28, 900, 640}},
        FitCase{
            "PastTheRightEdgeMovesLeft", {1000, 100, 900, 640}, {kLaptop}, 0, {466, 100, 900, 640}},
        FitCase{"AcrossTwoScreensGoesToTheOneItMostlyCovers",
                {1200, 100, 900, 640},
                {kLaptop, kMonitor},
                0,
                {1366, 100, 900, 640}},
        FitCase{"OnAScreenSinceUnpluggedGoesToThePrimary",
                {4000, 100, 900, 640},
                {kMonitor, kLaptop},
                1,
                {466, 100, 900, 640}},
        FitCase{
            "TooLargeIsMadeSmallerToFit", {-50, 0, 1500, 900}, {kLaptop}, 0, {0, 28, 1366, 740}},
        FitCase{"NoScreensLeavesItAlone", {10, 10, 900, 640}, {}, 0, {10, 10, 900, 640}}),
    [](const auto& row) { return std::string(row.param.name); });

// Frames read from a damaged settings file. They are made from their
// corners, which is what a rectangle holds: their width and height would
// overflow int.
struct DamagedFitCase {
    const char* name;
    QPoint topLeft;
    QPoint bottomRight;
};

class FittedOnScreensDamaged : public ::testing::TestWithParam<DamagedFitCase> {};

TEST_P(FittedOnScreensDamaged, LandsWhollyOnAScreen) {
    const QRect saved(GetParam().topLeft, GetParam().bottomRight);
    const QRect fitted = platform::fittedOnScreens(saved, {kLaptop, kMonitor}, 0);
    EXPECT_TRUE(fitted.isValid());
    EXPECT_TRUE(kLaptop.contains(fitted) || kMonitor.contains(fitted))
        << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x" << fitted.height();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FittedOnScreensDamaged,
    ::testing::Values(DamagedFitCase{"WiderThanInt", {INT_MIN, 100}, {INT_MAX, 700}},
                      DamagedFitCase{"TallerThanInt", {100, INT_MIN}, {900, INT_MAX}},
                      DamagedFitCase{"AtIntMax", {INT_MAX - 10, INT_MAX - 10}, {INT_MAX, INT_MAX}},
                      DamagedFitCase{
                          "AtIntMin", {INT_MIN, INT_MIN}, {INT_MIN + 900, INT_MIN + 640}},
                      DamagedFitCase{"RightOfItsLeft", {500, 100}, {-500, 700}},
                      DamagedFitCase{"BelowItsBottom", {100, 700}, {900, -700}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
