// The viewer window as a reader drives it with the keyboard and the wheel,
// on the program's real help file: back, forward and home from wherever the
// focus is, zoom, find in the page, the tabs' access keys, the contents
// following the page, print, the status line, a minimised window shown
// again and the frame kept between runs.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

#include "help/viewer/window/PageColours.h"
#include "tests/help/ViewerOnHelpFile.h"

namespace zelmora::testing {
namespace {

using help::ChmViewerWindow;
using help::HTMLHelp;
using Pane = ChmViewerWindow::Pane;

// The settings the viewer keeps its frame in (the test program's own, in a
// temporary folder).
QSettings viewerSettings() {
    const QString program = QCoreApplication::applicationName();
    return QSettings(program, program);
}

class ViewerWindowTest : public ViewerOnHelpFile {
protected:
    void SetUp() override {
        viewerSettings().remove(QStringLiteral("helpViewer"));
        ViewerOnHelpFile::SetUp();
    }

    void TearDown() override {
        ViewerOnHelpFile::TearDown();
        viewerSettings().remove(QStringLiteral("helpViewer"));
    }

    // The viewer on the main window's topic, active, as "&Help" leaves it.
    ChmViewerWindow* openActive() {
        access.ShowHelpTopic(0);
        ChmViewerWindow* window = onlyWindow();
        if (window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    static QTextBrowser* page(QWidget* window) { return child<QTextBrowser>(window, "topicView"); }

    // Keys go where the keyboard is, as a reader's would.
    static void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }

    static QString heading(QWidget* window) {
        return page(window)->document()->firstBlock().text();
    }
};

// --- A minimised window comes back ----------------------------------------

struct ShowAgainCase {
    const char* name;
    Qt::WindowStates before; // with Qt::WindowMinimized added
    std::function<void(help::HelpAccess&, HTMLHelp&)> call;
};

class MinimisedViewer : public ViewerWindowTest,
                        public ::testing::WithParamInterface<ShowAgainCase> {};

TEST_P(MinimisedViewer, ShowingHelpAgainRestoresRaisesAndActivatesIt) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    window->setWindowState(GetParam().before | Qt::WindowMinimized);
    ASSERT_TRUE(window->isMinimized());

    GetParam().call(access, object);

    ASSERT_EQ(onlyWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->windowState() & ~Qt::WindowActive, GetParam().before)
        << "a maximised or full-screen window stays so";
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

INSTANTIATE_TEST_SUITE_P(
    ChmViewer, MinimisedViewer,
    ::testing::Values(
        ShowAgainCase{"TopicOfAWindow", Qt::WindowNoState,
                      [](help::HelpAccess& access, HTMLHelp&) { access.ShowHelpTopic(3); }},
        ShowAgainCase{"ContentsKeepsItMaximised", Qt::WindowMaximized,
                      [](help::HelpAccess&, HTMLHelp& help) { help.HHDisplayContents(); }},
        ShowAgainCase{"IndexKeepsItFullScreen", Qt::WindowFullScreen,
                      [](help::HelpAccess&, HTMLHelp& help) { help.HHDisplayIndex(); }},
        ShowAgainCase{"Search", Qt::WindowNoState,
                      [](help::HelpAccess&, HTMLHelp& help) { help.HHDisplaySearch(); }},
        ShowAgainCase{"Keyword", Qt::WindowNoState,
                      [](help::HelpAccess&, HTMLHelp& help) {
                          help.HHKeyword("Headroom");
                          help.HHDisplayKeyword();
                      }}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Back, forward and home from wherever the keyboard is -----------------

struct FocusPlace {
    const char* name;
    Pane pane;
    const char* control;
};

class HistoryKeys : public ViewerWindowTest, public ::testing::WithParamInterface<FocusPlace> {};

TEST_P(HistoryKeys, AltArrowsAndAltHomeActOnceWhereverTheFocusIs) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    auto* back = child<QAction>(window, "backAction");
    auto* forward = child<QAction>(window, "forwardAction");
    auto* home = child<QAction>(window, "homeAction");
    ASSERT_TRUE(back && forward && home);
    EXPECT_FALSE(forward->isEnabled()) << "nothing to go forward to yet";
    EXPECT_TRUE(home->isEnabled()) << "the main window's topic is not the first page";

    ASSERT_TRUE(window->showPage(QStringLiteral("results.htm")));
    ASSERT_TRUE(window->showPage(QStringLiteral("formulas.htm")));
    window->showPane(GetParam().pane);
    QWidget* place = child<QWidget>(window, GetParam().control);
    ASSERT_NE(place, nullptr);
    place->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), place);

    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window->currentPage(), QStringLiteral("/results.htm")) << "one page back, not two";
    EXPECT_TRUE(forward->isEnabled());
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window->currentPage(), QStringLiteral("/mainwindow.htm"));
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(window->currentPage(), QStringLiteral("/results.htm")) << "one page on, not two";
    press(Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(window->currentPage(), QStringLiteral("/gettingstarted.htm"));
    EXPECT_FALSE(home->isEnabled()) << "already on the first page";
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), place) << "the keyboard stays where it was";

    // Back as far as it goes: then it is off, and the key leaves the page.
    for (int step = 0; step < 10 && back->isEnabled(); ++step) {
        press(Qt::Key_Left, Qt::AltModifier);
    }
    ASSERT_FALSE(back->isEnabled());
    const QString first = window->currentPage();
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window->currentPage(), first);
}

