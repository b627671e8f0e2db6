// The main window as a user meets it: start-up state, calculations and their
// errors, the entry fields' rules, the two selectors, help and shut-down.
#include "tests/app/fixtures/GuiFixture.h"

#include "app/services/ProgramVersion.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace zelmora::testing {
namespace {

// Drives a real main window with simulated clicks and keys and compares what its controls show
// with texts from the engine's own functions. The GuiTest fixture supplies the window, accessors
// for its controls and the recorders boxes, help and programExit, through which messages, help
// requests and program end are counted. A calculation test fills the fields, clicks cmdCalc and
// checks List1 and txtResult against a separate EngineState given the same input. The
// parameterised suites run one body over a table of cases, each of which names its own test.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

using MainWindowStartUp = GuiTest;

TEST_F(MainWindowStartUp, ShowsTheDefaultsOfTwoSpeakersInFeet) {
    EXPECT_EQ(window->windowTitle(), mainCaption(ProgramVersion::current()));
    EXPECT_EQ(Combo2()->currentText(), "2");
    EXPECT_EQ(Combo2()->count(), 7);
    EXPECT_EQ(Combo1()->currentText(), "feet");
    EXPECT_EQ(Combo1()->count(), 2);
    for (QLabel* label : Label6()) {
        EXPECT_EQ(label->text(), "feet");
    }
    EXPECT_EQ(txtloss()->text(), "6");
    EXPECT_TRUE(txtloss()->isEnabled());
    for (Family family : kFamilies) {
        for (Channel channel : kReportOrder) {
            SCOPED_TRACE(field(family, channel).objectName().toStdString());
            EXPECT_EQ(field(family, channel).text(), "0");
            // Two speakers are the default count, so LF and RF alone accept entries at the start.
            EXPECT_EQ(field(family, channel).isEnabled(),
                      channel == Channel::LF || channel == Channel::RF);
        }
    }
    EXPECT_EQ(List1()->count(), 0);
    // The engine ends its lines with CR LF while the text box hands them back with a line feed
    // alone, so the expected text is converted before comparing.
    EXPECT_EQ(txtStart()->toPlainText(), qs(headerText()).replace("\r\n", "\n"));
    EXPECT_EQ(txtResult()->toPlainText(), qs(startupDetailsText()).replace("\r\n", "\n"));

    // The advanced window already exists, hidden, and follows the count.
    ASSERT_TRUE(window->hasAdvanced());
    EXPECT_FALSE(advanced().isVisible());
    for (int row = 0; row < kChannelCount; ++row) {
        const bool inUse = row < 2;
        // isEnabledTo asks whether the field would be enabled if its frame were, so the check
        // holds whatever the state of the frame or of the hidden window.
        EXPECT_EQ(txtN(row)->isEnabledTo(Frame5()), inUse);
        EXPECT_EQ(txtL(row)->isEnabledTo(Frame1()), inUse);
    }
    EXPECT_FALSE(chkAdvanced()->isChecked());
}

TEST_F(MainWindowStartUp, ControlsCarryTheirNamesAndTheLayoutScalesFromTwips) {
    // An inch has 1440 twips, so at 96 dpi one pixel is 15 twips: 11070 / 15 = 738 and 7605 / 15 =
    // 507.
    EXPECT_EQ(clientSize(*window), QSize(738, 507)); // 11070 x 7605 twips at 96 dpi
    EXPECT_EQ(advanced().size(), QSize(426, 329));   // 6390 x 4935 twips
    EXPECT_EQ(window->findChild<QLineEdit*>("ampCR"), &field(Family::amp, Channel::CR));
    EXPECT_EQ(cmdCalc()->geometry().topLeft(), QPoint(16, 112)); // 240, 1680 in its frame
    EXPECT_FALSE(window->windowIcon().isNull()) << "the program's icon is built in";
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(advanced().windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(cmdCalc()->font().bold());
    EXPECT_FALSE(cmdAdvanced()->font().bold());
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Children without a name, and those Qt names itself with the prefix "qt_", are parts
        // inside the toolkit's widgets and need no accessible name.
        if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_")) {
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << control->objectName().toStdString();
        }
    }
}

