// The viewer's search pane on the real ZelmoraHelp.chm: the status line's
// count in words, the searched words highlighted in a page opened from the
// results, and the highlight gone once the reader goes elsewhere.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "help/viewer/window/ChmViewerWindow.h"
#include "tests/help/QStringPrinter.h"

namespace zelmora::testing {
namespace {

using help::ChmArchive;
using help::ChmViewerWindow;

class ChmViewerSearch : public ::testing::Test {
protected:
    void SetUp() override {
        auto archive = ChmArchive::open(QStringLiteral(ZELMORA_HELP_FILE));
        ASSERT_NE(archive, nullptr) << "the build compiles the help file before the tests";
        window = new ChmViewerWindow(std::move(archive));
        window->showDefaultPage();
        window->showPane(ChmViewerWindow::Pane::Search);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        text = window->findChild<QLineEdit*>(QStringLiteral("searchText"));
        button = window->findChild<QPushButton*>(QStringLiteral("searchButton"));
        results = window->findChild<QListWidget*>(QStringLiteral("searchResults"));
        view = window->findChild<QTextBrowser*>(QStringLiteral("topicView"));
        ASSERT_TRUE(text && button && results && view);
    }

    void TearDown() override { delete window; }

    void search(const QString& query) {
        text->clear();
        QTest::keyClicks(text, query);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void openResult(int row) {
        ASSERT_LT(row, results->count());
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                          results->visualItemRect(results->item(row)).center());
    }

    void openResultFor(const QString& page) {
        for (int row = 0; row < results->count(); ++row) {
            if (results->item(row)->data(Qt::UserRole).toString() == page) {
                openResult(row);
                return;
            }
        }
        FAIL() << page.toStdString() << " is not among the results";
    }

    QStringList highlighted() const {
        QStringList texts;
        for (const QTextEdit::ExtraSelection& selection : view->extraSelections()) {
            texts.append(selection.cursor.selectedText());
        }
        return texts;
    }