INSTANTIATE_TEST_SUITE_P(ChmViewer, HistoryKeys,
                         ::testing::Values(FocusPlace{"Page", Pane::Contents, "topicView"},
                                           FocusPlace{"ContentsTree", Pane::Contents,
                                                      "contentsTree"},
                                           FocusPlace{"IndexFilter", Pane::Index, "indexFilter"},
                                           FocusPlace{"IndexList", Pane::Index, "indexList"},
                                           FocusPlace{"SearchField", Pane::Search, "searchText"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ViewerWindowTest, ToolBarNamesEachCommandAndItsKey) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    auto* bar = child<QToolBar>(window, "viewerToolBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isMovable());
    QStringList names;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (button->defaultAction() == nullptr) {
            continue; // the toolbar's own extension button
        }
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        const QKeySequence key = button->defaultAction()->shortcut();
        EXPECT_TRUE(button->toolTip().contains(key.toString(QKeySequence::NativeText)))
            << button->toolTip().toStdString();
        names << button->accessibleName();
    }
    EXPECT_EQ(names, (QStringList{"Back", "Forward", "Home", "Print…", "Zoom Out", "Zoom In",
                                  "Actual Size", "Find"}));
}

// --- Zoom -------------------------------------------------------------------

// The size of the text at `words` in the page shown, in points.
double pointSizeOf(QTextBrowser* view, const QString& words) {
    const QTextCursor found = view->document()->find(words);
    return found.isNull() ? 0.0 : found.charFormat().fontPointSize();
}

struct ZoomCase {
    const char* name;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    int percent;
};

class ZoomKeys : public ViewerWindowTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomKeys, StepTheTextSizeAndSayTheLevel) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    QTextBrowser* view = page(window);
    const QString title = QStringLiteral("The main window");
    const double actual = pointSizeOf(view, title);
    ASSERT_GT(actual, 0.0);
    view->setFocus();
    for (const auto& [key, modifiers] : GetParam().keys) {
        press(key, modifiers);
    }
    EXPECT_EQ(window->zoomPercent(), GetParam().percent);
    EXPECT_NEAR(pointSizeOf(view, title), actual * GetParam().percent / 100.0, 0.01);
    auto* level = child<QLabel>(window, "zoomLevel");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->text().contains(QString::number(GetParam().percent) + " %"))
        << level->text().toStdString();
}

const auto kCtrl = Qt::KeyboardModifiers(Qt::ControlModifier);

