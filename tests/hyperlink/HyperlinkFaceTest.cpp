/*
 * Checks the pointing-hand cursor pixel by pixel and the control's face as a widget. The cursor
 * test needs no control, while the face tests get a fresh one from their fixture and reach its
 * label by object name. A new control is in run-time mode, where show() leaves it hidden, so tests
 * that need it visible call setUserMode(false) first.
 */
#include "hyperlink/PointingHand.h"
#include "tests/hyperlink/HyperlinkTestSupport.h"

#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

namespace zelmora::hyperlink::testing {
namespace {

TEST(PointingHand, IsA32By32SixteenColourImageWithItsHotSpotAtTheFingertip) {
    const QImage image = PointingHand::image();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.colorCount(), 16);
    // Collects the palette indexes the pixels really use; a colour table of 16 entries alone would
    // not show that anything is drawn.
    QSet<int> used;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            used.insert(image.pixelIndex(x, y));
    }
    EXPECT_GT(used.size(), 2) << "outline, fill and transparency at least";
    EXPECT_EQ(qAlpha(image.pixel(PointingHand::kHotSpotX, PointingHand::kHotSpotY)), 255)
        << "the hot spot lies on the hand";
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);

    const QCursor cursor = PointingHand::cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(6, 2));
}

class Face : public ::testing::Test {
protected:
    ControlWithFakes fixture;
    QLabel* label() const { return fixture.control->findChild<QLabel*>(QStringLiteral("Label1")); }
};

TEST_F(Face, IsTheLabelAtTheTopLeftWithItsTwipSize) {
    ASSERT_NE(label(), nullptr);
    // 1320 x 1425 twips at 15 twips per pixel
    EXPECT_EQ(label()->geometry(), QRect(0, 0, 88, 95));
    EXPECT_FALSE(label()->text().isEmpty());
    EXPECT_FALSE(label()->accessibleName().isEmpty());
    EXPECT_TRUE(label()->font().underline());
    EXPECT_EQ(label()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(label()->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(Face, EveryResizeReturnsToTheLabelsSize) {
    EXPECT_EQ(fixture.control->Resize(QSize(300, 20)), QSize(88, 95));

    fixture.control->setUserMode(false);
    fixture.control->show();
    // Qt sends a resize event at once only to a visible widget, hence design mode and show()
    // before this line. Both directions are tried together: 10 is narrower than 88 and 400 is
    // taller than 95.
    fixture.control->resize(10, 400);
    EXPECT_EQ(fixture.control->size(), QSize(88, 95));
}

TEST_F(Face, ShowsAtDesignTimeOnlyAndNeverAtRunTime) {
    fixture.control->show();
    EXPECT_FALSE(fixture.control->isVisible()) << "run time is the default";

    fixture.control->setUserMode(false);
    fixture.control->show();
    EXPECT_TRUE(fixture.control->isVisible());
    EXPECT_TRUE(label()->isVisible());

    // Switching the mode must itself hide a control that is already on screen, as nothing here
    // calls hide().
    fixture.control->setUserMode(true);
    EXPECT_FALSE(fixture.control->isVisible());
}

} // namespace
} // namespace zelmora::hyperlink::testing