using Calculation = GuiTest;

TEST_F(Calculation, FillsTheListSelectsTheFullPowerLineAndFocusesTheList) {
    enterTwoSpeakerSystem();
    QStringList paneTexts;
    // Records every text the pane takes on during the click, not just the last one, so the order
    // of the two selections can be checked afterwards.
    QObject::connect(txtResult(), &QPlainTextEdit::textChanged, window.get(),
                     [&] { paneTexts << txtResult()->toPlainText(); });

    QTest::mouseClick(cmdCalc(), Qt::LeftButton);

    const PeakSplInput input = twoSpeakerInput();
    EXPECT_EQ(listLines(), expectedLines(input));
    EXPECT_EQ(List1()->currentRow(), kFullPowerLine);
    EXPECT_EQ(QApplication::focusWidget(), List1());

    EngineState reference;
    reference.run(input, [](std::string_view) {});
    auto pane = [&](int line) { return qs(reference.details(line, 2)).replace("\r\n", "\n"); };
    // Exactly two changes are allowed: the details of kFirstSelectedLine, then those of
    // kFullPowerLine. An extra refresh or a swapped order fails here although the final text would
    // look right.
    EXPECT_EQ(paneTexts, QStringList({pane(kFirstSelectedLine), pane(kFullPowerLine)}));

    // Choosing another line with the mouse, then with the keyboard.
    const QRect row5 = List1()->visualItemRect(List1()->item(5));
    // Row 5 must lie inside the viewport to be clicked. Scrolling can move it, so the click below
    // asks for its rectangle again, and row5 serves only in the failure message.
    List1()->scrollToItem(List1()->item(5));
    QTest::mouseClick(List1()->viewport(), Qt::LeftButton, {},
                      List1()->visualItemRect(List1()->item(5)).center());
    EXPECT_EQ(List1()->currentRow(), 5) << row5.y();
    EXPECT_EQ(txtResult()->toPlainText(), pane(5));
    QTest::keyClick(List1(), Qt::Key_Down);
    EXPECT_EQ(txtResult()->toPlainText(), pane(6));
}

TEST_F(Calculation, AccessKeyLetsTheFieldBeingLeftRestoreItsDefaultFirst) {
    enterTwoSpeakerSystem();
    enter(field(Family::sig, Channel::RF), "");
    // The emptied field must still have the focus here. Had it been left already, its default
    // would be back and the test would say nothing about the access key.
    ASSERT_EQ(QApplication::focusWidget(), &field(Family::sig, Channel::RF));
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(List1()->count(), 43); // the access key clicks after a short animation
    EXPECT_EQ(field(Family::sig, Channel::RF).text(), "0");
    EXPECT_EQ(listLines(), expectedLines(twoSpeakerInput()));
}

// The run is made for two speakers, but the details text is made when a line is selected and takes
// the count shown at that moment. The reference therefore runs the two-speaker input and asks for
// details with 3.
TEST_F(Calculation, DetailsFollowTheSpeakerCountChosenAfterTheRun) {
    enterTwoSpeakerSystem();
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    choose(*Combo2(), "3");
    List1()->setFocus();
    // The calculation left kFullPowerLine selected, so one step up selects the line before it,
    // which is why the expected text is for kFullPowerLine - 1.
    QTest::keyClick(List1(), Qt::Key_Up);

    EngineState reference;
    reference.run(twoSpeakerInput(), [](std::string_view) {});
    EXPECT_EQ(txtResult()->toPlainText(),
              qs(reference.details(kFullPowerLine - 1, 3)).replace("\r\n", "\n"));
}

