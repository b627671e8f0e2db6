// Where windows land: a frame is kept within the screen's available area,
// and the advanced window opened near the edge of the screen stays whole on
// it. The first placements under a real window manager are in tests/wm.
#include "GuiFixture.h"

#include "platform/FramePlacement.h"

#include <QScreen>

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
    EXPECT_EQ(platform::keptWithin(kAvailable, GetParam().frame, GetParam().wanted),
              GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Frames, KeptWithin, ::testing::ValuesIn(kKeptWithin),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CentredIn, PutsTheFramesCentreOnTheAreasCentre) {
    const QSize frame(741, 529);
    const QRect centred(platform::centredIn(kAvailable, frame), frame);
    EXPECT_LE((centred.center() - kAvailable.center()).manhattanLength(), 1);
}

using AdvancedPlacement = GuiTest;

TEST_F(AdvancedPlacement, OpenedNearTheScreensEdgeStaysWholeOnTheScreen) {
    const QRect available = window->screen()->availableGeometry();
    window->move(available.bottomRight() - QPoint(window->width() / 2, window->height() / 2));
    openAdvanced();
    EXPECT_TRUE(available.contains(advanced().frameGeometry()))
        << advanced().frameGeometry().x() << "," << advanced().frameGeometry().y();
}

} // namespace
} // namespace zelmora::testing
