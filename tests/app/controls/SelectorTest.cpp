// The windows' selectors do not build their popup list to give it a font:
// the list still shows in the selector's own font, and a size hint taken
// before a font change still follows it.
#include "app/controls/Selector.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QAbstractItemView>

namespace zelmora::testing {
namespace {

QFont sizedFont(double points) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    return font;
}

TEST(SelectorList, AFontGivenBeforeTheListIsBuiltReachesItWhenItOpens) {
    QWidget window;
    auto* selector = new Selector(&window);
    selector->addItems({QStringLiteral("feet"), QStringLiteral("meters")});
    selector->setFont(sizedFont(17));
    EXPECT_EQ(selector->findChild<QAbstractItemView*>(), nullptr) << "built with the font";

    window.show();
    selector->showPopup();
    EXPECT_DOUBLE_EQ(selector->view()->font().pointSizeF(), 17);
    selector->hidePopup();

    // Once built, the list takes every later font at once, as it always did.
    selector->setFont(sizedFont(11));
    EXPECT_DOUBLE_EQ(selector->view()->font().pointSizeF(), 11);
}

TEST(SelectorList, ASizeHintTakenBeforeAFontChangeFollowsIt) {
    QWidget window;
    auto* selector = new Selector(&window);
    selector->addItems({QStringLiteral("feet"), QStringLiteral("meters")});
    selector->setFont(sizedFont(8));
    const QSize small = selector->sizeHint();
    selector->setFont(sizedFont(24));
    EXPECT_GT(selector->sizeHint().height(), small.height());
    EXPECT_GT(selector->sizeHint().width(), small.width());
}

using WindowSelectors = GuiTest;

TEST_F(WindowSelectors, OpenTheirListsInTheControlFont) {
    const double points = layer.controlFont().pointSizeF();
    for (QComboBox* selector : {Combo1(), Combo2(), Nearcmb(0)}) {
        SCOPED_TRACE(selector->objectName().toStdString());
        selector->showPopup();
        EXPECT_DOUBLE_EQ(selector->view()->font().pointSizeF(), points);
        EXPECT_EQ(selector->view()->font().family(), selector->font().family());
        selector->hidePopup();
    }
}

} // namespace
} // namespace zelmora::testing
