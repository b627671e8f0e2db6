// Every change to the setup is one step of the Edit menu's Undo and Redo,
// named after what it did: undone, every entry, selector and check box of
// both windows is as it was before, and the session holds the document it
// held; redone, as after. One speaker-count step brings back all the
// entries its reset cleared.
#include "tests/app/fixtures/DocumentFixture.h"

#include "app/windows/main/RecentSetups.h"
#include "app/windows/report/SensitivityConverterDialog.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace zelmora::testing {
namespace {

struct UndoStep {
    const char* name;
    std::function<void(DocumentTest&)> prepare;
    std::function<void(DocumentTest&)> take;
    const char* undoText; // the Edit menu's Undo while the step is the last
};

void PrintTo(const UndoStep& step, std::ostream* out) {
    *out << step.name;
}

void fiveSpeakers(DocumentTest& t) {
    ASSERT_TRUE(t.window->openSetupFile(DocumentTest::examplePath("five-speakers-feet.json")));
}

// Readings that Apply takes without a question.
void measuredAdvanced(DocumentTest& t) {
    t.enterTwoSpeakerSystem();
    t.openAdvanced();
    QTest::mouseClick(t.chkAdvanced(), Qt::LeftButton);
    for (int row = 0; row < 2; ++row) {
        GuiTest::enter(*t.txtN(row), QStringLiteral("95"));
        GuiTest::enter(*t.txtL(row), QStringLiteral("80"));
        GuiTest::enter(*t.txtList(row), QStringLiteral("12"));
    }
}

// The 2.83 V converter from the sensitivity field's menu, OK pressed.
void convertSensitivity(DocumentTest& t) {
    EntryField& entry = t.field(Family::sen, Channel::LF);
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(4, 4),
                            entry.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&entry, &press);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(QStringLiteral("actionConvertSensitivity"))->trigger();
    menu->close();
    auto* dialog = t.window->findChild<SensitivityConverterDialog*>();
    ASSERT_NE(dialog, nullptr);
    GuiTest::enter(*controlOf<QLineEdit>(*dialog, "txtSensitivity283V"), QStringLiteral("87"));
    GuiTest::enter(*controlOf<QLineEdit>(*dialog, "txtImpedance"), QStringLiteral("4"));
    QTest::mouseClick(controlOf<QDialogButtonBox>(*dialog, "buttons")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

const UndoStep kUndoSteps[] = {
    {"FieldEdit", fiveSpeakers,
     [](DocumentTest& t) { GuiTest::enter(t.field(Family::amp, Channel::LF), "150"); },
     "&Undo Typing"},
    {"SpeakerCountWithItsReset", fiveSpeakers,
     [](DocumentTest& t) { GuiTest::choose(*t.Combo2(), "7"); }, "&Undo Speaker Count Change"},
    {"Unit", fiveSpeakers,
     [](DocumentTest& t) { GuiTest::choose(*t.Combo1(), t.Combo1()->itemText(1)); },
     "&Undo Unit Change"},
    {"ApplyInTheAdvancedWindow", measuredAdvanced,
     [](DocumentTest& t) { QTest::mouseClick(t.CmdOkay(), Qt::LeftButton); },
     "&Undo Apply Advanced Properties"},
    {"SensitivityConverter", fiveSpeakers, convertSensitivity, "&Undo Sensitivity Conversion"},
    {"OpenSetup", [](DocumentTest& t) { t.enterTwoSpeakerSystem(); },
     [](DocumentTest& t) {
         t.dialogs.openNames = {DocumentTest::examplePath("seven-speakers-meters-advanced.json")};
         t.action("actionOpenSetup")->trigger();
     },
     "&Undo Open Setup"},
    {"ReopenLastSession", fiveSpeakers,
     [](DocumentTest& t) { t.action("actionReopenLastSession")->trigger(); },
     "&Undo Reopen Last Session"},
};

class UndoSteps : public DocumentTest, public ::testing::WithParamInterface<UndoStep> {
public:
    void SetUp() override {
        keptSession = "seven-speakers-meters-advanced.json";
        DocumentTest::SetUp();
    }

    // The entries without the results, which a step does not recalculate.
    QStringList entries() {
        QStringList state = controlState();
        state.erase(state.end() - (List1()->count() + 1), state.end());
        return state;
    }
};

TEST_P(UndoSteps, UndoneAndRedoneWhole) {
    ASSERT_NO_FATAL_FAILURE(GetParam().prepare(*this));
    QApplication::processEvents(); // the preparing edits are steps of their own
    const QStringList before = entries();
    const setup::SetupDocument documentBefore = window->session().document();
    const QString pathBefore = window->session().path();

    ASSERT_NO_FATAL_FAILURE(GetParam().take(*this));
    QApplication::processEvents();
    const QStringList after = entries();
    const setup::SetupDocument documentAfter = window->session().document();
    ASSERT_NE(before, after);
    EXPECT_EQ(action("actionUndo")->text(), QString::fromLatin1(GetParam().undoText));

    action("actionUndo")->trigger();
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(window->session().document() == documentBefore);
    EXPECT_EQ(window->session().path(), pathBefore);

    action("actionRedo")->trigger();
    EXPECT_EQ(entries(), after);
    EXPECT_TRUE(window->session().document() == documentAfter);
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoSteps, ::testing::ValuesIn(kUndoSteps),
                         [](const auto& row) { return std::string(row.param.name); });

using UndoTyping = DocumentTest;

// Typing in one field is one step, however many keys it takes; the next
// field starts a step of its own.
TEST_F(UndoTyping, OneFieldsTypingIsOneStep) {
    EntryField& amp = field(Family::amp, Channel::LF);
    QTest::mouseClick(&amp, Qt::LeftButton);
    for (const char* key : {"1", "2", "5"}) {
        QTest::keyClicks(&amp, QString::fromLatin1(key));
        QApplication::processEvents();
    }
    enter(field(Family::sen, Channel::LF), QStringLiteral("90"));
    QApplication::processEvents();
    ASSERT_EQ(amp.text(), "125"); // the click selected the "0" for replacing
    action("actionUndo")->trigger();
    EXPECT_EQ(field(Family::sen, Channel::LF).text(), "0");
    EXPECT_EQ(amp.text(), "125");
    action("actionUndo")->trigger();
    EXPECT_EQ(amp.text(), "0");
    EXPECT_FALSE(action("actionUndo")->isEnabled()) << "the start-up state is no step";
}

} // namespace
} // namespace zelmora::testing
