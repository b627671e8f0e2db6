// The windows on an X server with a window manager, as users meet them:
// which window has the keyboard and which control the focus after the
// advanced window or a message box closes, and where each window lands on
// the screen the first time it opens. Message boxes are the program's real
// ones; keys are delivered to the window that has the keyboard focus, as
// the X server delivers them.
#include "tests/wm/DesktopFixture.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

namespace zelmora::testing {
namespace {

// The three ways out of the advanced window.
struct LeavingCase {
    const char* name;
    bool validRows;
    std::function<void(DesktopTest&)> leave;
};
void PrintTo(const LeavingCase& c, std::ostream* out) {
    *out << c.name;
}

const LeavingCase kLeavingCases[] = {
    {"Cancel", false,
     [](DesktopTest& t) {
         QTest::mouseClick(t.advancedControl<QPushButton>("cmdCancel"), Qt::LeftButton);
     }},
    {"Apply", true,
     [](DesktopTest& t) {
         QTest::mouseClick(t.advancedControl<QPushButton>("CmdOkay"), Qt::LeftButton);
     }},
    // The window manager's own close command: it asks the window to close.
    {"CloseControl", false,
     [](DesktopTest&) {
         ASSERT_EQ(QProcess::execute("xdotool", {"key", "alt+F4"}), 0);
     }},
};

class LeavingAdvanced : public DesktopTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingAdvanced, TheMainWindowHasTheKeyboardOnAdvancedPropertiesAgain) {
    GuiTest::enter(*mainControl<EntryField>("ampLF"), "100");
    openAdvanced();
    if (GetParam().validRows) {
        enterRows("90", "79");
    }
    GetParam().leave(*this);
    ASSERT_TRUE(waitFor([&] { return !advanced().isVisible(); }));

