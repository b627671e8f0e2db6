// The result area as CSV: rows and line ends as RFC 4180 wants them,
// numbers with "." whatever mark the window wrote them with, marks such as
// "CLIPPED" as they stand, and quoting where a field needs it.
#include "setup/ResultsCsv.h"
#include "setup/SetupInput.h"
#include "setup/SetupReader.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace zelmora::setup {
namespace {

using zelmora::testing::readFile;

// A real run of an example, as the window would export it.
ResultsExport exampleRun(const char* file, int* speakers = nullptr) {
    const auto read = readSetupDocument(readFile(std::string(ZELMORA_EXAMPLES "/") + file));
    const PeakSplInput input = peakSplInput(std::get<SetupDocument>(read));
    EngineState state;
    const PeakSplOutcome outcome = state.run(input, [](std::string_view) {});
    EXPECT_TRUE(outcome.ok());
    if (speakers) {
        *speakers = input.speakerCount;
    }
    return resultsExport(state, outcome, input.speakerCount);
}

std::vector<std::string> csvRows(const std::string& csv) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
        rows.push_back(csv.substr(start, end - start));
    }
    EXPECT_EQ(start, csv.size()) << "the last row ends with CR LF";
    return rows;
}

std::vector<std::string> commaFields(const std::string& row) {
    std::vector<std::string> fields;
    std::stringstream s(row);
    for (std::string field; std::getline(s, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

std::string withMark(std::string text, char mark) {
    for (char& c : text) {
        if (c == '.') {
            c = mark;
        }
    }
    return text;
}

TEST(ResultsCsv, HeaderLinesDetailsOfEveryLine) {
    int speakers = 0;
    const ResultsExport results = exampleRun("five-speakers-feet.json", &speakers);
    const std::string csv = resultsCsv(results);
    EXPECT_EQ(csv.find('\t'), std::string::npos);
    // Every LF belongs to a CR LF.
    std::size_t lf = 0, crlf = 0;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        lf += csv[i] == '\n';
        crlf += csv[i] == '\n' && i > 0 && csv[i - 1] == '\r';
    }
    EXPECT_EQ(lf, crlf);

    const auto rows = csvRows(csv);
    const std::size_t lines = kResultLineCount;
    const std::size_t detailRows = lines * 5; // five channels in use
    ASSERT_EQ(rows.size(), 1 + lines + 1 + 1 + detailRows);
    EXPECT_EQ(commaFields(rows[0]),
              (std::vector<std::string>{"Line", "Total Watts", "Total Pwr %", "All Spkrs",
                                        "Left Front", "Right Front", "Center Front", "Left Surr.",
                                        "Right Surr.", "Left Rear", "Right Rear", "Center Rear"}));
    for (std::size_t i = 0; i < lines; ++i) {
        const auto fields = commaFields(rows[1 + i]);
        ASSERT_EQ(fields.size(), 12u) << rows[1 + i];
        EXPECT_EQ(fields[0], std::to_string(i));
        // The line's own fields, without the padding that aligns them.
        std::stringstream text(results.lines[i]);
        std::size_t k = 1;
        for (std::string field; std::getline(text, field, '\t'); ++k) {
            const auto first = field.find_first_not_of(' ');
            const auto last = field.find_last_not_of(' ');
            EXPECT_EQ(fields[k], field.substr(first, last - first + 1)) << "line " << i;
        }
    }
    EXPECT_EQ(rows[1 + lines], "");
    EXPECT_EQ(rows[2 + lines], "Line,Channel,Watts,Pwr %");
    // Details of line L: its number, then the channels in report order.
    const std::vector<std::string> codes{"LF", "RF", "CF", "LS", "RS"};
    for (std::size_t r = 0; r < detailRows; ++r) {
        const auto fields = commaFields(rows[3 + lines + r]);
        ASSERT_EQ(fields.size(), 4u) << rows[3 + lines + r];
        EXPECT_EQ(fields[0], std::to_string(r / 5));
        EXPECT_EQ(fields[1], codes[r % 5]);
    }
    // The full-power line drives the limiting front channels to their 120 W.
    EXPECT_EQ(rows[3 + lines + 5 * kFullPowerLine], "11,LF,0120.00,100.0");
}

// The engine writes numbers with the window's decimal mark; a CSV has "."
// whatever the locale, and no field that is not a number changes.
TEST(ResultsCsv, ADecimalCommaRunGivesTheSameFileAsADecimalPointRun) {
    const ResultsExport point = exampleRun("five-speakers-feet.json");
    ResultsExport comma = point;
    comma.decimalMark = ',';
    for (auto* texts : {&comma.lines, &comma.details}) {
        for (std::string& text : *texts) {
            text = withMark(text, ',');
        }
    }
    ASSERT_NE(comma.lines[0].find(','), std::string::npos);
    const std::string csv = resultsCsv(comma);
    EXPECT_EQ(csv, resultsCsv(point));
    EXPECT_NE(csv.find(",CLIPPED,"), std::string::npos);
    EXPECT_NE(csv.find(",--,"), std::string::npos);
    EXPECT_EQ(csv.find('"'), std::string::npos) << "no number needed quoting";
}

struct FieldCase {
    friend void PrintTo(const FieldCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    char mark;
    std::string field; // as the window's text holds it
    std::string csv;   // as the CSV row holds it
};

class ResultsCsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ResultsCsvField, IsWrittenAsARowFieldWould) {
    ResultsExport results;
    results.header = "A\tB\r\nx\ty";
    results.decimalMark = GetParam().mark;
    results.lines = {"first\t" + GetParam().field + "\tlast"};
    results.details = {"Channel\tWatts\r\n\r\nLF\t" + GetParam().field + "\r\n"};
    const auto rows = csvRows(resultsCsv(results));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "Line,A x,B y");
    EXPECT_EQ(rows[1], "0,first," + GetParam().csv + ",last");
    EXPECT_EQ(rows[2], "");
    EXPECT_EQ(rows[3], "Line,Channel,Watts");
    EXPECT_EQ(rows[4], "0,LF," + GetParam().csv);
}

INSTANTIATE_TEST_SUITE_P(
    ResultsCsv, ResultsCsvField,
    ::testing::Values(FieldCase{"PointNumber", '.', "  012.5", "012.5"},
                      FieldCase{"CommaNumber", ',', "  012,5", "012.5"},
                      FieldCase{"NegativeCommaNumber", ',', "-000,0", "-000.0"},
                      FieldCase{"WholeNumber", ',', "42", "42"},
                      FieldCase{"ClippedMark", ',', "CLIPPED", "CLIPPED"},
                      FieldCase{"InactiveMark", ',', "  --  ", "--"},
                      FieldCase{"NoSharePlaceholderWithComma", ',', "  ---,-", "\"---,-\""},
                      FieldCase{"NoSharePlaceholderWithPoint", '.', "---.-", "---.-"},
                      FieldCase{"DashesBeforeAFormulaKeptAText", '.', "--1+A1", "'--1+A1"},
                      FieldCase{"FormulaKeptAText", '.', "=1+2", "'=1+2"},
                      FieldCase{"PlusKeptAText", '.', "+12", "'+12"},
                      FieldCase{"AtSignKeptAText", '.', "@SUM(A1)", "'@SUM(A1)"},
                      FieldCase{"CarriageReturnFirstKeptAText", '.', "\rb", "\"'\rb\""},
                      FieldCase{"TwoCommasAreNoNumber", ',', "1,2,3", "\"1,2,3\""},
                      FieldCase{"CommaInATextWithPointMark", '.', "1,5", "\"1,5\""},
                      FieldCase{"QuoteDoubled", '.', "say \"hi\"", "\"say \"\"hi\"\"\""},
                      FieldCase{"CommaAndQuote", '.', "a,\"b\"", "\"a,\"\"b\"\"\""},
                      FieldCase{"CarriageReturnQuoted", '.', "a\rb", "\"a\rb\""},
                      FieldCase{"MarkWithoutDigitsAfterIt", ',', "12,", "\"12,\""}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::setup
