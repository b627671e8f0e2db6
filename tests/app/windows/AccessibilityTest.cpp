// What a screen reader hears for the controls of both windows, asked in
// process through Qt's accessibility interfaces (no desktop bus needed), and
// where the Tab key takes the focus.
#include "tests/app/fixtures/GuiFixture.h"

#include <QAccessible>

namespace zelmora::testing {
namespace {

enum class Window { Main, Advanced };

// Throws rather than returning null, so callers can dereference the result at once and a control
// without an interface fails its test by name. The interface belongs to Qt and is not deleted
// here.
QAccessibleInterface* accessibleOf(QWidget& control) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&control);
    if (spoken == nullptr) {
        throw std::runtime_error("no accessible interface for " +
                                 control.objectName().toStdString());
    }
    return spoken;
}

class SpokenTest : public GuiTest {
public:
    // The cast gives the conditional one type, a reference to QWidget, whichever window is picked.
    QWidget& windowOf(Window which) {
        return which == Window::Main ? static_cast<QWidget&>(*window) : advanced();
    }
    QWidget& control(Window which, const char* name) {
        return *controlOf<QWidget>(windowOf(which), QString::fromLatin1(name));
    }
    QString spokenName(Window which, const char* name) {
        return accessibleOf(control(which, name))->text(QAccessible::Name);
    }
    QString spokenDescription(Window which, const char* name) {
        return accessibleOf(control(which, name))->text(QAccessible::Description);
    }
};

// `row` names the test and `objectName` finds the control. They are kept apart because object
// names such as "unitcmb(1)" hold parentheses, which GoogleTest does not accept in a test's name.
struct SpokenCase {
    const char* row;
    Window window;
    const char* objectName;
    const char* name;        // what the reader announces
    const char* description; // nullptr: none asked for
};
void PrintTo(const SpokenCase& c, std::ostream* out) {
    *out << c.objectName;
}

class SpokenNames : public SpokenTest, public ::testing::WithParamInterface<SpokenCase> {};

// A null description leaves the description unchecked; it does not ask for an empty one.
TEST_P(SpokenNames, EachControlIsAnnouncedByWhatTheWindowShowsForIt) {
    const SpokenCase& c = GetParam();
    EXPECT_EQ(spokenName(c.window, c.objectName), QString::fromUtf8(c.name));
    if (c.description != nullptr) {
        EXPECT_EQ(spokenDescription(c.window, c.objectName), QString::fromUtf8(c.description));
    }
}

// No row chooses a unit first, so distances are expected in feet, the unit shown at the start. In
// txtN, txtL and txtList the index is the channel's row, so 0 is LF, 2 is CF and 7 is RR, while in
// unitcmb 1 is the near-field frame and 0 the listening one.
INSTANTIATE_TEST_SUITE_P(
    BothWindows, SpokenNames,
    ::testing::Values(
        // Drop-downs by their labels, not by the item they show.
        SpokenCase{"SpeakerCount", Window::Main, "Combo2", "Number of Speakers", nullptr},
        SpokenCase{"DistanceUnit", Window::Main, "Combo1", "Units", nullptr},
        SpokenCase{"NearFieldUnit", Window::Advanced, "unitcmb(1)", "Units", nullptr},
        SpokenCase{"ListeningUnit", Window::Advanced, "unitcmb(0)", "Units", nullptr},
        SpokenCase{"NearFieldDistance", Window::Advanced, "Nearcmb(3)", "Near field distance LS",
                   nullptr},
        // Fields by row and family, their unit as the description.
        SpokenCase{"LossField", Window::Main, "txtloss", "Loss per distance doubled", "dB"},
        SpokenCase{"AmplifierField", Window::Main, "ampLF", "Amplifier power LF", "Watts"},
        SpokenCase{"SensitivityField", Window::Main, "senRR", "Speaker sensitivity RR", "dB"},
        SpokenCase{"DistanceField", Window::Main, "disCF", "Speaker distance CF", "feet"},
        SpokenCase{"SignalField", Window::Main, "sigRS", "Signal level difference RS", "dB"},
        SpokenCase{"LevelField", Window::Main, "recCR", "Receiver channel level CR", "dB"},
        SpokenCase{"NearFieldSpl", Window::Advanced, "txtN(0)", "Near field SPL LF", "dB"},
        SpokenCase{"ListeningSpotSpl", Window::Advanced, "txtL(7)", "Listening spot SPL RR", "dB"},
        SpokenCase{"ListeningDistance", Window::Advanced, "txtList(2)", "Listening distance CF",
                   "feet"},
        // Labels as they show.
        SpokenCase{"AmplifierUnit", Window::Main, "lblUnitampLF", "Watts", nullptr},
        SpokenCase{"SensitivityUnit", Window::Main, "lblUnitsenLR", "dB", nullptr},
        SpokenCase{"LossUnit", Window::Main, "lblLossUnit", "dB", nullptr},
        SpokenCase{"DistanceUnitLabel", Window::Main, "Label6(0)", "feet", nullptr},
        SpokenCase{"ChannelLabel", Window::Main, "lblampLF", "LF:", nullptr},
        SpokenCase{"SpeakerCountLabel", Window::Main, "lblSpeakers",
                   "Number of Speakers:", nullptr},
        SpokenCase{"NearFieldDbLabel", Window::Advanced, "lblNearDb(0)", "dB", nullptr},
        SpokenCase{"SpotDbLabel", Window::Advanced, "lblSpotDb(4)", "dB", nullptr},
        SpokenCase{"ListeningDistanceUnit", Window::Advanced, "Label3(2)", "feet", nullptr},
        // Commands without their access-key marks.
        SpokenCase{"Calculate", Window::Main, "cmdCalc", "Calculate Peak SPL", nullptr},
        SpokenCase{"Cancel", Window::Advanced, "cmdCancel", "Cancel", nullptr},
        SpokenCase{"CheckBox", Window::Advanced, "chkAdvanced",
                   "Enable advanced loss per distance calculations", nullptr}),
    [](const auto& row) { return std::string(row.param.row); });