    ASSERT_TRUE(waitFor([&] {
        return QApplication::activeWindow() == window.get() &&
               QGuiApplication::focusWindow() == window->windowHandle();
    })) << "active: "
        << (QApplication::activeWindow() ? "another window" : "none");
    EXPECT_EQ(QApplication::focusWidget(), mainControl<QPushButton>("cmdAdvanced"));
    typeKeys({Qt::Key_Down, Qt::Key_5});
    EXPECT_EQ(mainControl<QComboBox>("Combo2")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(mainControl<EntryField>("ampLF")->text(), QStringLiteral("100"))
        << "the entries were reset";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingAdvanced, ::testing::ValuesIn(kLeavingCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A refusal and a warning answered No: the box belongs to the advanced
// window, and afterwards typing replaces the RF row's near-field reading.
struct RefusalCase {
    const char* name;
    const char* nearRf;
    const char* spotRf;
    QMessageBox::StandardButton answer;
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

const RefusalCase kRefusals[] = {
    {"InvalidSplLevels", "80", "85", QMessageBox::Ok},
    {"FaultyRowAnsweredNo", "90", "90", QMessageBox::No},
};

class AdvancedBox : public DesktopTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AdvancedBox, IsOwnedByTheAdvancedWindowWhichThenTakesTypingInTheRow) {
    openAdvanced();
    enterRows(GetParam().nearRf, GetParam().spotRf);
    answerTheBoxWhenShown(GetParam().answer);
    QTest::mouseClick(advancedControl<QPushButton>("CmdOkay"), Qt::LeftButton);

    EXPECT_EQ(seenBox.owner.data(), &advanced());
    EXPECT_EQ(seenBox.modality, Qt::WindowModal);
    EXPECT_EQ(seenBox.transientParent.data(), advanced().windowHandle());
    EntryField* nearRf = advancedRow<EntryField>("txtN", 1);
    ASSERT_TRUE(waitFor([&] {
        return QApplication::activeWindow() == &advanced() &&
               QGuiApplication::focusWindow() == advanced().windowHandle();
    })) << "the advanced window did not get the keyboard back";
    ASSERT_EQ(QApplication::focusWidget(), nearRf);
    EXPECT_EQ(nearRf->selectedText(), nearRf->text());
    typeKeys({Qt::Key_9, Qt::Key_2});
    EXPECT_EQ(nearRf->text(), QStringLiteral("92"));
    EXPECT_TRUE(advanced().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Boxes, AdvancedBox, ::testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

using MainWindowBox = DesktopTest;

TEST_F(MainWindowBox, ACalculationErrorIsOwnedByTheMainWindowWhichKeepsTheKeyboard) {
    answerTheBoxWhenShown(QMessageBox::Ok);
    QTest::mouseClick(mainControl<QPushButton>("cmdCalc"), Qt::LeftButton);

    EXPECT_EQ(seenBox.owner.data(), window.get());
    EXPECT_EQ(seenBox.modality, Qt::WindowModal);
    EXPECT_EQ(seenBox.transientParent.data(), window->windowHandle());
    EXPECT_TRUE(waitFor([&] {
        return QApplication::activeWindow() == window.get() &&
               QGuiApplication::focusWindow() == window->windowHandle();
    })) << "the main window did not get the keyboard back";
}

using Placement = DesktopTest;

TEST_F(Placement, TheMainWindowsFrameIsCentredOnTheScreen) {
    const QRect available = window->screen()->availableGeometry();
    ASSERT_TRUE(waitFor([&] { return isFramed(*window); }));
    const bool centred = waitFor([&] {
        const QPoint off = outerFrame(*window).center() - available.center();
        return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    });
    EXPECT_TRUE(centred) << "frame " << describe(outerFrame(*window)) << " on "
                         << describe(available);
}

TEST_F(Placement, TheAdvancedWindowsFrameLandsAtItsOffsetsTheFirstTime) {
    ASSERT_TRUE(waitFor([&] { return isFramed(*window); }));
    // The offsets count from where the main window stands when the advanced
    // window opens; a main window still being centred would move away after.
    const QRect available = window->screen()->availableGeometry();
    ASSERT_TRUE(waitFor([&] {
        const QPoint off = outerFrame(*window).center() - available.center();
        return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    })) << "the main window was never centred";
    openAdvanced();
    ASSERT_TRUE(waitFor([&] { return isFramed(advanced()); }));
    const QPoint expected =
        outerFrame(*window).topLeft() + QPoint(layer.toPixels(2200), layer.toPixels(1500));
    const bool placed = waitFor([&] { return outerFrame(advanced()).topLeft() == expected; });
    EXPECT_TRUE(placed) << "frame " << describe(outerFrame(advanced())) << ", main window "
                        << describe(outerFrame(*window));
}

TEST_F(Placement, TheHelpWindowOpensCentredAndWhollyOnTheScreen) {
    const QRect available = window->screen()->availableGeometry();
    ASSERT_EQ(window->screen()->geometry().height(), 1024);
    QTest::mouseClick(mainControl<QPushButton>("cmdHelp"), Qt::LeftButton);
    QMainWindow* viewer = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QMainWindow* candidate : visibleHelpViewers()) {
            viewer = candidate;
        }
        return viewer && viewer->windowHandle() && viewer->windowHandle()->isExposed() &&
               isFramed(*viewer);
    })) << "the help window did not open";
    const bool centredWithin = waitFor([&] {
        const QPoint off = outerFrame(*viewer).center() - available.center();
        return available.contains(outerFrame(*viewer)) && std::abs(off.x()) <= 1 &&
               std::abs(off.y()) <= 1;
    });
    EXPECT_TRUE(centredWithin) << "frame " << describe(outerFrame(*viewer)) << " on "
                               << describe(available);
}

// The help window open on the screen, or nullptr.
QMainWindow* shownViewer() {
    const std::vector<QMainWindow*> viewers = visibleHelpViewers();
    return viewers.empty() ? nullptr : viewers.front();
}

using HelpWindow = DesktopTest;

TEST_F(HelpWindow, AMinimisedHelpWindowComesBackActiveOnTheNextHelp) {
    QTest::mouseClick(mainControl<QPushButton>("cmdHelp"), Qt::LeftButton);
    QMainWindow* viewer = nullptr;
    ASSERT_TRUE(waitFor([&] {
        viewer = shownViewer();
        return viewer && QApplication::activeWindow() == viewer;
    })) << "the help window did not open active";
    viewer->showMinimized();
    ASSERT_TRUE(waitFor([&] { return !viewer->windowHandle()->isExposed(); }))
        << "the window manager did not minimise the help window";
    window->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == window.get(); }));

    QTest::mouseClick(mainControl<QPushButton>("cmdHelp"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] {
        return viewer->windowHandle()->isExposed() && !viewer->isMinimized() &&
               QApplication::activeWindow() == viewer;
    })) << "the help window stayed minimised or without the keyboard";
    help.closeHelp();
    // The next test opens the help window where it opens the first time.
    const QString program = QCoreApplication::applicationName();
    QSettings(program, program).remove(QStringLiteral("helpViewer"));
}

} // namespace
} // namespace zelmora::testing
