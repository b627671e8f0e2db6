// Where the keyboard goes: the focus ring at start-up, the focus back on
// "&Advanced Properties" whichever way the advanced window is put away, and
// every message box owned by the window that raised it. The offscreen
// platform has no window manager; tests/wm runs the same paths on a real X
// server with one.
#include "tests/app/fixtures/GuiFixture.h"

#include <QStyleOption>

#include <functional>

namespace zelmora::testing {
namespace {

// What the style looks at before it draws a focus ring: the control has the
// focus and the window has seen the keyboard move it.
::testing::AssertionResult showsFocusRing(QWidget* control) {
    if (control == nullptr) {
        return ::testing::AssertionFailure() << "no control has the focus";
    }
    QStyleOption option;
    option.initFrom(control);
    if (!option.state.testFlag(QStyle::State_HasFocus)) {
        return ::testing::AssertionFailure()
               << control->objectName().toStdString() << " is not drawn as focused";
    }
    if (!option.state.testFlag(QStyle::State_KeyboardFocusChange)) {
        return ::testing::AssertionFailure()
               << control->objectName().toStdString() << " has the focus but no ring is drawn";
    }
    return ::testing::AssertionSuccess();
}

using StartUpFocus = GuiTest;

TEST_F(StartUpFocus, TheControlHoldingTheFocusShowsItsRing) {
    EXPECT_TRUE(showsFocusRing(QApplication::focusWidget()));
}

struct LeavingCase {
    const char* name;
    std::function<void(GuiTest&)> prepare;
    std::function<void(GuiTest&)> leave;
};
void PrintTo(const LeavingCase& c, std::ostream* out) {
    *out << c.name;
}

// A row the checks accept: 1' 0", 90 dB near, 79 dB at the spot.
void plausibleRows(GuiTest& t) {
    QTest::mouseClick(t.chkAdvanced(), Qt::LeftButton, {}, QPoint(6, 10));
    for (int row = 0; row < 2; ++row) {
        GuiTest::enter(*t.txtN(row), "90");
        GuiTest::enter(*t.txtL(row), "79");
    }
}

const LeavingCase kLeavingCases[] = {
    {"Cancel", [](GuiTest&) {},
     [](GuiTest& t) { QTest::mouseClick(t.cmdCancel(), Qt::LeftButton); }},
    {"CloseControl", [](GuiTest&) {}, [](GuiTest& t) { t.advanced().close(); }},
    {"Apply", plausibleRows, [](GuiTest& t) { QTest::mouseClick(t.CmdOkay(), Qt::LeftButton); }},
};

class LeavingAdvancedFocus : public GuiTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingAdvancedFocus, FocusIsBackOnAdvancedPropertiesAndArrowKeysChangeNothing) {
    enter(field(Family::amp, Channel::LF), "100");
    openAdvanced();
    GetParam().prepare(*this);
    GetParam().leave(*this);
    ASSERT_FALSE(advanced().isVisible());

    EXPECT_EQ(window->focusWidget(), cmdAdvanced());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    EXPECT_TRUE(showsFocusRing(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    EXPECT_EQ(Combo2()->currentText(), "2");
    EXPECT_EQ(field(Family::amp, Channel::LF).text(), "100") << "the entries were reset";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingAdvancedFocus, ::testing::ValuesIn(kLeavingCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Each box the program raises, and the window that must own it.
struct OwnedBox {
    const char* name;
    bool fromAdvanced;
    std::function<void(GuiTest&)> raise;
};
void PrintTo(const OwnedBox& c, std::ostream* out) {
    *out << c.name;
}

const OwnedBox kOwnedBoxes[] = {
    {"CalculationError", false,
     [](GuiTest& t) {
         t.expectBox(QString::fromLatin1(kBadEntryMessage));
         QTest::mouseClick(t.cmdCalc(), Qt::LeftButton);
     }},
    {"InvalidSplLevels", true,
     [](GuiTest& t) {
         t.openAdvanced();
         t.expectBox("Please enter valid SPL levels");
         QTest::mouseClick(t.CmdOkay(), Qt::LeftButton);
     }},
    {"FaultyRowWarning", true,
     [](GuiTest& t) {
         t.openAdvanced();
         plausibleRows(t);
         GuiTest::enter(*t.txtL(1), "90"); // equal readings are always implausible
         t.expectBox(QStringLiteral("The above data for the RF speaker is faulty. This could be "
                                    "caused by walls\r\nor objects being too close to the "
                                    "speaker. It is suggested that you remeasure\r\nthe near "
                                    "field SPL at a farther distance.\r\n\r\nDo you wish to "
                                    "use the above data anyway?"),
                     "Warning!", MessageBoxButtons::YesNo, MessageBoxAnswer::No);
         QTest::mouseClick(t.CmdOkay(), Qt::LeftButton);
     }},
};

class BoxOwner : public GuiTest, public ::testing::WithParamInterface<OwnedBox> {};

TEST_P(BoxOwner, IsTheWindowThatRaisedTheBox) {
    GetParam().raise(*this);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QWidget* owner =
        GetParam().fromAdvanced ? static_cast<QWidget*>(&advanced()) : window.get();
    EXPECT_EQ(boxes.shown[0].owner, owner);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxOwner, ::testing::ValuesIn(kOwnedBoxes),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