    ChmViewerWindow* window = nullptr;
    QLineEdit* text = nullptr;
    QPushButton* button = nullptr;
    QListWidget* results = nullptr;
    QTextBrowser* view = nullptr;
};

struct StatusCase {
    const char* name;
    QString query;
    int topics;
    QString status;
};

void PrintTo(const StatusCase& row, std::ostream* out) {
    *out << row.name;
}

class ChmViewerSearchStatus : public ChmViewerSearch,
                              public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ChmViewerSearchStatus, CountsTheTopicsInWords) {
    search(GetParam().query);
    EXPECT_EQ(results->count(), GetParam().topics);
    EXPECT_EQ(window->statusText(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    ChmViewerSearch, ChmViewerSearchStatus,
    ::testing::Values(StatusCase{"OneTopic", "inverse", 1, "1 topic found."},
                      StatusCase{"SeveralTopics", "impedance", 3, "3 topics found."},
                      StatusCase{"NoTopic", "zzzunheardof", 0, "No topics found."},
                      StatusCase{"BlankQuery", "  ", 0, "No topics found."}),
    [](const ::testing::TestParamInfo<StatusCase>& row) { return std::string(row.param.name); });

struct HighlightCase {
    const char* name;
    QString query;
    // What a reader would count as a hit, written out independently of the
    // stemmer.
    QString hitPattern;
};

void PrintTo(const HighlightCase& row, std::ostream* out) {
    *out << row.name;
}

class ChmViewerSearchHighlight : public ChmViewerSearch,
                                 public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(ChmViewerSearchHighlight, OpenedResultShowsEveryHitInTheSelectionColours) {
    search(GetParam().query);
    openResult(0);
    ASSERT_EQ(window->currentPage(), results->item(0)->data(Qt::UserRole).toString());

    QStringList expected;
    const QRegularExpression hit(GetParam().hitPattern, QRegularExpression::CaseInsensitiveOption);
    for (const auto& match : hit.globalMatch(view->toPlainText())) {
        expected.append(match.captured());
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(highlighted(), expected);
    const QTextEdit::ExtraSelection first = view->extraSelections().front();
    EXPECT_EQ(first.format.background().color(),
              view->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(first.format.foreground().color(),
              view->palette().color(QPalette::Active, QPalette::HighlightedText));
    EXPECT_FALSE(view->textCursor().hasSelection()) << "a find in the page keeps its own";
}

INSTANTIATE_TEST_SUITE_P(
    ChmViewerSearch, ChmViewerSearchHighlight,
    ::testing::Values(
        HighlightCase{"EveryInflection", "clipping", "\\bclip(s|ped|ping)?\\b"},
        HighlightCase{"PhraseOnlyWhereTogether", "\"result list\"", "\\bresult\\s+list\\b"},
        HighlightCase{"EveryWordOfTheQuery", "safety margin", "\\b(safety|margins?)\\b"}),
    [](const ::testing::TestParamInfo<HighlightCase>& row) { return std::string(row.param.name); });

TEST_F(ChmViewerSearch, FirstHitIsScrolledIntoView) {
    // In a window this low, "CLIPPED" first stands below the first screen
    // of the results page.
    window->resize(700, 360);
    search(QStringLiteral("clipped"));
    openResult(0);
    ASSERT_EQ(window->currentPage(), QStringLiteral("/results.htm"));
    ASSERT_FALSE(view->extraSelections().isEmpty());
    QTextCursor first = view->extraSelections().front().cursor;
    first.setPosition(first.selectionStart());
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect(first)));
}

TEST_F(ChmViewerSearch, HighlightGoesWithAnyOtherWayToAPageAndKeepsToTheListedSearch) {
    search(QStringLiteral("clipping"));
    openResultFor(QStringLiteral("/results.htm"));
    ASSERT_FALSE(highlighted().isEmpty());

    // The contents entry of the very page shown.
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("contentsTree"));
    ASSERT_NE(tree, nullptr);
    const auto entries = tree->findItems(QStringLiteral("Reading the results"),
                                         Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(entries.size(), 1);
    window->showPane(ChmViewerWindow::Pane::Contents);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(entries.front()).center());
    EXPECT_EQ(window->currentPage(), QStringLiteral("/results.htm"));
    EXPECT_TRUE(highlighted().isEmpty());

    // Another result after the search text changed without a new search:
    // the hits are those of the search that listed it.
    window->showPane(ChmViewerWindow::Pane::Search);
    text->setText(QStringLiteral("zzzunheardof"));
    openResultFor(QStringLiteral("/gettingstarted.htm"));
    ASSERT_EQ(window->currentPage(), QStringLiteral("/gettingstarted.htm"));
    const QStringList hits = highlighted();
    ASSERT_FALSE(hits.isEmpty());
    for (const QString& hit : hits) {
        EXPECT_TRUE(hit.startsWith(QStringLiteral("clip"), Qt::CaseInsensitive))
            << hit.toStdString();
    }

    // A link in the page.
    window->activateWindow();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    ASSERT_TRUE(view->textCursor().hasSelection()) << "a link is selected";
    const QString before = window->currentPage();
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_NE(window->currentPage(), before);
    EXPECT_TRUE(highlighted().isEmpty());

    // An index entry.
    window->showPane(ChmViewerWindow::Pane::Search);
    openResultFor(QStringLiteral("/results.htm"));
    ASSERT_FALSE(highlighted().isEmpty());
    auto* index = window->findChild<QListWidget*>(QStringLiteral("indexList"));
    ASSERT_NE(index, nullptr);
    window->showPane(ChmViewerWindow::Pane::Index);
    const auto keywords = index->findItems(QStringLiteral("CLIPPED"), Qt::MatchExactly);
    ASSERT_EQ(keywords.size(), 1);
    QTest::mouseClick(index->viewport(), Qt::LeftButton, {},
                      index->visualItemRect(keywords.front()).center());
    EXPECT_EQ(window->currentPage(), QStringLiteral("/results.htm"));
    EXPECT_TRUE(highlighted().isEmpty());
}

} // namespace
} // namespace zelmora::testing
