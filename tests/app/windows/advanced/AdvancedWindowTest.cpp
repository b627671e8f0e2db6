// The advanced window: opening, the three unit selectors in step, cancel and
// close, "&Apply" with its checks and warnings, and a calculation that uses
// the measurements while the window is hidden.
#include "tests/app/fixtures/GuiFixture.h"

#include "app/windows/advanced/NearFieldLists.h"
#include "engine/NearFieldDistances.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace zelmora::testing {
namespace {

const QString kInvalidSpl = QStringLiteral("Please enter valid SPL levels");

// Builds the whole warning with the channel code set into it, so faultyWarning("LF") and
// faultyWarning("RF") differ in that one word. The \r\n breaks are part of the text.
QString faultyWarning(const char* code) {
    return QStringLiteral("The above data for the ") + code +
           " speaker is faulty. This could be caused by walls\r\n"
           "or objects being too close to the speaker. It is suggested that you remeasure\r\n"
           "the near field SPL at a farther distance.\r\n\r\n"
           "Do you wish to use the above data anyway?";
}

// Collects the entries in their order, so that one comparison covers the length, the texts and the
// order of a near-field list.
QStringList items(const QComboBox& selector) {
    QStringList list;
    for (int i = 0; i < selector.count(); ++i) {
        list << selector.itemText(i);
    }
    return list;
}

class AdvancedWindow : public GuiTest {
public:
    frmadvanced& adv() { return advanced(); }

    // Clicks near the left edge, because a check box reacts only on its indicator and label, and
    // the centre of a wide one can miss both. Each call toggles: a second tick() clears the box
    // again.
    void tick() { QTest::mouseClick(chkAdvanced(), Qt::LeftButton, {}, QPoint(6, 10)); }

    // Fills only the two readings of a row. The near distance stays where its selector stands,
    // which is the first entry (1' 0" or 30 cm) unless the test moves it.
    void measure(int row, const QString& nearSpl, const QString& spotSpl) {
        enter(*txtN(row), nearSpl);
        enter(*txtL(row), spotSpl);
    }

