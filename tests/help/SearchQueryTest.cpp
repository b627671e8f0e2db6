// Reading what a reader typed into the help search into terms: words,
// quoted phrases, quotes left open, and queries without words.
#include <gtest/gtest.h>

#include "help/viewer/search/SearchQuery.h"
#include "tests/help/QStringPrinter.h"

namespace zelmora::help {
namespace {

struct Reading {
    const char* name;
    QString text;
    // Each term's stems; these words are their own stems.
    std::vector<QStringList> terms;
};

void PrintTo(const Reading& row, std::ostream* out) {
    *out << row.name;
}

class SearchQueryReads : public ::testing::TestWithParam<Reading> {};

TEST_P(SearchQueryReads, IntoTerms) {
    const SearchQuery query = SearchQuery::parse(GetParam().text);
    EXPECT_EQ(query.terms(), GetParam().terms);
    EXPECT_EQ(query.isEmpty(), GetParam().terms.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SearchQuery, SearchQueryReads,
    ::testing::Values(
        Reading{"Empty", "", {}}, Reading{"OnlyBlanks", "  \t \n ", {}},
        Reading{"OnlyPunctuationAndQuotes", "\" \" -- , \"\"", {}},
        Reading{"WordsAreTermsOfTheirOwn", " full\tpower ", {{"full"}, {"power"}}},
        Reading{"QuotedWordsAreOneTerm", "\"full power\"", {{"full", "power"}}},
        Reading{"PhraseBetweenWords",
                "clip \"full   power\"line",
                {{"clip"}, {"full", "power"}, {"line"}}},
        Reading{"OpenQuoteTakesTheRestAsAPhrase",
                "line \"full power level",
                {{"line"}, {"full", "power", "level"}}},
        Reading{"EmptyQuotesAddNothing", "\"\" line \"", {{"line"}}},
        Reading{"CurlyQuotesQuote", "\u201Cfull power\u201D", {{"full", "power"}}},
        Reading{"HyphenatedWordStaysTogether", "full-power line", {{"full", "power"}, {"line"}}},
        Reading{"WordsAreStemmedAndFolded", "CLIPPING Lines", {{"clip"}, {"line"}}},
        Reading{"RepeatedTermCountsOnce", "line LINE lines \"line\"", {{"line"}}}),
    [](const ::testing::TestParamInfo<Reading>& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::help
