// Where the main window's controls land on the toolkit's frames: a control
// inside a frame stays clear of the frame's caption and border line.
#include "tests/app/fixtures/GuiFixture.h"

#include <QStyle>
#include <QStyleOptionGroupBox>

namespace zelmora::testing {
namespace {

using MainWindowLayout = GuiTest;

TEST_F(MainWindowLayout, SignalNoteLiesBelowItsFramesCaptionAndBorderAndShowsWhole) {
    auto* frame = controlOf<QGroupBox>(*window, "frameSignal");
    auto* note = controlOf<QLabel>(*window, "lblSignalNote");
    ASSERT_EQ(note->parentWidget(), frame);

    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, frame);
    const QRect border = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                        QStyle::SC_GroupBoxFrame, frame);
    EXPECT_GT(note->geometry().top(), caption.bottom());
    EXPECT_GT(note->geometry().top(), border.top());
    EXPECT_GE(note->geometry().top(), frame->contentsRect().top());

    // It keeps the design's left edge, width and bottom edge, and its text
    // still fits.
    EXPECT_EQ(note->geometry().left(), layer.toPixels(120));
    EXPECT_EQ(note->width(), layer.toPixels(3255));
    EXPECT_EQ(note->geometry().bottom() + 1, layer.toPixels(240) + layer.toPixels(615));
    EXPECT_LE(note->heightForWidth(note->width()), note->height());
}

} // namespace
} // namespace zelmora::testing