INSTANTIATE_TEST_SUITE_P(
    ChmViewer, ZoomKeys,
    ::testing::Values(
        ZoomCase{"CtrlPlus", {{Qt::Key_Plus, kCtrl}}, 110},
        ZoomCase{"CtrlEqualsAsOnKeyboardsWithoutPlus", {{Qt::Key_Equal, kCtrl}}, 110},
        ZoomCase{"CtrlMinus", {{Qt::Key_Minus, kCtrl}}, 90},
        ZoomCase{"TwoStepsInThenOneOut",
                 {{Qt::Key_Plus, kCtrl}, {Qt::Key_Plus, kCtrl}, {Qt::Key_Minus, kCtrl}},
                 110},
        ZoomCase{"CtrlZeroBackToActualSize",
                 {{Qt::Key_Plus, kCtrl}, {Qt::Key_Plus, kCtrl}, {Qt::Key_0, kCtrl}},
                 100},
        ZoomCase{"NoFurtherOutThanHalf", std::vector(12, std::pair{int(Qt::Key_Minus), kCtrl}), 50},
        ZoomCase{"NoFurtherInThanThreeTimes", std::vector(30, std::pair{int(Qt::Key_Plus), kCtrl}),
                 300}),
    [](const auto& row) { return std::string(row.param.name); });

void wheel(QWidget* viewport, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

TEST_F(ViewerWindowTest, CtrlWheelZoomsInStepsAndPlainWheelOnlyScrolls) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    QTextBrowser* view = page(window);
    wheel(view->viewport(), 120, Qt::ControlModifier);
    EXPECT_EQ(window->zoomPercent(), 110);
    wheel(view->viewport(), -120, Qt::ControlModifier);
    wheel(view->viewport(), -120, Qt::ControlModifier);
    EXPECT_EQ(window->zoomPercent(), 90);
    wheel(view->viewport(), -120, Qt::NoModifier);
    EXPECT_EQ(window->zoomPercent(), 90);
}

TEST_F(ViewerWindowTest, ZoomStaysOnTheNextPageAndBack) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    QTextBrowser* view = page(window);
    ASSERT_TRUE(window->showPage(QStringLiteral("results.htm")));
    const QString results = QStringLiteral("Reading the results");
    const double actual = pointSizeOf(view, results);
    ASSERT_TRUE(window->showPage(QStringLiteral("mainwindow.htm")));
    view->setFocus();
    press(Qt::Key_Plus, Qt::ControlModifier);
    press(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(window->zoomPercent(), 125);
    const QString title = QStringLiteral("The main window");
    const double zoomed = pointSizeOf(view, title);
    ASSERT_TRUE(window->showPage(QStringLiteral("mainwindow.htm#amp")));
    EXPECT_DOUBLE_EQ(pointSizeOf(view, title), zoomed) << "a place in the same page: no rescale";

    press(Qt::Key_Left, Qt::AltModifier);
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window->currentPage(), QStringLiteral("/results.htm"));
    EXPECT_NEAR(pointSizeOf(view, results), actual * 1.25, 0.01);
    press(Qt::Key_Right, Qt::AltModifier);
    press(Qt::Key_Right, Qt::AltModifier);
    press(Qt::Key_Left, Qt::AltModifier);
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_NEAR(pointSizeOf(view, results), actual * 1.25, 0.01) << "scaled once, not again";
}

// --- Find in the page -------------------------------------------------------

// Where `words` begins in the page, every time, as the document finds it.
std::vector<int> positionsOf(QTextBrowser* view, const QString& words) {
    std::vector<int> positions;
    for (QTextCursor at = view->document()->find(words); !at.isNull();
         at = view->document()->find(words, at)) {
        positions.push_back(at.selectionStart());
    }
    return positions;
}

class FindInPage : public ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        window = openActive();
        ASSERT_NE(window, nullptr);
        view = page(window);
        bar = child<QWidget>(window, "findBar");
        field = child<QLineEdit>(window, "findText");
        message = child<QLabel>(window, "findMessage");
        ASSERT_TRUE(view && bar && field && message);
        view->setFocus();
    }

    int selectedAt() const {
        const QTextCursor cursor = view->textCursor();
        return cursor.hasSelection() ? cursor.selectionStart() : -1;
    }

    ChmViewerWindow* window = nullptr;
    QTextBrowser* view = nullptr;
    QWidget* bar = nullptr;
    QLineEdit* field = nullptr;
    QLabel* message = nullptr;
};

