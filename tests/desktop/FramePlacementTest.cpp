// Where a frame goes: kept within the screen's available area, centred in
// it, and, saved in an earlier run, brought onto the screens there are now.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "desktop/FramePlacement.h"

namespace zelmora::testing {
namespace {

struct KeptWithinCase {
    const char* name;
    QPoint wanted;
    QSize frame;
    QPoint kept;
};
void PrintTo(const KeptWithinCase& c, std::ostream* out) {
    *out << c.name;
}

// The area of a 1280 x 1024 screen below a 24-pixel panel.
const QRect kAvailable(0, 24, 1280, 1000);

const KeptWithinCase kKeptWithin[] = {
    {"InsideStays", {100, 200}, {900, 640}, {100, 200}},
    {"TouchingTheCornerStays", {380, 384}, {900, 640}, {380, 384}},
    {"PastTheBottomMovesUp", {100, 700}, {900, 640}, {100, 384}},
    {"PastTheRightMovesLeft", {600, 100}, {900, 640}, {380, 100}},
    {"UnderThePanelMovesDown", {-50, 0}, {900, 640}, {0, 24}},
    {"TallerThanTheAreaKeepsItsTitleBarOnIt", {10, 500}, {400, 1100}, {10, 24}},
};

class KeptWithin : public ::testing::TestWithParam<KeptWithinCase> {};

TEST_P(KeptWithin, MovesTheFrameOnlyAsFarAsNeeded) {
    EXPECT_EQ(desktop::keptWithin(kAvailable, GetParam().frame, GetParam().wanted),
              GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Frames, KeptWithin, ::testing::ValuesIn(kKeptWithin),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CentredIn, PutsTheFramesCentreOnTheAreasCentre) {
    const QSize frame(741, 529);
    const QRect centred(desktop::centredIn(kAvailable, frame), frame);
    EXPECT_LE((centred.center() - kAvailable.center()).manhattanLength(), 1);
}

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
    const QRect fitted = desktop::fittedOnScreens(c.saved, c.screens, c.primary);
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
    const QRect fitted = desktop::fittedOnScreens(saved, {kLaptop, kMonitor}, 0);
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
