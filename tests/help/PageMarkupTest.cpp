// The bounds a help page keeps before Qt's rich-text import sees it: every
// page of the real help file and markup real pages are made of keep within
// them; the ways a damaged page makes the import take minutes do not.
#include <QFile>

#include <gtest/gtest.h>

#include "help/viewer/chm/ChmArchive.h"
#include "help/viewer/chm/PageMarkup.h"

namespace zelmora::testing {
namespace {

QByteArray repeated(const QByteArray& unit, int times) {
    QByteArray bytes;
    for (int i = 0; i < times; ++i) {
        bytes += unit;
    }
    return bytes;
}

struct MarkupCase {
    const char* name;
    QByteArray html;
};

class PageMarkupAccepts : public ::testing::TestWithParam<MarkupCase> {};
class PageMarkupRefuses : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(PageMarkupAccepts, PageKeepsWithinTheLimits) {
    EXPECT_TRUE(help::pageWithinLimits(GetParam().html));
}

TEST_P(PageMarkupRefuses, PageIsBeyondTheLimits) {
    EXPECT_FALSE(help::pageWithinLimits(GetParam().html));
}

// The cases at the bounds are sized from these defaults, so they move with the limits when those
// change.
const help::PageMarkupLimits kLimits;

// A list item left open is ended by the next one, so 5000 in a row do not nest. Void and
// self-closed elements, stray closes and tags inside a comment add no depth either. Opening and
// closing tags both count: tags / 2 pairs of b reach the full count and still pass, as do exactly
// depth nested divs.
INSTANTIATE_TEST_SUITE_P(
    Markup, PageMarkupAccepts,
    ::testing::Values(
        MarkupCase{"Empty", ""}, MarkupCase{"TextWithAngleBrackets", "a < b and c > d, 3<4"},
        MarkupCase{"ListItemsLeftOpen", "<ul>" + repeated("<li>item", 5000) + "</ul>"},
        MarkupCase{"ParagraphsLeftOpen", repeated("<p>text", 5000)},
        MarkupCase{"TableCellsAndRowsLeftOpen", "<table>" + repeated("<tr><td>a<td>b", 3000)},
        MarkupCase{"TermsLeftOpen", "<dl>" + repeated("<dt>term<dd>meaning", 3000) + "</dl>"},
        MarkupCase{"VoidAndSelfClosedElements", repeated("<br><img src=a.png><hr/><span/>", 4000)},
        MarkupCase{"StrayClosesIgnored", repeated("</b></div>", 5000)},
        MarkupCase{"CommentsHoldNoTags", "<!--" + repeated("<b>", 30000) + "-->"},
        MarkupCase{"NestedJustWithinTheDepth",
                   repeated("<div>", int(kLimits.depth)) + repeated("</div>", int(kLimits.depth))},
        MarkupCase{"ClosedTagsUpToTheCount", repeated("<b>x</b>", int(kLimits.tags / 2))},
        MarkupCase{"AsLargeAsAllowed", QByteArray(kLimits.bytes, 'x')}),
    [](const auto& row) { return std::string(row.param.name); });

// The li that passes above is refused once it holds an open p, which keeps the next li from ending
// it: 300 repeats leave 600 elements open. Closes of another name end nothing, so the 600 b
// elements stay open. The last three cases are one step past a bound each; br never nests, so
// there the count of tags alone decides.
INSTANTIATE_TEST_SUITE_P(
    Markup, PageMarkupRefuses,
    ::testing::Values(
        MarkupCase{"UnclosedTitles", repeated("<title>", 10000)},
        MarkupCase{"UnclosedInCapitals", repeated("<DIV CLASS=x>", 1000)},
        MarkupCase{"ClosesOfAnotherName", repeated("<b>", 600) + repeated("</i>", 600)},
        MarkupCase{"ListItemsHoldingParagraphs", repeated("<li><p>x", 300)},
        MarkupCase{"NestedTables", repeated("<table><tr><td>", 600)},
        MarkupCase{"NestedJustPastTheDepth", repeated("<div>", int(kLimits.depth) + 1)},
        MarkupCase{"OneTagTooMany", repeated("<br>", int(kLimits.tags) + 1)},
        MarkupCase{"OneByteTooMany", QByteArray(kLimits.bytes + 1, 'x')}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PageMarkupOfTheHelpFile, EveryPageKeepsWithinTheLimits) {
    const auto archive = help::ChmArchive::open(QStringLiteral(ZELMORA_HELP_FILE));
    ASSERT_NE(archive, nullptr);
    // An empty list would let the loop below pass without reading a page.
    ASSERT_FALSE(archive->pages().isEmpty());
    for (const QString& page : archive->pages()) {
        // EXPECT rather than ASSERT, so the loop goes on and names each page that fails.
        EXPECT_TRUE(archive->readPage(page).has_value()) << page.toStdString();
    }
}

} // namespace
} // namespace zelmora::testing
