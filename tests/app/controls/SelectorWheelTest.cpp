// The mouse wheel over a selector of either window: it changes the choice
// only while the selector has the focus, and it never takes the focus.
#include "tests/app/fixtures/GuiFixture.h"

#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <functional>

namespace zelmora::testing {
namespace {

// One notch towards the user (the next item), as the window system delivers
// it: spontaneous, so Qt applies the focus policy and passes an ignored
// event on to the parent.
void wheelDownOver(QWidget& control) {
    const QPointF at = QRectF(control.rect()).center();
    QWheelEvent notch(at, QPointF(control.mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&notch);
    QApplication::sendEvent(&control, &notch);
}

struct SelectorCase {
    const char* name;
    bool inAdvanced;
    std::function<QComboBox*(GuiTest&)> selector;
};
void PrintTo(const SelectorCase& c, std::ostream* out) {
    *out << c.name;
}

const SelectorCase kSelectors[] = {
    {"NumberOfSpeakers", false, [](GuiTest& t) { return t.Combo2(); }},
    {"Units", false, [](GuiTest& t) { return t.Combo1(); }},
    {"ListeningUnits", true, [](GuiTest& t) { return t.unitcmb(0); }},
    {"NearFieldUnits", true, [](GuiTest& t) { return t.unitcmb(1); }},
    {"NearFieldDistanceLF", true, [](GuiTest& t) { return t.Nearcmb(0); }},
    {"NearFieldDistanceRF", true, [](GuiTest& t) { return t.Nearcmb(1); }},
};

class SelectorWheel : public GuiTest, public ::testing::WithParamInterface<SelectorCase> {
public:
    void SetUp() override {
        GuiTest::SetUp();
        if (GetParam().inAdvanced) {
            openAdvanced();
            QTest::mouseClick(chkAdvanced(), Qt::LeftButton, {}, QPoint(6, 10));
            chkAdvanced()->setFocus();
        } else {
            cmdCalc()->setFocus();
        }
    }
};

TEST_P(SelectorWheel, TurnsPastAnUnfocusedSelectorWithoutChangingIt) {
    QComboBox* selector = GetParam().selector(*this);
    ASSERT_TRUE(selector->isEnabled());
    const int before = selector->currentIndex();
    wheelDownOver(*selector);
    EXPECT_EQ(selector->currentIndex(), before);
    EXPECT_FALSE(selector->hasFocus()) << "the wheel took the focus";
}

TEST_P(SelectorWheel, ChangesTheFocusedSelector) {
    QComboBox* selector = GetParam().selector(*this);
    selector->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(selector->hasFocus());
    const int before = selector->currentIndex();
    wheelDownOver(*selector);
    EXPECT_EQ(selector->currentIndex(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Selectors, SelectorWheel, ::testing::ValuesIn(kSelectors),
                         [](const auto& row) { return std::string(row.param.name); });

using SelectorFocusPolicy = GuiTest;

TEST_F(SelectorFocusPolicy, EverySelectorOfBothWindowsTakesTheFocusOnlyByClickOrTab) {
    for (QWidget* owner :
         {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&advanced())}) {
        for (QComboBox* selector : owner->findChildren<QComboBox*>()) {
            EXPECT_EQ(selector->focusPolicy(), Qt::StrongFocus)
                << selector->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace zelmora::testing
