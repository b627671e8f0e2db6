// Files that are no JSON text, or JSON broken somewhere, are refused in a
// home-theatre owner's words: what is wrong and, where there is a place,
// the line and column to look at; never the JSON library's own text.
#include "setup/SetupReader.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

namespace zelmora::setup {
namespace {

struct SyntaxCase {
    friend void PrintTo(const SyntaxCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::string bytes;
    const char* message; // the whole message
};

class SetupFileSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(SetupFileSyntax, IsRefusedInWordsWithItsPlace) {
    const auto read = readSetupDocument(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<SetupError>(read)) << "the setup was accepted";
    const std::string& message = std::get<SetupError>(read).message;
    EXPECT_EQ(message, GetParam().message);
    // The library's words give its exception's name in brackets and quote
    // the bytes it read, which for an image are no text at all.
    EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
    EXPECT_EQ(message.find('['), std::string::npos) << message;
    EXPECT_EQ(message.find("last read"), std::string::npos) << message;
    for (const char ch : message) {
        EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7f)
            << "the message carries a byte of the file: " << message;
    }
}

const std::string kNotJson = "not a Zelmora setup: the file is not JSON text";

INSTANTIATE_TEST_SUITE_P(
    SetupFile, SetupFileSyntax,
    ::testing::Values(
        SyntaxCase{"BinaryBytes", std::string("\x00\x01\x02\xfe\xff\x7f\x80", 7), kNotJson.c_str()},
        SyntaxCase{"PngImage", testing::readFile(ZELMORA_SOURCE "/docs/main-window.png"),
                   kNotJson.c_str()},
        SyntaxCase{"SvgImage", testing::readFile(ZELMORA_SOURCE "/app/resources/zelmora.svg"),
                   kNotJson.c_str()},
        SyntaxCase{"PlainText", "speakers: 5\nunit: feet\n", kNotJson.c_str()},
        SyntaxCase{"EmptyFile", "", "not a Zelmora setup: the file is empty"},
        SyntaxCase{"OnlyBlankLines", " \n\t\n\n", "not a Zelmora setup: the file is empty"},
        SyntaxCase{"CutShortInAText", "{\n  \"speakers\": 2,\n  \"unit\": \"fe",
                   "the setup ends too early, in line 3: the file may have been cut short"},
        SyntaxCase{"CutShortAfterAComma", "{\n  \"speakers\": 2,\n\n",
                   "the setup ends too early, in line 2: the file may have been cut short"},
        // The place is where the comma belongs, not the next key.
        SyntaxCase{"MissingComma", "{\n  \"speakers\": 2\n  \"unit\": \"feet\"\n}\n",
                   "line 2, column 16: a comma or } is missing"},
        SyntaxCase{"MissingCommaInAList", R"({"speakers": [1 2]})",
                   "line 1, column 16: a comma or ] is missing"},
        SyntaxCase{"MissingColon", R"({"speakers" 5})",
                   "line 1, column 12: a colon is missing after the key"},
        SyntaxCase{"CommaTooMany", R"({"speakers": 5,})",
                   "line 1, column 16: a key in double quotes is expected; is there a comma too "
                   "many?"},
        SyntaxCase{"StrayCharacter", "{\"speakers\": 5,\n  @\"unit\": \"feet\"}",
                   "line 2, column 3: \"@\" is not JSON here; texts are written in double quotes, "
                   "and true, false and null in small letters"},
        SyntaxCase{"TextWithoutQuotes", R"({"unit": feet})",
                   "line 1, column 10: \"feet\" is not JSON here; texts are written in double "
                   "quotes, and true, false and null in small letters"},
        SyntaxCase{"StrayBraceAfterTheEnd", "{\"speakers\": 5}\n}",
                   "line 2, column 1: something follows the end of the setup"},
        SyntaxCase{"ValueMissing", R"({"speakers": })", "line 1, column 14: a value is missing"},
        // Columns count characters, as an editor shows them.
        SyntaxCase{"InvalidUtf8", "{\"lossPerDoubling\": \"6\",\n \"unit\": \"m\xe8tres\"}",
                   "line 2, column 12: a text holds bytes that are not UTF-8; save the setup as "
                   "UTF-8 text"},
        SyntaxCase{"ColumnsCountCharactersNotBytes",
                   "{\"report\": {\"target\": \"90 dB \xe2\x80\x94 loud\" \"safetyMargin\": 3}}",
                   "line 1, column 37: a comma or } is missing"},
        SyntaxCase{"TextRunsOnToTheNextLine", "{\"unit\": \"feet\n}",
                   "line 1, column 15: a text runs on past the end of its line; is its closing "
                   "\" missing?"},
        SyntaxCase{"BackslashInAText", R"({"unit": "C:\zelmora"})",
                   "line 1, column 13: a backslash in a text must be written \\\\"},
        SyntaxCase{"NumberWrittenWrongly", R"({"speakers": 5.})",
                   "line 1, column 14: a number is written wrongly; write digits with \".\" as "
                   "the decimal mark, e.g. 89.5"},
        SyntaxCase{"NumberTooLarge", R"({"channels": {"LF": {"amp": 1e999}}})",
                   "line 1, column 29: the number 1e999 is too large"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::setup