// The name given to a drop-down must not take the place of its item: when "5" is chosen the value
// goes from "2" to "5" and the name stays. The interface is fetched once and has to report the
// change through the same pointer.
TEST_F(SpokenTest, SelectorsKeepTheirItemAsTheirValue) {
    QAccessibleInterface* speakers = accessibleOf(*Combo2());
    EXPECT_EQ(speakers->role(), QAccessible::ComboBox);
    EXPECT_EQ(speakers->text(QAccessible::Value), QStringLiteral("2"));
    choose(*Combo2(), "5");
    EXPECT_EQ(speakers->text(QAccessible::Value), QStringLiteral("5"));
    EXPECT_EQ(speakers->text(QAccessible::Name), QStringLiteral("Number of Speakers"));
    // The action through which an assistive tool opens the list.
    EXPECT_TRUE(speakers->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
}

// Follows the unit through both windows: to meters from the main window's selector, then back to
// feet from one in the advanced window. Names and descriptions are asked for again after each
// change, so a text fixed when the windows were built would fail.
TEST_F(SpokenTest, UnitLabelsAndDescriptionsFollowTheShownUnit) {
    const auto nameOf = [](QWidget& control) {
        return accessibleOf(control)->text(QAccessible::Name);
    };
    const auto descriptionOf = [](QWidget& control) {
        return accessibleOf(control)->text(QAccessible::Description);
    };
    choose(*Combo1(), "meters");
    // The unit labels are found through reportIndex() and the distance fields by channel, so each
    // pass checks the label and the field of one channel.
    for (Channel channel : kReportOrder) {
        EXPECT_EQ(nameOf(*Label6()[reportIndex(channel)]), QStringLiteral("meters"));
        EXPECT_EQ(descriptionOf(field(Family::dis, channel)), QStringLiteral("meters"));
    }
    // The advanced window takes the unit as it opens.
    EXPECT_EQ(nameOf(*Label3(0)), Label3(0)->text());
    // Before this call the label is held only to its own text, whatever unit that shows; from here
    // on it has to say meters.
    openAdvanced();
    for (int row = 0; row < kChannelCount; ++row) {
        EXPECT_EQ(nameOf(*Label3(row)), QStringLiteral("meters"));
        EXPECT_EQ(descriptionOf(*txtList(row)), QStringLiteral("meters"));
    }

    // The way back, from the listening frame's selector.
    QTest::mouseClick(chkAdvanced(), Qt::LeftButton);
    // The Tab walk passes over this selector until the check box is ticked, hence the click before
    // it. The main window's label and field must follow at once, with CmdOkay not pressed.
    choose(*unitcmb(0), "feet");
    // One label or field of each kind stands for the whole set checked above.
    EXPECT_EQ(nameOf(*Label6()[3]), QStringLiteral("feet"));
    EXPECT_EQ(nameOf(*Label3(5)), QStringLiteral("feet"));
    EXPECT_EQ(descriptionOf(*txtList(5)), QStringLiteral("feet"));
    EXPECT_EQ(descriptionOf(field(Family::dis, Channel::RR)), QStringLiteral("feet"));
}

// Every label but the two notes stands for a control of its own frame, which
// a screen reader reaches through the label relation.
TEST_F(SpokenTest, EveryLabelIsPairedWithTheControlBesideIt) {
    // Labels without an object name are passed over as well, so a new label has to be named to be
    // checked here.
    const QStringList notes{QStringLiteral("lblSignalNote"), QStringLiteral("Label9")};
    for (QWidget* which :
         {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&advanced())}) {
        // findChildren() descends into the frames, so labels nested in them are covered too.
        for (QLabel* label : which->findChildren<QLabel*>()) {
            if (label->objectName().isEmpty() || notes.contains(label->objectName())) {
                continue;
            }
            SCOPED_TRACE(label->objectName().toStdString());
            QWidget* control = label->buddy();
            // An ASSERT, since the lines below dereference the control; the first label without a
            // buddy ends the test.
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->parentWidget(), label->parentWidget());
            bool labelled = false;
            // A control can have several labels, so it is enough that one of its relations leads
            // back to this one. The mask leaves out relations of other kinds.
            for (const auto& [other, relation] :
                 accessibleOf(*control)->relations(QAccessible::Label)) {
                labelled = labelled || other->object() == label;
            }
            EXPECT_TRUE(labelled) << control->objectName().toStdString();
        }
    }
}

