// The words the help search compares: where a word begins and ends (numbers
// with their decimal mark, apostrophes, hyphens, combining accents), and
// which spellings read as the same word.
#include <QStringList>

#include <gtest/gtest.h>

#include "help/viewer/search/SearchTokenizer.h"
#include "tests/help/QStringPrinter.h"

namespace zelmora::help {
namespace {

QStringList wordsAsWritten(const QString& text) {
    QStringList words;
    for (const SearchToken& token : SearchTokenizer().tokens(text)) {
        words.append(text.mid(token.start, token.length));
    }
    return words;
}

QStringList stemsOf(const QString& text) {
    QStringList stems;
    for (const SearchToken& token : SearchTokenizer().tokens(text)) {
        stems.append(token.stem);
    }
    return stems;
}

struct Split {
    const char* name;
    QString text;
    QStringList words;
};

void PrintTo(const Split& row, std::ostream* out) {
    *out << row.name;
}

class SearchTokenizerSplits : public ::testing::TestWithParam<Split> {};

TEST_P(SearchTokenizerSplits, AtWordBoundaries) {
    EXPECT_EQ(wordsAsWritten(GetParam().text), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    SearchTokenizer, SearchTokenizerSplits,
    ::testing::Values(
        Split{"DecimalPointStaysInsideANumber", "a 2.83 V figure", {"a", "2.83", "V", "figure"}},
        Split{"DecimalCommaStaysInsideANumber", "2,83 V", {"2,83", "V"}},
        Split{"FullStopAfterANumberEndsIt", "plays 105. Then 3.", {"plays", "105", "Then", "3"}},
        Split{"CommaAndSpaceSeparateNumbers", "1, 2 and 3,", {"1", "2", "and", "3"}},
        Split{"ApostropheBetweenLettersStays",
              "the channel's and channel\u2019s 'level'",
              {"the", "channel's", "and", "channel\u2019s", "level"}},
        Split{"HyphenSlashAndBracketsSeparate",
              "inverse-square (dB/W) [x]",
              {"inverse", "square", "dB", "W", "x"}},
        Split{"CombiningAccentStaysInsideAWord", "cafe\u0301 ok", {"cafe\u0301", "ok"}},
        Split{"WordsAfterACharacterOutsideTheBasicPlane", "\U0001F50A Clipped", {"Clipped"}},
        Split{"NoWordsInPunctuation", " -- ... \"\" ", {}}),
    [](const ::testing::TestParamInfo<Split>& row) { return std::string(row.param.name); });

struct Pair {
    const char* name;
    QString text;
    QString other;
    bool alike;
};

void PrintTo(const Pair& row, std::ostream* out) {
    *out << row.name;
}

class SearchTokenizerCompares : public ::testing::TestWithParam<Pair> {};

TEST_P(SearchTokenizerCompares, SpellingsAsTheSameWordOrNot) {
    const Pair& row = GetParam();
    const QStringList stems = stemsOf(row.text);
    ASSERT_FALSE(stems.isEmpty());
    if (row.alike) {
        EXPECT_EQ(stems, stemsOf(row.other));
    } else {
        EXPECT_NE(stems, stemsOf(row.other));
    }
}

INSTANTIATE_TEST_SUITE_P(
    SearchTokenizer, SearchTokenizerCompares,
    ::testing::Values(Pair{"InflectionsReadAsOneStem", "clipping", "clipped", true},
                      Pair{"PluralReadsAsItsSingular", "clips", "clip", true},
                      Pair{"CaseIsIgnored", "CLIPPED Channels", "clipped channels", true},
                      Pair{"AccentedCapitalsFoldToSmall", "\u00C9T\u00C9", "\u00E9t\u00E9", true},
                      Pair{"ComposedAndDecomposedAccentsAlike", "caf\u00E9", "cafe\u0301", true},
                      Pair{"AccentIsNotIgnored", "caf\u00E9", "cafe", false},
                      Pair{"PossessiveReadsAsTheNoun", "channel's", "channel", true},
                      Pair{"CurlyApostropheReadsAsStraight", "channel\u2019s", "channel's", true},
                      Pair{"NumberIsNotStemmed", "105s", "105", false},
                      Pair{"NumberIsWhole", "105", "1050", false},
                      Pair{"DecimalNumberIsNotTwoNumbers", "2.83", "2 83", false}),
    [](const ::testing::TestParamInfo<Pair>& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::help
