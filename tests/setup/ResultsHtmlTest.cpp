// The result page: texts escaped, the full-power line marked, the setup
// listed as far as it is in use, light, dark and print styles, nothing
// fetched from elsewhere.
#include "setup/ResultsHtml.h"
#include "setup/SetupInput.h"
#include "setup/SetupReader.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace zelmora::setup {
namespace {

using zelmora::testing::readFile;

struct Page {
    SetupDocument setup;
    ResultsExport results;
    std::string html;
};

Page examplePage(const char* file) {
    Page page;
    const auto read = readSetupDocument(readFile(std::string(ZELMORA_EXAMPLES "/") + file));
    page.setup = std::get<SetupDocument>(read);
    const PeakSplInput input = peakSplInput(page.setup);
    EngineState state;
    const PeakSplOutcome outcome = state.run(input, [](std::string_view) {});
    EXPECT_TRUE(outcome.ok());
    page.results = resultsExport(state, outcome, input.speakerCount);
    page.html = resultsHtml(page.results, page.setup);
    return page;
}

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

struct EscapeCase {
    friend void PrintTo(const EscapeCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* text;
    const char* escaped;
};

class HtmlEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(HtmlEscape, WritesCharacterReferences) {
    EXPECT_EQ(htmlEscaped(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    ResultsHtml, HtmlEscape,
    ::testing::Values(EscapeCase{"Plain", "LF 120", "LF 120"},
                      EscapeCase{"LessThanAndAmpersand", "<&", "&lt;&amp;"},
                      EscapeCase{"AnElement", "<script>x</script>",
                                 "&lt;script&gt;x&lt;/script&gt;"},
                      EscapeCase{"Quotes", "\"a\" 'b'", "&quot;a&quot; &#39;b&#39;"},
                      EscapeCase{"ReferenceNotReadAsOne", "&amp;", "&amp;amp;"},
                      EscapeCase{"UnicodeAsItStands", "été €", "été €"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ResultsHtml, TheSetupsTextsAreEscaped) {
    Page page = examplePage("five-speakers-feet.json");
    page.setup.lossPerDoubling = "<b>6 & more";
    page.setup.channel(Channel::LS).amp = "80\"><img src=x>";
    const std::string html = resultsHtml(page.results, page.setup);
    EXPECT_NE(html.find("&lt;b&gt;6 &amp; more"), std::string::npos);
    EXPECT_NE(html.find("80&quot;&gt;&lt;img src=x&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
}

TEST(ResultsHtml, MarksTheFullPowerLineOnly) {
    const Page page = examplePage("five-speakers-feet.json");
    EXPECT_EQ(count(page.html, "class=\"full-power\""), 1u);
    // The marked row is the full-power line's: its first cell is that line's total watts.
    const std::string& line = page.results.lines[kFullPowerLine];
    const std::string firstField = line.substr(0, line.find('\t'));
    const std::size_t row = page.html.find("<tr class=\"full-power\"");
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(page.html.find("<td>", row), page.html.find("<td>" + firstField + "</td>", row));
    EXPECT_EQ(count(page.html, "<tr"), count(page.html, "</tr>"));
}

TEST(ResultsHtml, ListsTheChannelsInUseAndTheReadingsOnlyWhenEnabled) {
    const Page five = examplePage("five-speakers-feet.json");
    EXPECT_NE(five.html.find("<th scope=\"row\">LS</th>"), std::string::npos);
    EXPECT_EQ(five.html.find("<th scope=\"row\">LR</th>"), std::string::npos);
    EXPECT_EQ(five.html.find("Measured levels"), std::string::npos);

    const Page seven = examplePage("seven-speakers-meters-advanced.json");
    EXPECT_NE(seven.html.find("<th scope=\"row\">RR</th>"), std::string::npos);
    EXPECT_NE(seven.html.find("Measured levels"), std::string::npos);
    // LF measured at list entry 70 of the meters list: 1 m.
    EXPECT_NE(seven.html.find("<th scope=\"row\">LF</th><td>1.00 m</td><td>96.5</td>"
                              "<td>85.0</td>"),
              std::string::npos)
        << seven.html;

    SetupDocument off = seven.setup;
    off.advanced = false;
    EXPECT_EQ(resultsHtml(seven.results, off).find("Measured levels"), std::string::npos);
}

TEST(ResultsHtml, IsSelfContainedForLightDarkAndPrint) {
    const std::string html = examplePage("five-speakers-feet.json").html;
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("@media (prefers-color-scheme: dark)"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    for (const char* outside : {"src=", "href=", "<script", "@import", "url("}) {
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
}

} // namespace
} // namespace zelmora::setup