    // Checks both windows at once. Any unit other than "feet" is held to the metric list, and
    // every near-field selector must stand on its first entry, so this doesn't fit a test that has
    // moved one.
    void expectUnit(const QString& unit) {
        const bool feet = unit == "feet";
        EXPECT_EQ(Combo1()->currentText(), unit);
        for (QLabel* label : Label6()) {
            EXPECT_EQ(label->text(), unit);
        }
        EXPECT_EQ(unitcmb(0)->currentText(), unit);
        EXPECT_EQ(unitcmb(1)->currentText(), unit);
        for (int row = 0; row < kChannelCount; ++row) {
            EXPECT_EQ(Label3(row)->text(), unit);
            EXPECT_EQ(items(*Nearcmb(row)), feet ? nearListFeet() : nearListMetric());
            EXPECT_EQ(Nearcmb(row)->currentIndex(), 0);
        }
    }
};

// With 4 speakers chosen, the rows of the channels that isActive() leaves out must be disabled on
// their own account.
TEST_F(AdvancedWindow, OpensWithTheMainWindowsDistancesAndDisablesIt) {
    choose(*Combo2(), "4");
    enter(field(Family::dis, Channel::LF), "12");
    enter(field(Family::dis, Channel::RS), "9.5");
    openAdvanced();

    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(Frame5()->isEnabled());
    EXPECT_FALSE(Frame1()->isEnabled());
    for (int row = 0; row < kChannelCount; ++row) {
        const Channel channel = kEntryOrder[row];
        SCOPED_TRACE(row);
        EXPECT_EQ(txtList(row)->text(), field(Family::dis, channel).text());
        // The check box is still clear, so the frames are disabled and a plain isEnabled() would
        // be false for every row. isEnabledTo() leaves the frame's own state out and shows the
        // row's.
        EXPECT_EQ(Nearcmb(row)->isEnabledTo(Frame5()), isActive(channel, 4));
        EXPECT_EQ(txtList(row)->isEnabledTo(Frame1()), isActive(channel, 4));
    }
    EXPECT_EQ(txtList(entryIndex(Channel::RS))->text(), "9.5");
    const QPoint offset(layer.toPixels(2200), layer.toPixels(1500));
    EXPECT_EQ(adv().frameGeometry().topLeft(), window->frameGeometry().topLeft() + offset);
    expectUnit("feet");
}

TEST_F(AdvancedWindow, CheckBoxSwitchesTheFramesAndTheLossField) {
    openAdvanced();
    tick();
    EXPECT_TRUE(chkAdvanced()->isChecked());
    EXPECT_TRUE(Frame5()->isEnabled());
    EXPECT_TRUE(Frame1()->isEnabled());
    // The main window is itself disabled while the advanced one is open. Asking relative to it
    // shows whether the loss field was switched off separately.
    EXPECT_FALSE(txtloss()->isEnabledTo(window.get()));
    tick();
    EXPECT_FALSE(Frame5()->isEnabled());
    EXPECT_FALSE(Frame1()->isEnabled());
    EXPECT_TRUE(txtloss()->isEnabledTo(window.get()));
}

// Cancel and the close control put the window away the same way.
class LeavingAdvanced : public AdvancedWindow, public ::testing::WithParamInterface<bool> {
public:
    void leaveWindow() {
        if (GetParam()) {
            QTest::mouseClick(cmdCancel(), Qt::LeftButton);
        } else {
            adv().close();
        }
    }
};

// What is typed over the distances is dropped, while the check box, the readings and the near
// distance survive. LF goes from 11 to 99 in the advanced window, the main window keeps 11, and
// reopening shows 11 again.
TEST_P(LeavingAdvanced, HidesKeepingStateAndReopensWithFreshDistances) {
    enter(field(Family::dis, Channel::LF), "11");
    openAdvanced();
    tick();
    measure(0, "95", "85");
    Nearcmb(0)->setFocus();
    QTest::keyClick(Nearcmb(0), Qt::Key_Down);
    QTest::keyClick(Nearcmb(0), Qt::Key_Down);
    enter(*txtList(0), "99");
    // A QPointer turns null when its widget is destroyed, so a window recreated at the same
    // address would still be noticed.
    QPointer<frmadvanced> same = &adv();

    leaveWindow();

    EXPECT_FALSE(adv().isVisible());
    EXPECT_TRUE(window->isEnabled());
    for (int row = 0; row < kChannelCount; ++row) {
        // Leaving sets all the distance fields to "0", inactive rows included; the next opening
        // fills them from the main window.
        EXPECT_EQ(txtList(row)->text(), "0");
    }
    EXPECT_EQ(field(Family::dis, Channel::LF).text(), "11") << "nothing is copied back";
    // Putting the advanced window away must not count as ending the program.
    EXPECT_EQ(programExit.calls, 0);

    openAdvanced();
    EXPECT_EQ(same.data(), &adv()) << "the window is hidden, never recreated";
    EXPECT_EQ(txtList(0)->text(), "11");
    EXPECT_TRUE(chkAdvanced()->isChecked());
    EXPECT_TRUE(Frame5()->isEnabled());
    EXPECT_EQ(txtN(0)->text(), "95");
    EXPECT_EQ(txtL(0)->text(), "85");
    EXPECT_EQ(Nearcmb(0)->currentIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingAdvanced, ::testing::Values(true, false),
                         [](const auto& row) {
                             return std::string(row.param ? "Cancel" : "CloseControl");
                         });

// Whichever of the three selectors the user changes, all three, the unit
// labels of both windows and the near-field lists follow.
enum class UnitSource { MainSelector, ListeningSelector, NearFieldSelector };
void PrintTo(UnitSource source, std::ostream* out) {
    *out << static_cast<int>(source);
}

class UnitChange : public AdvancedWindow, public ::testing::WithParamInterface<UnitSource> {};

// The window starts in feet, so the first pass is a real change and the second brings everything
// back.
TEST_P(UnitChange, EverySelectorAndLabelFollowsToMetersAndBack) {
    enter(field(Family::dis, Channel::LF), "10");
    for (const QString& unit : {QStringLiteral("meters"), QStringLiteral("feet")}) {
        SCOPED_TRACE(unit.toStdString());
        switch (GetParam()) {
        case UnitSource::MainSelector:
            choose(*Combo1(), unit);
            openAdvanced();
            break;
        case UnitSource::ListeningSelector:
            openAdvanced();
            tick();
            choose(*unitcmb(0), unit);
            // The tick outlives Cancel, so it is taken back here; otherwise the tick() of the next
            // pass would clear the box instead of setting it.
            tick();
            break;
        case UnitSource::NearFieldSelector:
            openAdvanced();
            tick();
            choose(*unitcmb(1), unit);
            tick();
            break;
        }
        expectUnit(unit);
        EXPECT_EQ(txtList(0)->text(), "10") << "distances are not converted";
        // Cancel also enables the main window again, which the next pass needs when it starts with
        // the main selector.
        QTest::mouseClick(cmdCancel(), Qt::LeftButton);
        EXPECT_EQ(field(Family::dis, Channel::LF).text(), "10");
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, UnitChange,
                         ::testing::Values(UnitSource::MainSelector, UnitSource::ListeningSelector,
                                           UnitSource::NearFieldSelector),
                         [](const auto& row) {
                             // googletest takes only letters, digits and underscores in these
                             // names, hence unitcmb0 rather than an index in brackets.
                             switch (row.param) {
                             case UnitSource::MainSelector:
                                 return std::string("Combo1");
                             case UnitSource::ListeningSelector:
                                 return std::string("unitcmb0");
                             case UnitSource::NearFieldSelector:
                                 return std::string("unitcmb1");
                             }
                             return std::string();
                         });

// Rows "Please enter valid SPL levels" refuses; RF (row 1) is the bad one.
struct InvalidRow {
    const char* name;
    const char* nearSpl;
    const char* spotSpl;
};
void PrintTo(const InvalidRow& row, std::ostream* out) {
    *out << row.name;
}

// "9O" ends in a letter O, not a zero. Equal readings such as 90 and 90 don't belong here: they
// get past this check and raise the faulty-data warning instead.
const InvalidRow kInvalidRows[] = {
    {"StartUpZeros", "0", "0"}, {"SpotAboveNear", "80", "80.5"}, {"NearNotANumber", "9O", "80"},
    {"SpotZero", "90", "0"},    {"SpotBlank", "90", " "},
};

class ApplyRefuses : public AdvancedWindow, public ::testing::WithParamInterface<InvalidRow> {};

// Row 0 holds good readings, so only row 1 can cause the refusal. The focus goes to its near
// reading even when the spot reading is the bad one, and the 13 typed as a distance stays out of
// the main window.
TEST_P(ApplyRefuses, NamesNoRowButFocusesIt) {
    enter(field(Family::dis, Channel::RF), "7");
    openAdvanced();
    tick();
    measure(0, "95", "80");
    measure(1, GetParam().nearSpl, GetParam().spotSpl);
    enter(*txtList(1), "13");

    expectBox(kInvalidSpl);
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);

    EXPECT_EQ(adv().focusWidget(), txtN(1));
    EXPECT_EQ(txtN(1)->selectedText(), txtN(1)->text());
    EXPECT_TRUE(adv().isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(field(Family::dis, Channel::RF).text(), "7");
}

INSTANTIATE_TEST_SUITE_P(Rows, ApplyRefuses, ::testing::ValuesIn(kInvalidRows),
                         [](const auto& row) { return std::string(row.param.name); });

// The selection has to survive the window losing and regaining the activation. Typing 92 proves
// it: the digits replace the 80 only if it is still selected.
TEST_F(AdvancedWindow, RefusedRowIsSelectedAlsoWhenTheWindowIsActivatedAfterTheBox) {
    openAdvanced();
    tick();
    measure(0, "80", "85");
    expectBox(kInvalidSpl);
    // On a desktop the box holds the activation when it returns; the window
    // gets it back only afterwards.
    boxes.expected.back().whileShown = [] { QApplication::setActiveWindow(nullptr); };
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);
    QApplication::setActiveWindow(&adv());

    ASSERT_EQ(adv().focusWidget(), txtN(0));
    EXPECT_EQ(txtN(0)->selectedText(), QStringLiteral("80"));
    QTest::keyClicks(txtN(0), "92");
    EXPECT_EQ(txtN(0)->text(), QStringLiteral("92"));
}

// Apply with the box clear is refused too, not taken as nothing to do. Both frames are disabled
// then, so the focus goes to the box that enables them.
TEST_F(AdvancedWindow, RefusalWithTheBoxClearFocusesTheCheckBox) {
    openAdvanced();
    expectBox(kInvalidSpl);
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);
    EXPECT_EQ(adv().focusWidget(), chkAdvanced());
    EXPECT_TRUE(adv().isVisible());
    EXPECT_FALSE(window->isEnabled());
}

// With one speaker only LF is checked. The other rows still hold their start-up zeros, which would
// be refused if they were in use.
TEST_F(AdvancedWindow, RowsNotInUseAreNotChecked) {
    choose(*Combo2(), "1");
    openAdvanced();
    tick();
    measure(0, "90", "79"); // 1' 0": loss 0.68 dB, plausible
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);
    EXPECT_FALSE(adv().isVisible());
    EXPECT_TRUE(window->isEnabled());
}

