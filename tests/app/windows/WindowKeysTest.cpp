// Enter and Esc in the three windows, pressed wherever the focus stands: a
// field, a selector, a button. Enter calculates in the main window and
// applies in the advanced window, Esc cancels the advanced window and
// closes the report; a focused button takes Enter as its own click, and a
// control or shortcut that already gives a key a meaning keeps it.
#include "app/windows/report/HeadroomReportWindow.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QSettings>

#include <string>

namespace zelmora::testing {
namespace {

class WindowKeys : public GuiTest {
public:
    void SetUp() override {
        // A target an earlier test accepted would change what the report
        // window reads on Enter.
        const QString program = QCoreApplication::applicationName();
        QSettings(program, program).remove(QStringLiteral("headroomReport"));
        GuiTest::SetUp();
        enterTwoSpeakerSystem();
    }

    // The advanced window open on a row the checks accept, with a new
    // distance for LF that only Apply brings into the main window.
    void openAdvancedWithNewDistance() {
        openAdvanced();
        QTest::mouseClick(chkAdvanced(), Qt::LeftButton, {}, QPoint(6, 10));
        enter(*txtN(0), QStringLiteral("90"));
        enter(*txtL(0), QStringLiteral("79"));
        enter(*txtN(1), QStringLiteral("92"));
        enter(*txtL(1), QStringLiteral("80"));
        enter(*txtList(0), QStringLiteral("12"));
    }

    HeadroomReportWindow& openReport() {
        window->showHeadroomReport();
        HeadroomReportWindow* report = window->headroomReportWindow();
        EXPECT_TRUE(report->isVisible());
        QApplication::setActiveWindow(report);
        return *report;
    }

    QLineEdit* txtTarget() const {
        return controlOf<QLineEdit>(*window->headroomReportWindow(), "txtTarget");
    }

    // The control gets the focus as a user's Tab gives it, and the key.
    static void press(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        control.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control.hasFocus()) << control.objectName().toStdString();
        QTest::keyClick(&control, key, modifiers);
    }

    void expectCalculated() { EXPECT_EQ(listLines(), expectedLines(twoSpeakerInput())); }
    void expectNotCalculated() { EXPECT_EQ(List1()->count(), 0); }
    void expectApplied() {
        EXPECT_FALSE(advanced().isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(field(Family::dis, Channel::LF).text(), QStringLiteral("12"));
    }
    void expectCancelled() {
        EXPECT_FALSE(advanced().isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(field(Family::dis, Channel::LF).text(), QStringLiteral("10"));
    }
};

struct KeyCase {
    const char* name;
    // Opens the window, puts the focus in place and presses the key.
    std::function<void(WindowKeys&)> press;
    std::function<void(WindowKeys&)> expect;
};
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogKey : public WindowKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKey, DoesWhatTheWindowsCommandDoes) {
    ASSERT_NO_FATAL_FAILURE(GetParam().press(*this));
    GetParam().expect(*this);
}

const KeyCase kDialogKeys[] = {
    {"MainEnterInField",
     [](WindowKeys& t) { WindowKeys::press(t.field(Family::amp, Channel::LF), Qt::Key_Return); },
     [](WindowKeys& t) { t.expectCalculated(); }},
    {"MainKeypadEnterInSelector",
     [](WindowKeys& t) { WindowKeys::press(*t.Combo1(), Qt::Key_Enter, Qt::KeypadModifier); },
     [](WindowKeys& t) { t.expectCalculated(); }},
    {"MainEnterOnCalculateButton",
     [](WindowKeys& t) { WindowKeys::press(*t.cmdCalc(), Qt::Key_Return); },
     [](WindowKeys& t) { t.expectCalculated(); }},
    // After a calculation the focus is on the result list; Enter there runs
    // the calculation again, on the fields as they now stand.
    {"MainEnterInResultList",
     [](WindowKeys& t) {
         QTest::mouseClick(t.cmdCalc(), Qt::LeftButton);
         t.enter(t.field(Family::amp, Channel::LF), QStringLiteral("50"));
         t.enter(t.field(Family::amp, Channel::RF), QStringLiteral("50"));
         WindowKeys::press(*t.List1(), Qt::Key_Return);
     },
     [](WindowKeys& t) {
         PeakSplInput input = WindowKeys::twoSpeakerInput();
         input.channels[reportIndex(Channel::LF)].amp = "50";
         input.channels[reportIndex(Channel::RF)].amp = "50";
         EXPECT_EQ(t.listLines(), WindowKeys::expectedLines(input));
     }},
    {"AdvancedEnterInField",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         WindowKeys::press(*t.txtN(1), Qt::Key_Return);
     },
     [](WindowKeys& t) { t.expectApplied(); }},
    {"AdvancedEnterInSelector",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         WindowKeys::press(*t.Nearcmb(0), Qt::Key_Enter, Qt::KeypadModifier);
     },
     [](WindowKeys& t) { t.expectApplied(); }},
    {"AdvancedEnterOnCheckBox",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         WindowKeys::press(*t.chkAdvanced(), Qt::Key_Return);
     },
     [](WindowKeys& t) { t.expectApplied(); }},
    {"AdvancedEscInField",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         WindowKeys::press(*t.txtList(0), Qt::Key_Escape);
     },
     [](WindowKeys& t) { t.expectCancelled(); }},
    {"AdvancedEscInSelector",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         WindowKeys::press(*t.unitcmb(0), Qt::Key_Escape);
     },
     [](WindowKeys& t) { t.expectCancelled(); }},
    {"AdvancedEscOnApplyButton",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         WindowKeys::press(*t.CmdOkay(), Qt::Key_Escape);
     },
     [](WindowKeys& t) { t.expectCancelled(); }},
    {"ReportEscInTargetField",
     [](WindowKeys& t) {
         t.openReport();
         WindowKeys::press(*t.txtTarget(), Qt::Key_Escape);
     },
     [](WindowKeys& t) { EXPECT_FALSE(t.window->headroomReportWindow()->isVisible()); }},
    {"ReportEscOnExportButton",
     [](WindowKeys& t) {
         QTest::mouseClick(t.cmdCalc(), Qt::LeftButton);
         HeadroomReportWindow& report = t.openReport();
         WindowKeys::press(*controlOf<QPushButton>(report, "cmdExportPlot"), Qt::Key_Escape);
     },
     [](WindowKeys& t) { EXPECT_FALSE(t.window->headroomReportWindow()->isVisible()); }},
    // A focused button takes Enter as its own click, as in every dialog.
    {"MainEnterOnAdvancedButtonOpensIt",
     [](WindowKeys& t) { WindowKeys::press(*t.cmdAdvanced(), Qt::Key_Return); },
     [](WindowKeys& t) {
         EXPECT_TRUE(t.advanced().isVisible());
         t.expectNotCalculated();
     }},
    {"AdvancedEnterOnCancelButtonCancels",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         WindowKeys::press(*t.cmdCancel(), Qt::Key_Return);
     },
     [](WindowKeys& t) { t.expectCancelled(); }},
};

