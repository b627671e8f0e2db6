// Where windows land: the advanced window opened near the edge of the
// screen stays whole on it. How a frame is kept within the screen's
// available area is in tests/desktop; the first placements under a real
// window manager are in tests/wm.
#include "tests/app/fixtures/GuiFixture.h"

#include <QScreen>

namespace zelmora::testing {
namespace {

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