// Rows are checked in order with one question each: Yes for LF moves on to RF, No for RF stops
// there. Copying waits until all rows have passed, so even LF's 12 stays out of the main window.
TEST_F(AdvancedWindow, WarningAnsweredYesGoesOnAndNoStopsAtThatRow) {
    openAdvanced();
    tick();
    measure(0, "90", "80"); // 1' 0": loss -0.32 dB
    measure(1, "90", "90"); // equal readings are always implausible
    enter(*txtList(0), "12");

    expectBox(faultyWarning("LF"), "Warning!", MessageBoxButtons::YesNo, MessageBoxAnswer::Yes);
    expectBox(faultyWarning("RF"), "Warning!", MessageBoxButtons::YesNo, MessageBoxAnswer::No);
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);

    EXPECT_EQ(adv().focusWidget(), txtN(1));
    EXPECT_TRUE(adv().isVisible());
    EXPECT_EQ(field(Family::dis, Channel::LF).text(), "0") << "nothing copied on No";
}

// The difference between the readings decides. For LF 90 - 80 = 10 dB, and less the 10.46 dB that
// belong to 0.30 m this gives -0.46 dB, which warns. RF has 11 dB, which leaves 0.54 dB and raises
// no box.
TEST_F(AdvancedWindow, MetricNearDistanceOfThirtyCentimetresWarns) {
    choose(*Combo1(), "meters");
    openAdvanced();
    tick();
    measure(0, "90", "80"); // 0.30 m: loss -0.46 dB
    measure(1, "90", "79");
    expectBox(faultyWarning("LF"), "Warning!", MessageBoxButtons::YesNo, MessageBoxAnswer::Yes);
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);
    EXPECT_FALSE(adv().isVisible());
}