INSTANTIATE_TEST_SUITE_P(Windows, DialogKey, ::testing::ValuesIn(kDialogKeys),
                         [](const auto& row) { return std::string(row.param.name); });

// A key the focused control or a shortcut already gives a meaning keeps it.
class KeptKey : public WindowKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeptKey, DoesWhatItDidBefore) {
    ASSERT_NO_FATAL_FAILURE(GetParam().press(*this));
    GetParam().expect(*this);
}

const KeyCase kKeptKeys[] = {
    // An open drop-down list takes Enter and Esc for its choice.
    {"MainEnterInOpenListChoosesOnly",
     [](WindowKeys& t) {
         t.Combo2()->setFocus(Qt::TabFocusReason);
         t.Combo2()->showPopup();
         QTest::keyClick(t.Combo2()->view(), Qt::Key_Down);
         QTest::keyClick(t.Combo2()->view(), Qt::Key_Return);
     },
     [](WindowKeys& t) {
         EXPECT_EQ(t.Combo2()->currentText(), QStringLiteral("3"));
         EXPECT_FALSE(t.Combo2()->view()->isVisible());
         t.expectNotCalculated();
     }},
    {"AdvancedEscInOpenListClosesTheListOnly",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         t.Nearcmb(0)->setFocus(Qt::TabFocusReason);
         t.Nearcmb(0)->showPopup();
         QTest::keyClick(t.Nearcmb(0)->view(), Qt::Key_Escape);
     },
     [](WindowKeys& t) {
         EXPECT_FALSE(t.Nearcmb(0)->view()->isVisible());
         EXPECT_TRUE(t.advanced().isVisible());
     }},
    // Enter in the report's target field reads the target, and the window
    // stays.
    {"ReportEnterInTargetFieldReadsIt",
     [](WindowKeys& t) {
         t.openReport();
         t.txtTarget()->setFocus(Qt::TabFocusReason);
         t.txtTarget()->selectAll();
         QTest::keyClicks(t.txtTarget(), QStringLiteral("100"));
         QTest::keyClick(t.txtTarget(), Qt::Key_Return);
     },
     [](WindowKeys& t) {
         EXPECT_EQ(t.window->headroomReportWindow()->target().targetDb, 100.0);
         EXPECT_TRUE(t.window->headroomReportWindow()->isVisible());
         t.expectNotCalculated();
     }},
    {"AdvancedF1ShowsHelp",
     [](WindowKeys& t) {
         t.openAdvancedWithNewDistance();
         WindowKeys::press(*t.txtN(0), Qt::Key_F1);
     },
     [](WindowKeys& t) {
         EXPECT_EQ(t.help.topics.size(), 1U);
         EXPECT_TRUE(t.advanced().isVisible());
     }},
    {"MainAccessKeyInFieldOpensAdvanced",
     [](WindowKeys& t) {
         WindowKeys::press(t.field(Family::amp, Channel::LF), Qt::Key_A, Qt::AltModifier);
     },
     [](WindowKeys& t) {
         // An access key clicks after a short animation.
         EXPECT_TRUE(QTest::qWaitFor([&] { return t.advanced().isVisible(); }));
         t.expectNotCalculated();
     }},
};

INSTANTIATE_TEST_SUITE_P(Meanings, KeptKey, ::testing::ValuesIn(kKeptKeys),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
