// How error messages quote a setup's values and texts: short ones exactly as
// json::dump() writes them, long ones cut to a few dozen bytes on a whole
// UTF-8 character, however long or deep the value.
#include "setup/JsonExcerpt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelmora::setup {
namespace {

using nlohmann::json;

const std::string kEllipsis = "…";

bool endsWithEllipsis(const std::string& s) {
    return s.size() >= kEllipsis.size() &&
           s.compare(s.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) == 0;
}

std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) {
        s += piece;
    }
    return s;
}

struct ExcerptCase {
    friend void PrintTo(const ExcerptCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::string jsonText;
    std::string excerpt; // of at most kExcerptBytes (40) bytes, then "…" if cut
};

class JsonExcerptQuotes : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(JsonExcerptQuotes, TheStartOfTheDump) {
    const ExcerptCase& c = GetParam();
    const json value = json::parse(c.jsonText);
    EXPECT_EQ(jsonExcerpt(value), c.excerpt);
    // The expectation itself must agree with the library's own dump.
    const std::string dump = value.dump();
    if (endsWithEllipsis(c.excerpt)) {
        const std::string shown = c.excerpt.substr(0, c.excerpt.size() - kEllipsis.size());
        EXPECT_LE(shown.size(), kExcerptBytes);
        EXPECT_GT(dump.size(), kExcerptBytes);
        EXPECT_EQ(dump.substr(0, shown.size()), shown);
    } else {
        EXPECT_EQ(c.excerpt, dump);
    }
}

INSTANTIATE_TEST_SUITE_P(
    JsonExcerpt, JsonExcerptQuotes,
    ::testing::Values(ExcerptCase{"Integer", "8", "8"}, ExcerptCase{"Float", "4.50", "4.5"},
                      ExcerptCase{"LargeFloat", "1e300", "1e+300"},
                      ExcerptCase{"Literals", "[true,false,null]", "[true,false,null]"},
                      ExcerptCase{"ObjectInKeyOrder", R"({"b":1, "a":[{}, []]})",
                                  R"({"a":[{},[]],"b":1})"},
                      ExcerptCase{"Escapes", R"("q\"b\\s\u0001\n")", R"("q\"b\\s\u0001\n")"},
                      ExcerptCase{"UnicodeAsItStands", R"(["\u00e9t\u00e9"])", "[\"été\"]"},
                      ExcerptCase{"ExactlyTheLimit", "\"" + std::string(38, 'x') + "\"",
                                  "\"" + std::string(38, 'x') + "\""},
                      ExcerptCase{"OneByteOver", "\"" + std::string(39, 'x') + "\"",
                                  "\"" + std::string(39, 'x') + kEllipsis},
                      ExcerptCase{"LongArray", "[1" + repeated(",1", 100000) + "]",
                                  "[1" + repeated(",1", 19) + kEllipsis},
                      ExcerptCase{"DeepArray", repeated("[", 1000) + repeated("]", 1000),
                                  std::string(40, '[') + kEllipsis},
                      ExcerptCase{"LongKey", "{\"" + std::string(100000, 'k') + "\":1}",
                                  "{\"" + std::string(38, 'k') + kEllipsis},
                      ExcerptCase{"LongTextInArray", "[\"" + std::string(100000, 't') + "\"]",
                                  "[\"" + std::string(38, 't') + kEllipsis},
                      // 19 two-byte characters and the quote make 39 bytes; a 20th would
                      // end past the limit, so the cut comes before it, not through it.
                      ExcerptCase{"CharacterNotSplit", "\"" + repeated("é", 50) + "\"",
                                  "\"" + repeated("é", 19) + kEllipsis},
                      ExcerptCase{"EscapeCutAtTheLimit", "\"" + repeated("\\u0001", 10) + "\"",
                                  "\"" + repeated("\\u0001", 6) + "\\u0" + kEllipsis}),
    [](const auto& row) { return std::string(row.param.name); });

struct TextCase {
    friend void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::string text;
    std::string excerpt;
};

class TextExcerptQuotes : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextExcerptQuotes, TheStartOfTheText) {
    EXPECT_EQ(textExcerpt(GetParam().text), GetParam().excerpt);
}

INSTANTIATE_TEST_SUITE_P(
    JsonExcerpt, TextExcerptQuotes,
    ::testing::Values(TextCase{"Short", "speaker", "speaker"},
                      TextCase{"ExactlyTheLimit", std::string(40, 'k'), std::string(40, 'k')},
                      TextCase{"Long", std::string(100000, 'k'), std::string(40, 'k') + kEllipsis},
                      // 40 bytes would end inside the 14th three-byte character.
                      TextCase{"CharacterNotSplit", repeated("€", 20),
                               repeated("€", 13) + kEllipsis}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::setup
