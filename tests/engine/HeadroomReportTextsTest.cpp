// The headroom report's words as the window, its exported reports and
// zelmora-calc all show them: the titles, a channel's row with and without
// figures, the summary line, each with "." and with a decimal comma.
//
// The report below is the one of HeadroomReportTest's two channels: LF
// 100 W and RF 200 W at 90 dB, both 110 dB and 100 W on the full-power
// line, All Spkrs 113.0 dB, LF limiting.
#include "engine/HeadroomReportTexts.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zelmora {
namespace {

using test::makeInput;
using Texts = std::vector<std::string>;

HeadroomReport reportOf(const PeakSplInput& input, const ReportTarget& target) {
    EngineState state;
    const PeakSplOutcome run = state.run(input, {});
    EXPECT_TRUE(run.ok());
    const HeadroomReportOutcome outcome = headroomReport(state, run, target);
    EXPECT_TRUE(outcome.ok());
    return outcome.report;
}

HeadroomReport twoChannels(const ReportTarget& target) {
    return reportOf(makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "200", "90"}}), target);
}

TEST(HeadroomReportTable, TitlesNameEveryColumnWithItsUnit) {
    EXPECT_EQ(headroomColumnTitles(), (Texts{"Channel", "SPL (dB)", "Power (W)", "Rating (W)",
                                             "Margin (dB)", "Needed (W)", "Verdict"}));
    EXPECT_EQ(headroomColumnTitles().size(), kHeadroomColumnCount);
    // Only the five figures are numbers, to be set flush right.
    for (std::size_t column = 0; column < kHeadroomColumnCount; ++column) {
        EXPECT_EQ(isHeadroomNumberColumn(column), column >= 1 && column <= 5) << column;
    }
}

// Against 110 + 2 = 112 dB both are 2 dB short and need 158.49 W.
TEST(HeadroomReportTable, RowsCarryTheFiguresWithTheDecimalMarkGiven) {
    const HeadroomReport report = twoChannels({110, 2});
    ASSERT_EQ(report.channels.size(), 2u);
    const std::string lfVerdict = "short by 2.0 dB: needs 58.49 W above its 100.00 W rating";
    EXPECT_EQ(headroomRowTexts(report.channels[0], '.'),
              (Texts{"LF", "110.0", "100.00", "100.00", "-2.0", "158.49", lfVerdict}));
    // The verdict is the engine's sentence and keeps its "." under a comma.
    EXPECT_EQ(headroomRowTexts(report.channels[0], ','),
              (Texts{"LF", "110,0", "100,00", "100,00", "-2,0", "158,49", lfVerdict}));
    EXPECT_EQ(headroomRowTexts(report.channels[1], ',')[3], "200,00");
}

TEST(HeadroomReportTable, AChannelWithoutFiguresShowsTheMarkAndItsReason) {
    const HeadroomReport report =
        reportOf(makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "100", "0"}}), {});
    ASSERT_EQ(report.channels.size(), 2u);
    // U+2014 EM DASH, as the window has always shown it.
    EXPECT_EQ(std::string(kNoFigureText), "\u2014");
    const std::string dash = kNoFigureText;
    EXPECT_EQ(headroomRowTexts(report.channels[1], ','),
              (Texts{"RF", dash, dash, dash, dash, dash, "sensitivity is 0"}));
}

struct SummaryCase {
    friend void PrintTo(const SummaryCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    PeakSplInput input;
    ReportTarget target;
    char decimalMark;
    const char* summary;
};

const SummaryCase kSummaryCases[] = {
    {"DefaultTarget",
     makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "200", "90"}}),
     {},
     '.',
     "Target 105.0 dB + safety margin 3.0 dB = 108.0 dB at the listening position. "
     "All Spkrs: 113.0 dB. Limiting channel: LF."},
    {"DecimalComma",
     makeInput(2, {{Channel::LF, "100", "90"}, {Channel::RF, "200", "90"}}),
     {107.5, 2.5},
     ',',
     "Target 107,5 dB + safety margin 2,5 dB = 110,0 dB at the listening position. "
     "All Spkrs: 113,0 dB. Limiting channel: LF."},
    // Levels are rounded as every other level of the report: 100.05 reads
    // as 100.1 though the double lies a little below it.
    {"TargetRoundedAsTheReportsLevels",
     makeInput(1, {{Channel::LF, "100", "90"}}),
     {100.05, 0.15},
     '.',
     "Target 100.1 dB + safety margin 0.2 dB = 100.2 dB at the listening position. "
     "All Spkrs: 110.0 dB. Limiting channel: LF."},
    // Every sensitivity 0: no channel clips first; All Spkrs sums two 0 dB.
    {"NoLimitingChannel",
     makeInput(2, {{Channel::LF, "100", "0"}, {Channel::RF, "100", "0"}}),
     {},
     '.',
     "Target 105.0 dB + safety margin 3.0 dB = 108.0 dB at the listening position. "
     "All Spkrs: 3.0 dB. Limiting channel: none."},
};

class HeadroomReportSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(HeadroomReportSummary, NamesTheTargetTheSystemAndTheLimitingChannel) {
    const SummaryCase& c = GetParam();
    EXPECT_EQ(headroomSummaryText(reportOf(c.input, c.target), c.decimalMark), c.summary);
}

INSTANTIATE_TEST_SUITE_P(HeadroomReport, HeadroomReportSummary, ::testing::ValuesIn(kSummaryCases),
                         test::rowName);

} // namespace
} // namespace zelmora
