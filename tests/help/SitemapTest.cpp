// The contents and index reader: nesting, pages per entry, and markup that
// is not an entry.
#include <gtest/gtest.h>

#include "help/viewer/chm/Sitemap.h"

namespace zelmora::help {
namespace {

TEST(Sitemap, NestedListsBecomeChildrenOfTheEntryBefore) {
    const auto entries = parseSitemap(QStringLiteral(
        "<OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"Ignored\"></OBJECT>"
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Top\">"
        "<param name=\"Local\" value=\"top.htm\"></OBJECT>"
        "<UL><LI><object TYPE='text/sitemap'><PARAM NAME=name VALUE=\"Inner &amp; more\">"
        "<param name=\"Local\" value=\"top.htm#inner\"></object></UL>"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Second\"></OBJECT>"
        "</UL>"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Top"));
    EXPECT_EQ(entries[0].locals, QStringList{QStringLiteral("top.htm")});
    ASSERT_EQ(entries[0].children.size(), 1u);
    EXPECT_EQ(entries[0].children[0].name, QStringLiteral("Inner & more"));
    EXPECT_EQ(entries[0].children[0].locals, QStringList{QStringLiteral("top.htm#inner")});
    EXPECT_EQ(entries[1].name, QStringLiteral("Second"));
    EXPECT_TRUE(entries[1].locals.isEmpty());
}

TEST(Sitemap, IndexEntryKeepsEveryPageAndItsFirstName) {
    const auto entries = parseSitemap(QStringLiteral(
        "<UL><LI><OBJECT type=\"text/sitemap\">"
        "<param name=\"Name\" value=\"Headroom\"><param name=\"Local\" value=\"a.htm\">"
        "<param name=\"Name\" value=\"Headroom, formulas\"><param name=\"Local\" value=\"b.htm\">"
        "</OBJECT></UL>"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Headroom"));
    EXPECT_EQ(entries[0].locals, (QStringList{QStringLiteral("a.htm"), QStringLiteral("b.htm")}));
}

TEST(Sitemap, UnbalancedListsDoNotLoseEntries) {
    const auto entries = parseSitemap(QStringLiteral(
        "</UL></UL><UL><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
        "</OBJECT>"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, QStringLiteral("A"));
    EXPECT_TRUE(parseSitemap(QString()).empty());
}

TEST(Sitemap, NestingBeyondTheDepthLimitContinuesTheDeepestList) {
    // Every walk over the entries recurses a level at a time; without a
    // limit, nesting a few hundred thousand deep overflows the stack.
    constexpr int kLevels = 200;
    QString html;
    for (int i = 0; i < kLevels; ++i) {
        html += QStringLiteral("<object type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
                               "</object><ul>")
                    .arg(i);
    }
    const auto entries = parseSitemap(html);
    int depth = 0;
    int count = 0;
    const std::vector<SitemapEntry>* deepest = &entries;
    for (const auto* level = &entries; !level->empty(); level = &level->back().children) {
        ++depth;
        count += static_cast<int>(level->size());
        deepest = level;
    }
    EXPECT_EQ(depth, 65) << "the top list and 64 nested ones";
    EXPECT_EQ(count, kLevels) << "no entry is lost";
    EXPECT_EQ(deepest->back().name, QString::number(kLevels - 1));
}

} // namespace
} // namespace zelmora::help