TEST_F(FindInPage, EnterAndF3GoRoundTheMatchesAndShiftF3GoesBack) {
    const std::vector<int> all = positionsOf(view, QStringLiteral("channel"));
    ASSERT_GE(all.size(), 2u) << "the main window's page names channels more than once";
    EXPECT_FALSE(bar->isVisible());
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), field);
    // Match case is off: the capital C of a heading is found too.
    QTest::keyClicks(field, QStringLiteral("CHANNEL"));
    EXPECT_EQ(selectedAt(), all[0]) << "found while typing";
    press(Qt::Key_Return);
    EXPECT_EQ(selectedAt(), all[1]);
    EXPECT_EQ(view->textCursor().selectedText().toLower(), QStringLiteral("channel"));
    press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(selectedAt(), all[0]);
    press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(selectedAt(), all.back()) << "backwards round the start";
    EXPECT_FALSE(message->text().isEmpty()) << "says it went round";
    press(Qt::Key_F3);
    EXPECT_EQ(selectedAt(), all[0]) << "forwards round the end";
    press(Qt::Key_F3);
    EXPECT_EQ(selectedAt(), all[1]);
    EXPECT_TRUE(message->text().isEmpty());
}

TEST_F(FindInPage, TextNotInThePageSaysSoAndKeepsTheSelection) {
    press(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("channel"));
    const int before = selectedAt();
    ASSERT_GE(before, 0);
    QTest::keyClicks(field, QStringLiteral("zzqx"));
    EXPECT_EQ(message->text(), QStringLiteral("Not found"));
    press(Qt::Key_Return);
    EXPECT_EQ(message->text(), QStringLiteral("Not found"));
    EXPECT_EQ(selectedAt(), before);
}

TEST_F(FindInPage, MatchCaseFindsOnlyTheSameCapitals) {
    const std::vector<int> exact = positionsOf(view, QStringLiteral("Channel"));
    press(Qt::Key_F, Qt::ControlModifier);
    auto* matchCase = child<QAbstractButton>(window, "findMatchCase");
    ASSERT_NE(matchCase, nullptr);
    EXPECT_FALSE(matchCase->isChecked());
    matchCase->setChecked(true);
    QTest::keyClicks(field, QStringLiteral("CHANNEL"));
    EXPECT_EQ(message->text(), QStringLiteral("Not found"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Channel"));
    press(Qt::Key_Return);
    ASSERT_FALSE(exact.empty());
    EXPECT_EQ(view->textCursor().selectedText(), QStringLiteral("Channel"));
}

TEST_F(FindInPage, EscClosesTheBarFirstThenTheWindow) {
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), view) << "the keyboard goes back to the page";

    // F3 with text already typed finds again without opening the field first.
    press(Qt::Key_F3);
    EXPECT_TRUE(bar->isVisible());
    view->setFocus();
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "the bar is open but the keyboard is on the page";
}

TEST_F(FindInPage, EscClosesTheWindowFromThePanes) {
    auto* filter = child<QLineEdit>(window, "indexFilter");
    window->showPane(Pane::Index);
    filter->setFocus();
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(desktop.viewer().windows().empty());
}

// --- The tabs' access keys --------------------------------------------------

struct TabKeyCase {
    const char* name;
    Qt::Key key;
    Pane pane;
    const char* focus;
};

class TabAccessKeys : public ViewerWindowTest, public ::testing::WithParamInterface<TabKeyCase> {};

TEST_P(TabAccessKeys, SwitchTheTabAndTakeTheKeyboardIntoIt) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    // From the other end of the window, and from another tab.
    window->showPane(GetParam().pane == Pane::Search ? Pane::Index : Pane::Search);
    page(window)->setFocus();
    press(GetParam().key, Qt::AltModifier);
    EXPECT_EQ(window->currentPane(), GetParam().pane);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(GetParam().focus));
}