// The Tab key from the first control around to it again.
QStringList tabWalk(QWidget& first, int steps) {
    first.setFocus(Qt::TabFocusReason);
    QStringList walked{QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                   : QString()};
    // Each press adds one name to the starting one, so a full walk gives steps + 1 names.
    for (int i = 0; i < steps; ++i) {
        // The key goes to whichever widget has the focus now. Where the focus is lost, an empty
        // name has been recorded and the walk stops short, so the comparison with the expected
        // stops fails and no key is sent to a null widget.
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) {
            break;
        }
        QTest::keyClick(focused, Qt::Key_Tab);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QString());
    }
    return walked;
}

// `prepare` takes the base fixture, so one type of case serves the suites of both windows. The
// first control stands at both ends of `stops`, which shows that the walk comes full circle.
struct TabCase {
    const char* name;
    std::function<void(GuiTest&)> prepare;
    QStringList stops; // from the first control around to it again
};
void PrintTo(const TabCase& c, std::ostream* out) {
    *out << c.name;
}

// LF and RF in each of five families, frame by frame: the fields of a two-speaker system, which
// the main window's cases all use.
const QStringList kMainFieldStops{"disLF", "disRF", "sigLF", "sigRF", "ampLF",
                                  "ampRF", "senLF", "senRF", "recLF", "recRF"};

// `afterFields` holds the stops of the result area, between the last field and cmdHelp. With none
// the list has 5 + 10 + 3 = 18 names, with List1 and txtResult it has 20.
QStringList mainStops(const QStringList& afterFields) {
    return QStringList{"Combo2", "txtloss", "cmdAdvanced", "cmdCalc", "Combo1"} + kMainFieldStops +
           afterFields + QStringList{"cmdHelp", "cmdExit", "Combo2"};
}

// A failed ASSERT leaves this function but not its caller; the failure is still recorded against
// the running test.
void calculate(GuiTest& t) {
    t.enterTwoSpeakerSystem();
    QTest::mouseClick(t.cmdCalc(), Qt::LeftButton);
    ASSERT_EQ(t.List1()->count(), kResultLineCount);
}

class MainWindowTab : public GuiTest, public ::testing::WithParamInterface<TabCase> {};

// The first stop is focused without a key press, so 18 stops need 17 presses.
TEST_P(MainWindowTab, WalksTheFramesAndSkipsTheEmptyResultArea) {
    GetParam().prepare(*this);
    const QStringList& stops = GetParam().stops;
    EXPECT_EQ(tabWalk(*Combo2(), static_cast<int>(stops.size()) - 1), stops);
}

