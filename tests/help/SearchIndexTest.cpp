// The help search's index on small sets of pages: which pages a query finds
// (every term, in the title or the text; phrases only with their words
// together) and the order it lists them in.
#include <gtest/gtest.h>

#include "help/viewer/search/SearchIndex.h"
#include "tests/help/QStringPrinter.h"

namespace zelmora::help {
namespace {

QStringList pagesFound(const std::vector<SearchDocument>& documents, const QString& query) {
    QStringList pages;
    for (const SearchMatch& match : SearchIndex(documents).find(SearchQuery::parse(query))) {
        pages.append(match.page);
    }
    return pages;
}

TEST(SearchIndex, FindsPagesHoldingEveryTermInTitleOrText) {
    const std::vector<SearchDocument> documents{
        {"/both.htm", "Power", "The amplifier clipped."},
        {"/power.htm", "Other", "Power only, power again."},
        {"/clip.htm", "Clips", "Nothing else."},
    };
    EXPECT_EQ(pagesFound(documents, "clipping power"), QStringList{"/both.htm"});
    EXPECT_EQ(pagesFound(documents, "CLIPS"), (QStringList{"/clip.htm", "/both.htm"}));
    EXPECT_TRUE(pagesFound(documents, "power nowhere").isEmpty());
    EXPECT_TRUE(pagesFound(documents, " \"\" ").isEmpty());
}

TEST(SearchIndex, PhraseNeedsItsWordsTogetherAndInOrder) {
    const std::vector<SearchDocument> documents{
        {"/together.htm", "A", "Plays at full power here."},
        {"/apart.htm", "B", "Full of power."},
        {"/reversed.htm", "C", "Power, full stop."},
        {"/split.htm", "Full", "Power is in the title and the text apart."},
    };
    EXPECT_EQ(pagesFound(documents, "\"full power\""), QStringList{"/together.htm"});
    EXPECT_EQ(pagesFound(documents, "full power").size(), 4);
}

TEST(SearchIndex, TitleHoldingEveryTermComesBeforeMoreOccurrencesInText) {
    const std::vector<SearchDocument> documents{
        {"/often.htm", "Levels", "Clipping, clipped, clips, clip: the line clips."},
        {"/part.htm", "Clipping", "Clipped once on a line."},
        {"/title.htm", "Clipping line", "Once."},
    };
    const std::vector<SearchMatch> matches =
        SearchIndex(documents).find(SearchQuery::parse("clip line"));
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].page, "/title.htm");
    EXPECT_TRUE(matches[0].titleHasEveryTerm);
    EXPECT_EQ(matches[0].occurrences, 0);
    // Not every term is in "Clipping", so the page counts by its text.
    EXPECT_EQ(matches[1].page, "/often.htm");
    EXPECT_FALSE(matches[1].titleHasEveryTerm);
    EXPECT_EQ(matches[1].occurrences, 6);
    EXPECT_EQ(matches[2].page, "/part.htm");
    EXPECT_EQ(matches[2].occurrences, 2);
}

TEST(SearchIndex, EqualPagesListByTitleIgnoringCaseThenByPath) {
    const std::vector<SearchDocument> documents{
        {"/d.htm", "beta", "power"},     {"/c.htm", "alpha", "power"},
        {"/b.htm", "Alpha", "power"},    {"/a.htm", "Gamma", "power power"},
        {"/e.htm", "Power", "no match"}, {"/f.htm", "ALPHA", "power"},
    };
    EXPECT_EQ(pagesFound(documents, "power"),
              (QStringList{"/e.htm", "/a.htm", "/b.htm", "/c.htm", "/f.htm", "/d.htm"}));
}

} // namespace
} // namespace zelmora::help