INSTANTIATE_TEST_SUITE_P(
    ChmViewer, TabAccessKeys,
    ::testing::Values(TabKeyCase{"AltC", Qt::Key_C, Pane::Contents, "contentsTree"},
                      TabKeyCase{"AltI", Qt::Key_I, Pane::Index, "indexFilter"},
                      TabKeyCase{"AltS", Qt::Key_S, Pane::Search, "searchText"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ViewerWindowTest, NoTwoControlsShareAnAccessKey) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    QStringList texts;
    auto* tabs = child<QTabWidget>(window, "navigationTabs");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        texts << tabs->tabText(tab);
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (QAction* menu : window->menuBar()->actions()) {
        texts << menu->text();
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy()) {
            texts << label->text();
        }
    }
    std::map<QKeySequence, QString> owners;
    for (const QString& text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty()) {
            continue;
        }
        const auto [at, fresh] = owners.emplace(key, text);
        EXPECT_TRUE(fresh) << text.toStdString() << " and " << at->second.toStdString();
    }
    for (const char* key : {"Alt+C", "Alt+I", "Alt+S", "Alt+L", "Alt+W"}) {
        EXPECT_EQ(owners.count(QKeySequence(QLatin1String(key))), 1u) << key;
    }
}

// --- The contents follow the page -------------------------------------------

struct FollowCase {
    const char* name;
    std::function<void(ChmViewerWindow&, HTMLHelp&)> go;
    const char* entry;
};

class ContentsFollow : public ViewerWindowTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ContentsFollow, SelectsTheEntryOfThePageShownAndOpensItsParents) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->showPage(QStringLiteral("headroomreport.htm")));
    ASSERT_TRUE(window->showPage(QStringLiteral("formulas.htm")));
    auto* tree = child<QTreeWidget>(window, "contentsTree");
    tree->collapseAll();

    GetParam().go(*window, object);

    QTreeWidgetItem* current = tree->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), QLatin1String(GetParam().entry));
    EXPECT_TRUE(current->isSelected());
    for (QTreeWidgetItem* parent = current->parent(); parent; parent = parent->parent()) {
        EXPECT_TRUE(parent->isExpanded()) << parent->text(0).toStdString();
    }
    EXPECT_TRUE(tree->viewport()->rect().intersects(tree->visualItemRect(current)));
}

INSTANTIATE_TEST_SUITE_P(
    ChmViewer, ContentsFollow,
    ::testing::Values(
        FollowCase{"Back",
                   [](ChmViewerWindow&, HTMLHelp&) {
                       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
                   },
                   "Reading the headroom report"},
        FollowCase{"Home",
                   [](ChmViewerWindow&, HTMLHelp&) {
                       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::AltModifier);
                   },
                   "Getting started"},
        FollowCase{"IndexEntry",
                   [](ChmViewerWindow& window, HTMLHelp&) {
                       window.showPane(Pane::Index);
                       auto* filter = window.findChild<QLineEdit*>(QStringLiteral("indexFilter"));
                       QTest::keyClicks(filter, QStringLiteral("Head"));
                       QTest::keyClick(filter, Qt::Key_Return);
                   },
                   "Reading the results"},
        FollowCase{"LinkInThePage",
                   [](ChmViewerWindow& window, HTMLHelp&) {
                       ASSERT_TRUE(window.showPage(QStringLiteral("gettingstarted.htm")));
                       auto* view = window.findChild<QTextBrowser*>(QStringLiteral("topicView"));
                       view->setFocus();
                       QTest::keyClick(view, Qt::Key_Tab);
                       QTest::keyClick(view, Qt::Key_Return);
                   },
                   "Messages and how to fix them"},
        FollowCase{"HelpCall",
                   [](ChmViewerWindow&, HTMLHelp& help) {
                       help.HHTopicURL("setupfiles.htm");
                       help.HHDisplayTopicURL();
                   },
                   "Menus, setup files, export and print"}),
    [](const auto& row) { return std::string(row.param.name); });

// --- The status line ------------------------------------------------------

TEST_F(ViewerWindowTest, StatusMessageGoesWhenAnotherPaneIsChosen) {
    access.ShowHelpTopic(99);
    ChmViewerWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_FALSE(window->statusText().isEmpty());
    page(window)->setFocus();
    press(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(window->statusText().isEmpty());

    window->setStatus(QStringLiteral("Something about the index"));
    window->showPane(Pane::Search);
    EXPECT_TRUE(window->statusText().isEmpty());
}

// --- Print ------------------------------------------------------------------

TEST_F(ViewerWindowTest, CtrlPOpensThePreviewOfThePageShown) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    int previewPages = -1;
    QWidget* owner = nullptr;
    window->setDialogRunner([&](QDialog& dialog) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(&dialog), nullptr);
        owner = dialog.parentWidget();
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        previewPages = preview->pageCount();
    });
    page(window)->setFocus();
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(owner, window);
    EXPECT_GE(previewPages, 1);
}