TEST_F(Calculation, LocaleDecimalMarkReadsTypedFractions) {
    // The fraction is typed with the mark of the system the test runs on, while the reference
    // reads "10,5" with a comma as its mark. Both mean 10.5, so the lines must agree under either
    // mark.
    const QString mark = QLocale::system().decimalPoint();
    enterTwoSpeakerSystem();
    enter(field(Family::dis, Channel::LF), "10" + mark + "5");
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);

    PeakSplInput input = twoSpeakerInput();
    input.channels[reportIndex(Channel::LF)].dis = "10,5";
    input.decimalMark = ',';
    EXPECT_EQ(listLines(), expectedLines(input));
}

// A calculation that fails: the one message, an empty list, the details
// pane as it was.
struct FailingRun {
    const char* name;
    // A plain function pointer, so the table's lambdas cannot capture anything; all they change is
    // reached through the fixture passed in.
    void (*prepare)(GuiTest&);
};
// GoogleTest finds this by argument type and prints the row's name in failure messages instead of
// its raw bytes.
void PrintTo(const FailingRun& run, std::ostream* out) {
    *out << run.name;
}

class FailedCalculation : public GuiTest, public ::testing::WithParamInterface<FailingRun> {};

const FailingRun kFailingRuns[] = {
    // Every entry back at "0": the total amplifier power is 0.
    {"StartUpState",
     [](GuiTest& t) {
         // Choosing the count already shown keeps the entries, so the way to clear them at two
         // speakers leads through another count: 2 to 1 resets, and 1 to 2 resets again.
         GuiTest::choose(*t.Combo2(), "1");
         GuiTest::choose(*t.Combo2(), "2");
     }},
    {"LettersInSensitivity",
     [](GuiTest& t) { GuiTest::enter(t.field(Family::sen, Channel::LF), "abc"); }},
    {"BlankAmplifierRating",
     [](GuiTest& t) { GuiTest::enter(t.field(Family::amp, Channel::RF), " "); }},
    {"ZeroLossPerDoubling", [](GuiTest& t) { GuiTest::enter(*t.txtloss(), "0"); }},
    {"TwoDecimalMarks",
     [](GuiTest& t) { GuiTest::enter(t.field(Family::sig, Channel::RF), "1.5.2"); }},
};

TEST_P(FailedCalculation, ShowsTheOneMessageAndLeavesTheListEmpty) {
    // A successful run first, so there is a list and a pane to keep or lose.
    enterTwoSpeakerSystem();
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    // Without a full list beforehand, the later check for an empty one would pass even if the
    // failed run had cleared nothing.
    ASSERT_EQ(List1()->count(), kResultLineCount);
    const QString paneBefore = txtResult()->toPlainText();

    GetParam().prepare(*this);
    // The expected message has to be registered before the click, because the box comes up while
    // the click is being handled.
    expectBox(QString::fromLatin1(kBadEntryMessage));
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);

    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(List1()->count(), 0);
    EXPECT_EQ(txtResult()->toPlainText(), paneBefore);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BadEntries, FailedCalculation, ::testing::ValuesIn(kFailingRuns),
                         [](const auto& row) { return std::string(row.param.name); });

// Entering selects the whole text; leaving an empty field restores its default.
struct FieldCase {
    const char* name;
    Family family;
    Channel channel;
    // When true the case is about txtloss, and family and channel are ignored; the last row of the
    // table fills them with amp and LF merely to be complete.
    bool isLoss;
};
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryFieldRules : public GuiTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    QLineEdit& target() {
        // The cast gives both branches the type QLineEdit&, so the result refers to the control
        // itself.
        return GetParam().isLoss ? static_cast<QLineEdit&>(*txtloss())
                                 : field(GetParam().family, GetParam().channel);
    }
    QString defaultText() const { return GetParam().isLoss ? "6" : "0"; }
    // Into the field with the Tab key, from the control before it.
    void tabInto(QLineEdit& entry) {
        // Focus is first put on the field directly, then moved back one control and forward again,
        // so the last arrival is a genuine Tab press. The focused widget is looked up anew for
        // each key because the key before has moved it.
        entry.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &entry);
    }
    void leave() { QTest::keyClick(&target(), Qt::Key_Tab); }
};