TEST_F(AdvancedWindow, SuccessfulApplyCopiesAllEightDistancesAndCloses) {
    openAdvanced();
    tick();
    measure(0, "90", "79");
    measure(1, "92", "80");
    enter(*txtList(0), "12");
    enter(*txtList(1), "13,5"); // copied as typed, checked only by a calculation
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);

    EXPECT_FALSE(adv().isVisible());
    EXPECT_TRUE(window->isEnabled());
    for (int row = 0; row < kChannelCount; ++row) {
        // Unlike Cancel, Apply leaves the advanced fields as typed, so they can still be compared
        // after the window is hidden. The literal "13,5" below rules out a match of two fields
        // that were both reset.
        EXPECT_EQ(field(Family::dis, kEntryOrder[row]).text(), txtList(row)->text());
    }
    EXPECT_EQ(field(Family::dis, Channel::RF).text(), "13,5");
    EXPECT_EQ(txtN(0)->text(), "90");
    EXPECT_TRUE(chkAdvanced()->isChecked());
}

// The distances typed here equal those of the two-speaker system, so the expected input differs
// from it only in the advanced flag and the two measured rows.
TEST_F(AdvancedWindow, CalculationUsesTheMeasurementsWhileTheWindowIsHidden) {
    enterTwoSpeakerSystem();
    openAdvanced();
    tick();
    measure(0, "95", "80");
    measure(1, "94", "82");
    Nearcmb(1)->setFocus();
    QTest::keyClick(Nearcmb(1), Qt::Key_End); // 3' 3"
    enter(*txtList(0), "10");
    enter(*txtList(1), "10");
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);
    ASSERT_FALSE(adv().isVisible());

    QTest::mouseClick(cmdCalc(), Qt::LeftButton);

    PeakSplInput input = twoSpeakerInput();
    input.advanced = true;
    input.rows[0] = {"95", "80", 0};
    // End chose the last entry. The row holds its index, not a distance: 28 entries make it 27.
    input.rows[1] = {"94", "82", kNearFieldFeetCount - 1};
    EXPECT_EQ(listLines(), expectedLines(input));
    // Shows that the measurements change the result at all; without that, the match above would
    // prove little.
    EXPECT_NE(listLines(), expectedLines(twoSpeakerInput())) << "the loss law was used instead";
}

// Entry i stands for 12 + i inches, so entry 18 is 30 inches, or 2' 6", and entry 27 is 39 inches,
// or 3' 3". In the metric list it is 30 + i centimetres, and entry 70, at 100 cm, is written "1
// meter".
TEST(NearFieldLists, OfferTwelveToThirtyNineInchesAndThirtyCentimetresToOneMeter) {
    const QStringList feet = nearListFeet();
    ASSERT_EQ(feet.size(), 28);
    EXPECT_EQ(feet[0], "1' 0\"");
    EXPECT_EQ(feet[11], "1' 11\"");
    EXPECT_EQ(feet[18], "2' 6\"");
    EXPECT_EQ(feet[27], "3' 3\"");
    const QStringList metric = nearListMetric();
    ASSERT_EQ(metric.size(), 71);
    EXPECT_EQ(metric[0], "30 cm");
    EXPECT_EQ(metric[69], "99 cm");
    EXPECT_EQ(metric[70], "1 meter");
}

} // namespace
} // namespace zelmora::testing
