// The menu bar by keyboard: each shortcut reaches its command, Ctrl+Q and F1
// take the very paths of "&Exit" and "&Help", the window's own access keys
// still click its buttons, the client area keeps its size and place, and
// while the advanced window is up the menus take nothing.
#include "app/services/HelpSeam.h"
#include "tests/app/fixtures/DocumentFixture.h"

namespace zelmora::testing {
namespace {

// The key is pressed once for each row, and expect then reads what the fixture recorded. It takes
// the DocumentTest base, so the rows can be written before the MenuShortcut class is declared.
struct Shortcut {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // What the key must have done, on a window whose results are shown.
    std::function<void(DocumentTest&)> expect;
};

// Googletest finds this overload through the namespace of Shortcut. Without it a failing case
// would print the bytes of the struct instead of the row's name.
void PrintTo(const Shortcut& row, std::ostream* out) {
    *out << row.name;
}

const Shortcut kShortcuts[] = {
    {"OpenAsksForAFile", Qt::Key_O, Qt::ControlModifier,
     [](DocumentTest& t) { EXPECT_EQ(t.dialogs.opens, 1); }},
    {"SaveOfAnUntitledSetupAsksForAName", Qt::Key_S, Qt::ControlModifier,
     [](DocumentTest& t) { EXPECT_EQ(t.dialogs.saves, 1); }},
    {"SaveAsAsksForAName", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
     [](DocumentTest& t) { EXPECT_EQ(t.dialogs.saves, 1); }},
    {"PrintShowsThePreview", Qt::Key_P, Qt::ControlModifier,
     [](DocumentTest& t) { EXPECT_EQ(t.dialogs.previews, 1); }},
    {"F1OpensTheMainWindowsTopic", Qt::Key_F1, Qt::NoModifier,
     [](DocumentTest& t) { EXPECT_EQ(t.help.topics, std::vector<int>{kMainWindowHelpTopic}); }},
    {"QuitEndsTheProgramAsExitDoes", Qt::Key_Q, Qt::ControlModifier,
     [](DocumentTest& t) {
         EXPECT_EQ(t.programExit.calls, 1);
         // Quitting must close help at least once; closing it more often also passes, so the
         // number is not pinned.
         EXPECT_GE(t.help.closes, 1);
         EXPECT_FALSE(t.window->isVisible());
     }},
};

class MenuShortcut : public DocumentTest, public ::testing::WithParamInterface<Shortcut> {};

TEST_P(MenuShortcut, ReachesItsCommand) {
    enterTwoSpeakerSystem();
    // The results are made first, and the assertion ends the test before the key press if the list
    // is not full.
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    ASSERT_EQ(List1()->count(), kResultLineCount);
    press(GetParam().key, GetParam().modifiers);
    GetParam().expect(*this);
    // The sum adds up the recorded commands, so a key that reached its own command and a second
    // one gives 2 and fails here although its expect passed. For Ctrl+Q it is one programExit call
    // and nothing else. help.closes stays out of the sum because quitting closes help as well.
    EXPECT_EQ(dialogs.opens + dialogs.saves + dialogs.previews + dialogs.exports +
                  static_cast<int>(help.topics.size()) + programExit.calls,
              1)
        << "one key, one command";
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, MenuShortcut, ::testing::ValuesIn(kShortcuts),
                         [](const auto& row) { return std::string(row.param.name); });

// Here the check returns a bool instead of using EXPECT, because it is polled: a false answer at
// first only means that the click has not happened yet.
struct AccessKey {
    const char* name;
    Qt::Key key;
    // Whether the button's click has happened; an access key clicks after
    // the short animation of a visible press.
    std::function<bool(DocumentTest&)> clicked;
};

void PrintTo(const AccessKey& row, std::ostream* out) {
    *out << row.name;
}

// In the advanced row hasAdvanced() is asked first, so advanced() is not reached while polling
// until the window exists.
const AccessKey kAccessKeys[] = {
    {"AltCCalculates", Qt::Key_C,
     [](DocumentTest& t) { return t.List1()->count() == kResultLineCount; }},
    {"AltAOpensTheAdvancedWindow", Qt::Key_A,
     [](DocumentTest& t) { return t.window->hasAdvanced() && t.advanced().isVisible(); }},
    {"AltHOpensHelp", Qt::Key_H,
     [](DocumentTest& t) { return t.help.topics == std::vector<int>{kMainWindowHelpTopic}; }},
    {"AltEExits", Qt::Key_E, [](DocumentTest& t) { return t.programExit.calls == 1; }},
};

class WindowAccessKey : public DocumentTest, public ::testing::WithParamInterface<AccessKey> {};

TEST_P(WindowAccessKey, StillClicksItsButtonAndOpensNoMenu) {
    enterTwoSpeakerSystem();
    press(GetParam().key, Qt::AltModifier);
    // Looked at straight after the key and before any waiting: a menu that had taken the Alt key
    // would be the active popup now.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // qWaitFor keeps events running and returns as soon as clicked is true, so the 2000
    // milliseconds are a limit, not a fixed delay.
    EXPECT_TRUE(QTest::qWaitFor([this] { return GetParam().clicked(*this); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowAccessKey, ::testing::ValuesIn(kAccessKeys),
                         [](const auto& row) { return std::string(row.param.name); });

using DocumentMenus = DocumentTest;

TEST_F(DocumentMenus, EachMenuOpensByItsOwnAccessKey) {
    const auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (const QAction* menu : bar->actions()) {
        titles << menu->text();
    }
    // The ampersands are compared too, which pins the access letters F, D, V and P. E and H are
    // not among them, since the window's buttons answer to those in kAccessKeys.
    EXPECT_EQ(titles, (QStringList{"&File", "E&dit", "&View", "Hel&p"}));
    // Only the first entry spells out std::pair; the type of the list is deduced from it, and the
    // bare braces after it convert to that type.
    for (const auto& [key, firstItem] : {std::pair{Qt::Key_F, "actionOpenSetup"},
                                         {Qt::Key_D, "actionUndo"},
                                         {Qt::Key_V, "actionHeadroomReport"},
                                         {Qt::Key_P, "actionHelpContents"}}) {
        press(key, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The cast gives null both when no popup is up and when the popup is not a menu. The
        // message names the round of the loop that failed.
        ASSERT_NE(menu, nullptr) << firstItem;
        EXPECT_EQ(menu->actions().front(), action(firstItem));
        QTest::keyClick(menu, Qt::Key_Escape);
        // A popup still up after the first Escape gets a second one, or it would stand in the way
        // of the next round's Alt key.
        if (QApplication::activePopupWidget() != nullptr) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        }
    }
}

TEST_F(DocumentMenus, TheMenuBarStandsAboveTheUnchangedClientArea) {
    const auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(clientSize(*window), QSize(738, 507));
    EXPECT_EQ(window->clientArea().pos(), QPoint(0, bar->height()));
    // The bar adds to the window's height and takes nothing from the client area: with a bar 22
    // pixels high the window would be 738 by 529.
    EXPECT_EQ(window->size(), QSize(738, 507 + bar->height()));
    EXPECT_EQ(List1()->parentWidget(), &window->clientArea());
    // At 96 dots per inch a pixel is 15 twips, so 120 / 15 = 8 and 4800 / 15 = 320.
    EXPECT_EQ(List1()->pos(), QPoint(8, 320)); // 120, 4800 twips in the client area
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window stays fixed";
}

// The bar reads in the desktop's menu font as it is, none of its width or
// weight taken from the window's narrow control font.
TEST_F(DocumentMenus, TheMenuBarReadsInTheDesktopsFont) {
    const auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Asking with the bar as argument gives the font the application sets for that kind of widget,
    // which may differ from its general font.
    const QFont desktop = QApplication::font(bar);
    EXPECT_EQ(bar->font().family(), desktop.family());
    EXPECT_EQ(bar->font().pointSizeF(), desktop.pointSizeF());
    EXPECT_EQ(bar->font().stretch(), desktop.stretch());
    EXPECT_EQ(bar->font().weight(), desktop.weight());
    // Comparing whole fonts also covers attributes not listed above, such as italics; the single
    // checks tell which property differs.
    EXPECT_EQ(bar->font(), desktop);
}

TEST_F(DocumentMenus, WhileTheAdvancedWindowIsUpTheMenusTakeNothingAndF1IsItsHelp) {
    // A fatal assertion inside a helper only leaves the helper, so this wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(openAdvanced());
    EXPECT_FALSE(window->findChild<QMenuBar*>()->isEnabled());
    // The key is sent to the main window itself, so zero opens cannot come from the advanced
    // window having had the focus.
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.opens, 0);
    QTest::keyClick(txtN(0), Qt::Key_F1);
    // Comparing the whole list also shows that F1 did not open the main window's topic besides
    // this one.
    EXPECT_EQ(help.topics, std::vector<int>{kAdvancedWindowHelpTopic});
    QTest::mouseClick(cmdCancel(), Qt::LeftButton);
    EXPECT_TRUE(window->findChild<QMenuBar*>()->isEnabled());
}

TEST_F(DocumentMenus, AboutNamesTheVersionCreditsLicenceAndAddress) {
    // Both macros must be string literals, since they are joined to the neighbouring text at
    // compile time.
    expectBox(QStringLiteral("Zelmora (Version " ZELMORA_EXPECTED_VERSION
                             " Beta)\r\nHow loud a home-theatre loudspeaker system can play.\r\n"
                             "\r\nZelmora is free to use and share. Thanks to everyone who "
                             "measured, tested and reported.\r\n\r\nReleased under the MIT "
                             "licence.\r\n" ZELMORA_WEB_ADDRESS),
              QStringLiteral("About Zelmora"));
    // Alt+P opens the Help menu, and the plain A then picks its About item.
    press(Qt::Key_P, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

} // namespace
} // namespace zelmora::testing