const FieldCase kFieldCases[] = {
    {"ampRF", Family::amp, Channel::RF, false}, {"senLF", Family::sen, Channel::LF, false},
    {"disRF", Family::dis, Channel::RF, false}, {"sigLF", Family::sig, Channel::LF, false},
    {"recRF", Family::rec, Channel::RF, false}, {"txtloss", Family::amp, Channel::LF, true},
};

TEST_P(EntryFieldRules, EnteringWithTabSelectsTheWholeTextEveryTime) {
    enter(target(), "12.5");
    leave();
    EXPECT_FALSE(target().hasSelectedText());
    // Leaving drops the selection and puts the cursor at the start, so a selection seen on the
    // next visit comes from entering again and is no leftover.
    EXPECT_EQ(target().cursorPosition(), 0);
    for (int visit = 0; visit < 2; ++visit) {
        tabInto(target());
        EXPECT_EQ(target().selectedText(), "12.5");
        EXPECT_EQ(target().selectionStart(), 0);
        leave();
    }
    // Typing replaces the selected text.
    tabInto(target());
    QTest::keyClicks(&target(), "7");
    EXPECT_EQ(target().text(), "7");
}

// Only a truly empty field gets its default back: "" becomes "0", or "6" for the loss, while a
// single space or "abc" stays as typed. Leaving raises no message either; bad entries are reported
// by the calculation.
TEST_P(EntryFieldRules, LeavingEmptyRestoresTheDefaultAndKeepsAnythingElse) {
    const struct {
        QString typed;
        QString kept;
    } cases[] = {{"", defaultText()}, {" ", " "}, {"abc", "abc"}, {"-007,5", "-007,5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        enter(target(), c.typed);
        leave();
        EXPECT_EQ(target().text(), c.kept);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(MainWindowFields, EntryFieldRules, ::testing::ValuesIn(kFieldCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The speaker count resets all 56 SPL-related fields and enables the channels in use.
class SpeakerCount : public GuiTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpeakerCount, ResetsEveryFieldAndEnablesTheChannelsInUse) {
    const int count = GetParam();
    // Values that must go (LF is enabled at every count) and values that must stay.
    enter(field(Family::amp, Channel::LF), "55");
    // RF is enabled at the starting count of two but out of use at a count of one, so this value
    // also shows that fields being disabled are reset.
    enter(field(Family::dis, Channel::RF), "12");
    enter(*txtloss(), "4.5");
    txtN(0)->setText("91");
    txtList(0)->setText("8");
    Nearcmb(0)->setCurrentIndex(4);

    choose(*Combo2(), QString::number(count));

    for (Family family : kFamilies) {
        // The fields come in the order of kEntryOrder, so the same row index gives a field and the
        // channel that decides whether it is enabled.
        const auto fields = entryOrderFields(family);
        for (int row = 0; row < kChannelCount; ++row) {
            SCOPED_TRACE(fields[row]->objectName().toStdString());
            EXPECT_EQ(fields[row]->text(), "0");
            EXPECT_EQ(fields[row]->isEnabled(), isActive(kEntryOrder[row], count));
        }
    }
    for (int row = 0; row < kChannelCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(txtN(row)->text(), "0");
        EXPECT_EQ(txtL(row)->text(), "0");
        EXPECT_EQ(txtN(row)->isEnabledTo(Frame5()), isActive(kEntryOrder[row], count));
        EXPECT_EQ(txtL(row)->isEnabledTo(Frame1()), isActive(kEntryOrder[row], count));
    }
    EXPECT_EQ(txtloss()->text(), "4.5");
    EXPECT_EQ(txtList(0)->text(), "8");
    EXPECT_EQ(Nearcmb(0)->currentIndex(), 4);
}

// The window starts at 2, and choosing the current count resets nothing, so 2 cannot be among
// these values.
INSTANTIATE_TEST_SUITE_P(Counts, SpeakerCount, ::testing::Values(1, 4, 6, 7),
                         [](const auto& row) { return "Speakers" + std::to_string(row.param); });

TEST_F(MainWindowStartUp, ChoosingTheSameCountAgainKeepsTheEntries) {
    enter(field(Family::amp, Channel::LF), "55");
    choose(*Combo2(), "2");
    EXPECT_EQ(field(Family::amp, Channel::LF).text(), "55");
}

// Only the unit word changes: a distance of 10 entered in feet still reads 10 under "meters".
TEST_F(MainWindowStartUp, UnitChangeRelabelsDistancesWithoutConvertingThem) {
    enter(field(Family::dis, Channel::LF), "10");
    choose(*Combo1(), "meters");
    for (QLabel* label : Label6()) {
        EXPECT_EQ(label->text(), "meters");
    }
    EXPECT_EQ(field(Family::dis, Channel::LF).text(), "10");
}

using Commands = GuiTest;

TEST_F(Commands, HelpButtonsAskForTheirTopics) {
    QTest::mouseClick(cmdHelp(), Qt::LeftButton);
    openAdvanced();
    QTest::mouseClick(advancedCmdHelp(), Qt::LeftButton);
    // The topics are recorded in the order asked for: 0 from the main window, then 3 from the
    // advanced one.
    EXPECT_EQ(help.topics, std::vector<int>({0, 3}));
    EXPECT_EQ(help.closes, 0);
}

// "&Exit" and the close control: help closed, every window closed, the
// program ended once.
class ShutDown : public GuiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShutDown, ClosesEveryWindowAndEndsTheProgram) {
    // A QPointer turns null when its object is destroyed, so it can tell after shut-down that the
    // window was deleted and not just hidden.
    QPointer<QWidget> advancedWindow = &advanced();
    if (GetParam()) {
        // The access key clicks the button a moment later, as a visible press.
        QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return programExit.calls > 0; }, 2000));
    } else {
        window->close();
    }
    EXPECT_EQ(programExit.calls, 1);
    // Help is closed twice on the way through the command and once through the close control,
    // while the program end is counted once either way.
    EXPECT_EQ(help.closes, GetParam() ? 2 : 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(advancedWindow.isNull()) << "the advanced window is discarded at shut-down";
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ShutDown, ::testing::Values(true, false), [](const auto& row) {
    return std::string(row.param ? "ExitCommand" : "CloseControl");
});

TEST_F(Commands, MainWindowCannotBeClosedWhileTheAdvancedWindowIsUp) {
    openAdvanced();
    window->close();
    EXPECT_EQ(programExit.calls, 0);
    EXPECT_TRUE(window->isVisible());
    // The main window is disabled while the advanced one is open, and the request to close it is
    // refused without ending the program.
    EXPECT_FALSE(window->isEnabled());
}

} // namespace
} // namespace zelmora::testing

namespace zelmora::testing {
namespace {

// Every caption must show whole at the sizes the layout gives it, with the
// longer unit word in place.
void expectCaptionsFit(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        const QRect needed =
            metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), label->text());
        // A wrapping label keeps its width and grows downwards, so its height is what can
        // overflow; any other label is one line and can only be too wide.
        if (label->wordWrap()) {
            EXPECT_LE(needed.height(), room.height());
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width());
        }
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        // The ampersand marks the access key and takes no room of its own, so it is removed from a
        // copy before measuring. The 8 pixels added below leave space for the button's edges.
        const QString caption = QString(button->text()).remove('&');
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(caption) + 8, button->width());
    }
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) + 8,
                  frame->width());
    }
}

TEST_F(MainWindowStartUp, EveryCaptionShowsWholeInBothWindows) {
    // The window starts in feet, so the longer word has to be chosen before anything is measured.
    choose(*Combo1(), "meters");
    openAdvanced();
    expectCaptionsFit(*window);
    expectCaptionsFit(advanced());
}

} // namespace
} // namespace zelmora::testing