TEST_F(ViewerWindowTest, PrintedPageCarriesThePagesText) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->showPage(QStringLiteral("formulas.htm")));
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        window->printPage(printer);
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("The formulas in plain words")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("logarithm")));
}

// --- The frame between runs -------------------------------------------------

TEST_F(ViewerWindowTest, WindowOpensWhereItWasClosed) {
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    const QRect available = window->screen()->availableGeometry();
    const QRect chosen(available.topLeft() + QPoint(40, 30), QSize(640, 480));
    window->setGeometry(chosen);
    access.CloseHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    window = openActive();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), chosen);
}

TEST_F(ViewerWindowTest, FrameSavedOffTheScreensComesBackWhollyOnOne) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QSettings settings = viewerSettings();
        // Where a second screen, since unplugged, was; larger than this one.
        settings.setValue(QStringLiteral("helpViewer/frame"),
                          QRect(available.right() + 500, 100, available.width() + 300, 700));
        settings.setValue(QStringLiteral("helpViewer/size"), QSize(available.width() + 300, 700));
    }
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_EQ(window->height(), 700);
}

// --- Colour schemes ---------------------------------------------------------

QPalette darkScheme() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ButtonText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Link, QColor(0x29, 0x80, 0xb9));
    return dark;
}

// What lies behind the text at `at`, as the page view paints it.
QColor behindText(const QTextCursor& at, const QTextCharFormat& format, const QColor& page) {
    if (format.background().style() != Qt::NoBrush) {
        return format.background().color();
    }
    if (at.blockFormat().background().style() != Qt::NoBrush) {
        return at.blockFormat().background().color();
    }
    if (const QTextTable* table = at.currentTable()) {
        const QTextTableCell cell = table->cellAt(at.position());
        if (cell.format().background().style() != Qt::NoBrush) {
            return cell.format().background().color();
        }
    }
    return page;
}

struct SchemeCase {
    const char* name;
    bool dark;
    const char* page;
};

class PageInScheme : public ViewerWindowTest, public ::testing::WithParamInterface<SchemeCase> {
protected:
    void TearDown() override {
        ViewerWindowTest::TearDown();
        QApplication::setPalette(QPalette());
    }
};

TEST_P(PageInScheme, EveryTextReadsOnWhatIsBehindIt) {
    if (GetParam().dark) {
        QApplication::setPalette(darkScheme());
    }
    ChmViewerWindow* window = openActive();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->showPage(QLatin1String(GetParam().page)));
    QTextBrowser* view = page(window);
    const QColor pageColour = view->palette().color(QPalette::Base);
    const QColor textColour = view->palette().color(QPalette::Text);
    int texts = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Links keep the scheme's link colour; a named place is text.
            if (!format.anchorHref().isEmpty() || fragment.text().trimmed().isEmpty()) {
                continue;
            }
            QTextCursor at(view->document());
            at.setPosition(fragment.position());
            const QColor colour = format.foreground().style() != Qt::NoBrush
                                      ? format.foreground().color()
                                      : textColour;
            EXPECT_GE(help::pageContrast(colour, behindText(at, format, pageColour)), 4.5)
                << fragment.text().toStdString();
            ++texts;
        }
    }
    EXPECT_GT(texts, 10);
    if (!GetParam().dark) {
        // A light scheme shows the page's own heading colour.
        const QTextCursor heading = view->document()->find(QStringLiteral("The main window"));
        ASSERT_FALSE(heading.isNull());
        EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0x1c, 0x3f, 0x6e));
    }
}

INSTANTIATE_TEST_SUITE_P(ChmViewer, PageInScheme,
                         ::testing::Values(SchemeCase{"LightMainWindowPage", false,
                                                      "mainwindow.htm"},
                                           SchemeCase{"DarkMainWindowPage", true, "mainwindow.htm"},
                                           SchemeCase{"DarkAdvancedPage", true, "advanced.htm"},
                                           SchemeCase{"DarkResultsPage", true, "results.htm"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