INSTANTIATE_TEST_SUITE_P(
    States, MainWindowTab,
    ::testing::Values(TabCase{"StartUp", [](GuiTest&) {}, mainStops({})},
                      TabCase{"AfterCalculation", calculate, mainStops({"List1", "txtResult"})},
                      TabCase{"AfterRefusedCalculation",
                              [](GuiTest& gui) {
                                  // Calculates with good entries first, so that the refusal has
                                  // results to take away; otherwise this would be the start-up
                                  // state again.
                                  calculate(gui);
                                  GuiTest::enter(gui.field(Family::amp, Channel::LF), "x");
                                  // Set before the click, which is what brings the box up.
                                  gui.expectBox(QString::fromLatin1(kBadEntryMessage));
                                  QTest::mouseClick(gui.cmdCalc(), Qt::LeftButton);
                                  ASSERT_EQ(gui.List1()->count(), 0);
                              },
                              mainStops({})}),
    [](const auto& row) { return std::string(row.param.name); });

using ResultArea = GuiTest;

TEST_F(ResultArea, ShowsItsFocusOnceItCanTakeIt) {
    EXPECT_EQ(List1()->focusPolicy(), Qt::NoFocus) << "an empty list is no Tab stop";
    // Just the Tab bit is tested here: unlike the list, the empty text may still take the focus in
    // another way, such as by a click.
    EXPECT_FALSE(txtResult()->focusPolicy() & Qt::TabFocus);
    calculate(*this);
    // The calculation itself moves the focus into the list; the test does not set it.
    EXPECT_EQ(QApplication::focusWidget(), List1());
    EXPECT_TRUE(List1()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(txtResult()->focusPolicy() & Qt::TabFocus);
    // Read-only still, but with a caret that shows where the focus is.
    EXPECT_TRUE(txtResult()->isReadOnly());
    EXPECT_TRUE(txtResult()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

class AdvancedWindowTab : public GuiTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(AdvancedWindowTab, WalksTheFramesLeftToRight) {
    GetParam().prepare(*this);
    const QStringList& stops = GetParam().stops;
    EXPECT_EQ(tabWalk(*chkAdvanced(), static_cast<int>(stops.size()) - 1), stops);
}

// The near-field frame, its unit then its rows; the listening-spot frame alike.
QStringList advancedStops(std::initializer_list<int> rows) {
    // The near-field selector has index 1 and comes first; the listening one has index 0. Rows 0
    // and 1 give 2 + 4 + 1 + 4 + 4 = 15 names, so 14 presses.
    QStringList stops{"chkAdvanced", "unitcmb(1)"};
    for (int row : rows) {
        stops << QStringLiteral("txtN(%1)").arg(row) << QStringLiteral("Nearcmb(%1)").arg(row);
    }
    stops << "unitcmb(0)";
    for (int row : rows) {
        stops << QStringLiteral("txtL(%1)").arg(row) << QStringLiteral("txtList(%1)").arg(row);
    }
    return stops + QStringList{"cmdHelp", "cmdCancel", "CmdOkay", "chkAdvanced"};
}

// Opens the window and, with `framesOn`, ticks the check box from the keyboard.
void openWithFrames(GuiTest& t, bool framesOn) {
    t.openAdvanced();
    if (framesOn) {
        t.chkAdvanced()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t.chkAdvanced(), Qt::Key_Space);
        // Without the tick the stops inside the frames cannot be reached, so a failure is reported
        // here, at its cause.
        ASSERT_TRUE(t.chkAdvanced()->isChecked());
    }
}

// With the frames off, the walk goes from the check box straight to the buttons. With four
// speakers, row 2, which is CF, must be passed over.
INSTANTIATE_TEST_SUITE_P(
    States, AdvancedWindowTab,
    ::testing::Values(TabCase{"TwoSpeakers", [](GuiTest& gui) { openWithFrames(gui, true); },
                              advancedStops({0, 1})},
                      // LF, RF, LS and RS: rows 0, 1, 3 and 4 in entry order.
                      TabCase{"FourSpeakers",
                              [](GuiTest& gui) {
                                  // The speaker count is chosen in the main window before the
                                  // advanced one opens, and it decides which rows the walk stops
                                  // at.
                                  GuiTest::choose(*gui.Combo2(), "4");
                                  openWithFrames(gui, true);
                              },
                              advancedStops({0, 1, 3, 4})},
                      TabCase{"FramesOff",
                              [](GuiTest& gui) { openWithFrames(gui, false); },
                              {"chkAdvanced", "cmdHelp", "cmdCancel", "CmdOkay", "chkAdvanced"}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
