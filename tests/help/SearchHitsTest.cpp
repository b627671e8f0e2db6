// Where a search's terms stand in a page's text, for the highlight: every
// inflection of a word, phrases as one range, overlapping hits joined.
#include <gtest/gtest.h>

#include "help/viewer/search/SearchHits.h"
#include "tests/help/QStringPrinter.h"

namespace zelmora::help {
namespace {

struct Hits {
    const char* name;
    QString text;
    QString query;
    // The text of each hit, in order.
    QStringList found;
};

void PrintTo(const Hits& row, std::ostream* out) {
    *out << row.name;
}

class SearchHitsFound : public ::testing::TestWithParam<Hits> {};

TEST_P(SearchHitsFound, InTheText) {
    const Hits& row = GetParam();
    QStringList found;
    for (const SearchHit& hit : findSearchHits(row.text, SearchQuery::parse(row.query))) {
        found.append(row.text.mid(hit.start, hit.length));
    }
    EXPECT_EQ(found, row.found);
}

INSTANTIATE_TEST_SUITE_P(
    SearchHits, SearchHitsFound,
    ::testing::Values(Hits{"EveryInflectionOfAWord",
                           "Clipping starts; it clipped, then CLIPS. A clipboard",
                           "clipping",
                           {"Clipping", "clipped", "CLIPS"}},
                      Hits{"EveryWordOfTheQuery",
                           "full level at full power",
                           "power full",
                           {"full", "full", "power"}},
                      Hits{"PhraseAsOneRangeOnlyWhereTogether",
                           "at full  power, full of power",
                           "\"full power\"",
                           {"full  power"}},
                      Hits{"WordInsideAPhraseJoinsIt",
                           "at full power and more power",
                           "power \"full power\"",
                           {"full power", "power"}},
                      Hits{"NumberAsAWhole", "2.83 V, not 2,83 or 283 or 2.830", "2.83", {"2.83"}},
                      Hits{"AfterACharacterOutsideTheBasicPlane",
                           "\U0001F50A clipped \U0001F50A clips",
                           "clip",
                           {"clipped", "clips"}},
                      Hits{"NothingForABlankQuery", "full power", "  ", {}},
                      Hits{"NothingWhereTheWordIsNot", "full power", "level", {}}),
    [](const ::testing::TestParamInfo<Hits>& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::help
