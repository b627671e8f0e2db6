// zelmora-calc end to end: the real program run on files and standard input,
// its output, error stream and exit code.
#include "engine/EngineState.h"
#include "engine/HeadroomReportTexts.h"
#include "setup/SetupInput.h"
#include "setup/SetupReader.h"

#include "tests/cli/TextLines.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

struct CalcRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using zelmora::testing::fieldColumns;
using zelmora::testing::lines;
using zelmora::testing::readFile;
using zelmora::testing::split;
using zelmora::testing::trimmed;

// Runs zelmora-calc with `args` (already shell-quoted) and `stdinText`.
// Standard output goes to a file that `out` reads back, or to `stdoutTo`, a
// redirection target of the shell ("/dev/full", "&-" to close it).
CalcRun calc(const std::string& args, const std::string& stdinText = "",
             const char* stdoutTo = nullptr) {
    // CTest runs cases in parallel: every process gets files of its own.
    const std::string base = ::testing::TempDir() + "zelmora_calc_" + std::to_string(getpid());
    const std::string in = base + "_in", out = base + "_out", err = base + "_err";
    std::ofstream(in, std::ios::binary) << stdinText;
    const std::string stdoutTarget = stdoutTo ? std::string(stdoutTo) : "'" + out + "'";
    // A program that waits for ever (on a pipe nobody writes to) fails the
    // test instead of hanging it.
    const std::string cmd = std::string("timeout 60 '") + ZELMORA_CALC + "' " + args + " <'" + in +
                            "' >" + stdoutTarget + " 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    CalcRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

const std::string kExamples = ZELMORA_EXAMPLES;
const std::string kBadEntry =
    "Something is entered incorrectly. Make sure all entries are positive or negative numbers.\n";

TEST(ZelmoraCalc, PrintsTheResultAreaOfTheFiveSpeakerExample) {
    const CalcRun r = calc("'" + kExamples + "/five-speakers-feet.json'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    const auto l = lines(r.out);
    ASSERT_EQ(l.size(), 2u + 43u + 1u + 2u + 5u);
    EXPECT_EQ(l[0],
              " Total \tTotal \tAll   \tLeft  \tRight \tCenter\tLeft\tRight\tLeft\tRight\tCenter");
    EXPECT_EQ(l[45], "");
    EXPECT_EQ(l[46], "Channel\tWatts\tPwr % ");
    // The full-power line drives the limiting front channels to exactly their 120 W.
    EXPECT_EQ(l[48], "LF\t0120.00\t  100.0");
    EXPECT_EQ(l[49], "RF\t0120.00\t  100.0");
    EXPECT_EQ(l[52].substr(0, 3), "RS\t");
    for (int i = 2; i < 45; ++i) {
        EXPECT_NE(l[static_cast<std::size_t>(i)].find("\t  --  \t  --  \t  --  "),
                  std::string::npos)
            << "five speakers leave LR, RR and CR out: " << l[static_cast<std::size_t>(i)];
    }
}

TEST(ZelmoraCalc, LineOptionSelectsTheDetailsAndStdinWorks) {
    const std::string setup = readFile(kExamples + "/seven-speakers-meters-advanced.json");
    const CalcRun fromFile =
        calc("--line 42 '" + kExamples + "/seven-speakers-meters-advanced.json'");
    const CalcRun fromStdin = calc("--line 42 -", setup);
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromStdin.out);
    const auto l = lines(fromFile.out);
    ASSERT_EQ(l.size(), 2u + 43u + 1u + 2u + 7u);
    EXPECT_EQ(l.back().substr(0, 3), "RR\t");
    EXPECT_NE(calc("--line 11 -", setup).out, fromFile.out);
}

TEST(ZelmoraCalc, JsonGivesTheSameRunAsNumbers) {
    const CalcRun r = calc("--json '" + kExamples + "/five-speakers-feet.json'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"limitingChannel\": \"LF\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"headroom\""), std::string::npos);
    EXPECT_NE(r.out.find("\"clipped\": true"), std::string::npos);
    EXPECT_EQ(r.out.find("\"CR\""), std::string::npos) << "inactive channels are not listed";
}

const char* const kExampleFiles[] = {"five-speakers-feet.json",
                                     "seven-speakers-meters-advanced.json", "whole-system.json"};

std::string exampleName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name.push_back(*c);
        }
    }
    return name;
}

class ZelmoraCalcFormats : public ::testing::TestWithParam<const char*> {
protected:
    std::string file() const { return "'" + kExamples + "/" + GetParam() + "'"; }
};

// --format text is the output zelmora-calc always printed, and --json an
// alias of --format json.
TEST_P(ZelmoraCalcFormats, TextAndJsonAreTheFormsTheyWere) {
    const CalcRun plain = calc("--line 20 " + file());
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(calc("--format text --line 20 " + file()).out, plain.out);
    EXPECT_EQ(calc("--json --format text --line 20 " + file()).out, plain.out);
    const CalcRun json = calc("--json " + file());
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(calc("--format json " + file()).out, json.out);
    EXPECT_NE(json.out, plain.out);
}

// The CSV holds the same result lines as the text, one row each, and the
// details of every line.
TEST_P(ZelmoraCalcFormats, CsvHoldsTheTextsResultLines) {
    const CalcRun text = calc(file());
    const CalcRun csv = calc("--format csv " + file());
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    const auto textLines = lines(text.out);
    const auto rows = split(csv.out, '\n');
    ASSERT_GT(rows.size(), 46u);
    EXPECT_EQ(rows[0].substr(0, 17), "Line,Total Watts,");
    for (int i = 0; i < 43; ++i) {
        std::string row = rows[static_cast<std::size_t>(1 + i)];
        ASSERT_EQ(row.back(), '\r') << "rows end with CR LF";
        row.pop_back();
        std::vector<std::string> expected{std::to_string(i)};
        for (const std::string& field : split(textLines[static_cast<std::size_t>(2 + i)], '\t')) {
            expected.push_back(trimmed(field));
        }
        EXPECT_EQ(split(row, ','), expected);
    }
    EXPECT_EQ(rows[44], "\r");
    EXPECT_EQ(rows[45], "Line,Channel,Watts,Pwr %\r");
    // The text's details of the full-power line are among the CSV's rows.
    const std::string lfAtFullPower = textLines[48];
    const auto lf = split(lfAtFullPower, '\t');
    EXPECT_NE(
        csv.out.find("\r\n11," + lf[0] + "," + trimmed(lf[1]) + "," + trimmed(lf[2]) + "\r\n"),
        std::string::npos)
        << lfAtFullPower;
}

// --save writes the setup in the current format; the saved file gives the
// same result as the file it came from.
TEST_P(ZelmoraCalcFormats, SaveWritesASetupThatGivesTheSameResult) {
    const std::string saved = ::testing::TempDir() + "zelmora_saved_" + std::to_string(getpid()) +
                              "_" + exampleName({GetParam(), 0}) + ".json";
    std::remove(saved.c_str());
    const CalcRun plain = calc(file());
    const CalcRun saving = calc("--save '" + saved + "' " + file());
    ASSERT_EQ(saving.exitCode, 0) << saving.err;
    EXPECT_EQ(saving.out, plain.out);
    EXPECT_EQ(saving.err, "");

    const std::string text = readFile(saved);
    const auto original = zelmora::setup::readSetupDocument(readFile(kExamples + "/" + GetParam()));
    ASSERT_TRUE(std::holds_alternative<zelmora::setup::SetupDocument>(original));
    // The oldest layout that holds the setup: heights and subwoofers need 3.
    const bool wholeSystem = !std::get<zelmora::setup::SetupDocument>(original).heights.empty();
    EXPECT_EQ(text.rfind("{\n  \"format\": \"zelmora-setup\",\n  \"version\": " +
                             std::string(wholeSystem ? "3" : "1") + ",\n",
                         0),
              0u)
        << text;
    const auto reread = zelmora::setup::readSetupDocument(text);
    ASSERT_TRUE(std::holds_alternative<zelmora::setup::SetupDocument>(reread));
    EXPECT_EQ(std::get<zelmora::setup::SetupDocument>(reread),
              std::get<zelmora::setup::SetupDocument>(original));
    EXPECT_EQ(calc("'" + saved + "'").out, plain.out);
    std::remove(saved.c_str());
}

INSTANTIATE_TEST_SUITE_P(ZelmoraCalc, ZelmoraCalcFormats, ::testing::ValuesIn(kExampleFiles),
                         exampleName);

// The setup is saved even when the calculation refuses its entries: it is
// still a setup the window can open and mend.
TEST(ZelmoraCalc, SaveKeepsASetupWhoseEntriesAreRefused) {
    const std::string saved =
        ::testing::TempDir() + "zelmora_refused_" + std::to_string(getpid()) + ".json";
    const CalcRun r = calc("--save '" + saved + "' -",
                           R"({"speakers":1,"channels":{"LF":{"amp":"100","sen":"8x9"}}})");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, kBadEntry);
    const auto reread = zelmora::setup::readSetupDocument(readFile(saved));
    ASSERT_TRUE(std::holds_alternative<zelmora::setup::SetupDocument>(reread));
    EXPECT_EQ(std::get<zelmora::setup::SetupDocument>(reread).channel(zelmora::Channel::LF).sen,
              "8x9");
    std::remove(saved.c_str());
}

// A setup saved by an older window under a decimal-comma locale holds its
// numbers as typed there ("75,5"): it calculates as the same setup with
// points, and --save writes it with points as the window now does.
TEST(ZelmoraCalc, AnOlderFilesDecimalCommasReadAsTheirNumbers) {
    const std::string comma =
        R"({"speakers":2,"lossPerDoubling":"5,5","channels":{"LF":{"amp":"75,5","sen":"89,25",)"
        R"("dis":"10,5"},"RF":{"amp":"100","sen":"90","dis":"3,25e1"}}})";
    const std::string point =
        R"({"speakers":2,"lossPerDoubling":"5.5","channels":{"LF":{"amp":"75.5","sen":"89.25",)"
        R"("dis":"10.5"},"RF":{"amp":"100","sen":"90","dis":"3.25e1"}}})";

    const CalcRun withPoints = calc("-", point);
    ASSERT_EQ(withPoints.exitCode, 0) << withPoints.err;
    const CalcRun withCommas = calc("-", comma);
    EXPECT_EQ(withCommas.exitCode, 0) << withCommas.err;
    EXPECT_EQ(withCommas.out, withPoints.out);

    const std::string base = ::testing::TempDir() + "zelmora_commas_" + std::to_string(getpid());
    ASSERT_EQ(calc("--save '" + base + "_comma.json' -", comma).exitCode, 0);
    ASSERT_EQ(calc("--save '" + base + "_point.json' -", point).exitCode, 0);
    const std::string saved = readFile(base + "_comma.json");
    EXPECT_EQ(saved, readFile(base + "_point.json"));
    EXPECT_NE(saved.find(R"("amp": "75.5")"), std::string::npos) << saved;
    std::remove((base + "_comma.json").c_str());
    std::remove((base + "_point.json").c_str());
}

TEST(ZelmoraCalc, HelpAndVersion) {
    const CalcRun help = calc("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: zelmora-calc"), std::string::npos);
    for (const char* option : {"--format csv", "--format json", "--save FILE"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const CalcRun version = calc("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "zelmora-calc 0.1.8\n");
}

// --report on setups whose figures are worked out by hand:
//   watts on a line = 10^((rec + sig + loss + offset) / 10), SPL = sen + sig + rec + offset,
//   margin = SPL - (target + safety), needed = watts * 10^((target + safety - SPL) / 10).
// LF 100 W and RF 200 W, both 90 dB at distance 0, draw 1 W at offset 0; LF's
// share 1/100 beats RF's 1/200, so the full-power offset is 10 log10(100) =
// 20 dB: both draw 100 W and give 110 dB; All Spkrs 110 + 10 log10(2) = 113.0 dB.
const std::string kTwoChannels =
    R"({"speakers":2,"channels":{"LF":{"amp":"100","sen":"90"},"RF":{"amp":"200","sen":"90"}}})";

// Against 110 + 2 = 112 dB both are 2 dB short and need 100 * 10^0.2 =
// 158.49 W: 58.49 W more than LF's 100 W; within RF's 200 W, which only
// falls short because LF clips first.
TEST(ZelmoraCalcReport, PrintsEachChannelsMarginPowerAndVerdict) {
    const CalcRun r = calc("--report --target 110 --margin 2 -", kTwoChannels);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The window's words; TAB after each column, padded to the widest text.
    EXPECT_EQ(r.out, "Target 110.0 dB + safety margin 2.0 dB = 112.0 dB at the listening position. "
                     "All Spkrs: 113.0 dB. Limiting channel: LF.\n"
                     "\n"
                     "Channel\tSPL (dB)\tPower (W)\tRating (W)\tMargin (dB)\tNeeded (W)\tVerdict\n"
                     "LF     \t   110.0\t   100.00\t    100.00\t       -2.0\t    158.49\t"
                     "short by 2.0 dB: needs 58.49 W above its 100.00 W rating\n"
                     "RF     \t   110.0\t   100.00\t    200.00\t       -2.0\t    158.49\t"
                     "short by 2.0 dB: 158.49 W is within its 200.00 W rating; LF clips first\n");
    // --line picks details of the result area, which the report does not print.
    EXPECT_EQ(calc("--report --line 30 --margin 2 --target 110 -", kTwoChannels).out, r.out);
}

// Defaults 105 + 3 = 108 dB. LF (100 W, 90 dB) limits alone at offset 20:
// 110 dB, 2 dB to spare, needs 100 * 10^(-0.2) = 63.10 W. RF's sensitivity
// of 0 leaves it without figures; it counts as 0 dB in All Spkrs:
// 10 log10(10^11 + 1) = 110.0 dB.
TEST(ZelmoraCalcReport, DefaultTargetAndAChannelWithoutFigures) {
    const CalcRun r = calc(
        "--report -",
        R"({"speakers":2,"channels":{"LF":{"amp":"100","sen":"90"},"RF":{"amp":"100","sen":"0"}}})");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto l = lines(r.out);
    ASSERT_EQ(l.size(), 5u) << r.out;
    EXPECT_EQ(l[0], "Target 105.0 dB + safety margin 3.0 dB = 108.0 dB at the listening position. "
                    "All Spkrs: 110.0 dB. Limiting channel: LF.");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[3], "LF     \t   110.0\t   100.00\t    100.00\t        2.0\t     63.10\t"
                    "meets the target");
    // The em dash of the window, one character wide like the spaces beside it.
    EXPECT_EQ(l[4], "RF     \t       \u2014\t        \u2014\t         \u2014\t          \u2014\t"
                    "         \u2014\tsensitivity is 0");
}

// The worked example of the manual page, five-speakers-feet.json, against
// 108 dB. Levels normalise to LF/RF rec 2, CF rec 0, LS/RS sig -3 rec 3.5.
// LF: 10.5 ft = 3.2004 m, loss 20 log10(3.2004) = 10.1041 dB; at offset 0 it
// draws 10^((10.1041 + 2) / 10) = 16.2334 W, the largest share of a rating
// (16.2334 / 120), so the offset is 10 log10(120 / 16.2334) = 8.6877 dB:
// SPL 89 + 2 + 8.6877 = 99.6877 dB, margin -8.3123 dB, needed
// 120 * 10^0.83123 = 813.60 W, 693.60 W above 120 W.
// CF: 9 ft = 2.7432 m, loss 8.7651 dB; draws 10^((8.7651 + 8.6877) / 10) =
// 55.63 W, SPL 91 + 8.6877 = 99.6877 dB, needs 55.63 * 10^0.83123 = 377.15 W.
TEST(ZelmoraCalcReport, FiveSpeakerExampleAsInTheManual) {
    const CalcRun r = calc("--report '" + kExamples + "/five-speakers-feet.json'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto l = lines(r.out);
    ASSERT_EQ(l.size(), 3u + 5u) << r.out;
    EXPECT_TRUE(l[0].ends_with(" Limiting channel: LF.")) << l[0];
    EXPECT_EQ(l[3], "LF     \t    99.7\t   120.00\t    120.00\t       -8.3\t    813.60\t"
                    "short by 8.3 dB: needs 693.60 W above its 120.00 W rating");
    EXPECT_EQ(l[5], "CF     \t    99.7\t    55.63\t    120.00\t       -8.3\t    377.15\t"
                    "short by 8.3 dB: needs 257.15 W above its 120.00 W rating");
}

// The report window's texts (HeadroomReportTexts) for the same setup, so the
// two programs cannot word the report apart: the summary line, the titles
// and each channel's row, field by field; and the columns line up on a
// terminal whatever the bytes of their texts.
struct ReportTextsCase {
    const char* name;
    const char* options;
    const char* example; // a file of examples/, or null for `setup` on standard input
    const char* setup;
    zelmora::ReportTarget target; // what `options` ask for
};
void PrintTo(const ReportTextsCase& row, std::ostream* out) {
    *out << row.name;
}

const ReportTextsCase kReportTextsCases[] = {
    {"FiveSpeakersFeet", "", "five-speakers-feet.json", nullptr, {}},
    {"SevenSpeakersAdvancedAgainst100WithoutMargin",
     "--target 100 --margin 0",
     "seven-speakers-meters-advanced.json",
     nullptr,
     {100, 0}},
    {"ChannelsWithoutFigures",
     "--target 99.5",
     nullptr,
     R"({"speakers":3,"channels":{"LF":{"amp":"100","sen":"90"},"RF":{"amp":"100","sen":"0"},)"
     R"("CF":{"amp":"-50","sen":"90"}}})",
     {99.5, zelmora::kDefaultSafetyMarginDb}},
    {"NoChannelLimits",
     "",
     nullptr,
     R"({"speakers":2,"channels":{"LF":{"amp":"100","sen":"0"},"RF":{"amp":"100","sen":"0"}}})",
     {}},
};

// The engine's report on `setupText`, as the window makes it.
zelmora::HeadroomReport reportOf(const std::string& setupText,
                                 const zelmora::ReportTarget& target) {
    const auto read = zelmora::setup::readSetupDocument(setupText);
    EXPECT_TRUE(std::holds_alternative<zelmora::setup::SetupDocument>(read));
    zelmora::EngineState state;
    const zelmora::PeakSplOutcome run =
        state.run(zelmora::setup::peakSplInput(std::get<zelmora::setup::SetupDocument>(read)), {});
    EXPECT_TRUE(run.ok());
    const zelmora::HeadroomReportOutcome outcome = zelmora::headroomReport(state, run, target);
    EXPECT_TRUE(outcome.ok());
    return outcome.report;
}

class ZelmoraCalcReportTexts : public ::testing::TestWithParam<ReportTextsCase> {};

TEST_P(ZelmoraCalcReportTexts, AreTheWindowsTitlesAndRowsInAlignedColumns) {
    const ReportTextsCase& c = GetParam();
    const std::string setupText =
        c.example ? readFile(kExamples + "/" + c.example) : std::string(c.setup);
    const CalcRun r =
        c.example
            ? calc(std::string("--report ") + c.options + " '" + kExamples + "/" + c.example + "'")
            : calc(std::string("--report ") + c.options + " -", setupText);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const zelmora::HeadroomReport report = reportOf(setupText, c.target);

    const auto l = lines(r.out);
    ASSERT_EQ(l.size(), 3 + report.channels.size()) << r.out;
    EXPECT_EQ(l[0], zelmora::headroomSummaryText(report, '.'));
    EXPECT_EQ(l[1], "");
    std::vector<std::vector<std::string>> expected{zelmora::headroomColumnTitles()};
    for (const zelmora::ChannelHeadroom& channel : report.channels) {
        expected.push_back(zelmora::headroomRowTexts(channel, '.'));
    }
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const std::string& line = l[2 + row];
        const auto fields = split(line, '\t');
        ASSERT_EQ(fields.size(), zelmora::kHeadroomColumnCount) << line;
        for (std::size_t column = 0; column < fields.size(); ++column) {
            EXPECT_EQ(trimmed(fields[column]), expected[row][column]) << line;
            if (zelmora::isHeadroomNumberColumn(column)) {
                EXPECT_FALSE(fields[column].ends_with(' ')) << "flush right: " << line;
            }
        }
        EXPECT_EQ(fieldColumns(line), fieldColumns(l[2])) << line << "\nunder\n" << l[2];
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, ZelmoraCalcReportTexts, ::testing::ValuesIn(kReportTextsCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The JSON holds the numbers unrounded, their texts, and the 43 lines of the
// plot; as in PrintsEachChannelsMarginPowerAndVerdict, but against 105 + 3:
// margin 2 dB, needed 100 * 10^(-0.2) = 63.0957 W for both, 36.9043 W below
// LF's rating. Lines 0..10 lie at offsets 31..21 (SPL 121..111), line 11 at 20.
// LF clips from line 10 up; RF (200 W) once 100 * 10^(k / 10) > 200, k > 3.01,
// so from offset 24, line 7, up.
TEST(ZelmoraCalcReport, JsonHoldsTheNumbersTheirTextsAndThePlotLines) {
    const CalcRun r = calc("--report --json -", kTwoChannels);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(calc("--report --format json -", kTwoChannels).out, r.out);
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["target"], 105.0);
    EXPECT_EQ(doc["safetyMargin"], 3.0);
    EXPECT_EQ(doc["required"], 108.0);
    EXPECT_NEAR(doc["allSpeakersSpl"].get<double>(), 113.0102999566, 1e-6);
    EXPECT_EQ(doc["limitingChannel"], "LF");
    const auto& channels = doc["channels"];
    ASSERT_EQ(channels.size(), 2u);
    const auto& lf = channels[0];
    EXPECT_EQ(lf["channel"], "LF");
    EXPECT_NEAR(lf["spl"].get<double>(), 110, 1e-6);
    EXPECT_NEAR(lf["watts"].get<double>(), 100, 1e-6);
    EXPECT_NEAR(lf["margin"].get<double>(), 2, 1e-6);
    EXPECT_NEAR(lf["neededWatts"].get<double>(), 63.0957344480, 1e-6);
    EXPECT_NEAR(lf["wattsOverRating"].get<double>(), -36.9042655520, 1e-6);
    EXPECT_EQ(lf["neededWattsText"], "63.10");
    EXPECT_EQ(lf["verdict"], "meets");
    EXPECT_EQ(lf["clipLine"], 10);
    EXPECT_EQ(channels[1]["rating"], 200.0);
    EXPECT_EQ(channels[1]["clipLine"], 7);
    const auto& plot = doc["lines"];
    ASSERT_EQ(plot.size(), 43u);
    EXPECT_NEAR(plot[0]["offset"].get<double>(), 31, 1e-6);
    EXPECT_NEAR(plot[0]["channels"]["RF"].get<double>(), 121, 1e-6);
    EXPECT_NEAR(plot[11]["offset"].get<double>(), 20, 1e-6);
    EXPECT_NEAR(plot[11]["allSpeakersSpl"].get<double>(), 113.0102999566, 1e-6);
    EXPECT_NEAR(plot[42]["channels"]["LF"].get<double>(), 90 + 20 - 30, 1e-6);
}

// A channel without figures: its reason, and null in every plot line.
TEST(ZelmoraCalcReport, JsonGivesAChannelWithoutFiguresItsReason) {
    const CalcRun r = calc(
        "--report --json -",
        R"({"speakers":2,"channels":{"LF":{"amp":"100","sen":"90"},"RF":{"amp":"100","sen":"0"}}})");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    const auto& rf = doc["channels"][1];
    EXPECT_EQ(rf["channel"], "RF");
    EXPECT_EQ(rf["reason"], "sensitivity is 0");
    EXPECT_FALSE(rf.contains("spl"));
    EXPECT_FALSE(rf.contains("neededWatts"));
    for (const auto& line : doc["lines"]) {
        EXPECT_TRUE(line["channels"]["RF"].is_null());
    }
}

TEST(ZelmoraCalc, HelpNamesTheAudioCommands) {
    const CalcRun help = calc("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--list-devices", "--meter", "--noise CHANNEL", "--dbfs-at-94 X",
          "--nominal-dbfs-at-94 X", "--full-scale-dbv X", "--weighting A|C|Z",
          "--layout stereo|5.1|7.1", "--level DBFS", "default -20", "4 the sound device failed"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

TEST(ZelmoraCalcReport, HelpNamesTheReportOptions) {
    const CalcRun help = calc("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--report", "--target DB", "--margin DB", "(default 105)", "(default 3)"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

// The largest setup the command reads.
constexpr std::size_t kSetupLimitBytes = std::size_t{1} << 20;

// A file whose size the system does not know beforehand (the kernel's
// symbol list says 0 bytes and holds megabytes) is read no further than one
// byte past the limit: refused as too large, never read whole.
TEST(ZelmoraCalc, AFileLargerThanItsSizeSaysIsReadOnlyToTheLimit) {
    const std::string growing = "/proc/kallsyms";
    if (readFile(growing).size() <= kSetupLimitBytes) {
        GTEST_SKIP() << growing << " is not larger than a setup may be here";
    }
    const CalcRun r = calc(growing);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("zelmora-calc: cannot read setup file '" + growing +
                         "': it is larger than a setup can be (more than 1 MiB); choose a setup "
                         "file\n"),
              std::string::npos)
        << r.err;
}

struct FailureCase {
    friend void PrintTo(const FailureCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* args;
    const char* setup; // given on standard input when args is "-"
    int exitCode;
    const char* errorContains;
    const char* stdoutTo = nullptr; // see calc()
};

// Hostile setups: one nested far deeper than any stack allows for a
// recursive walk, one far longer than a message may quote.
const std::string kDeepNestingInAField =
    R"({"speakers":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
std::string hugeArrayInAField() {
    std::string setup = R"({"speakers":[1)";
    for (int i = 1; i < 300000; ++i) {
        setup += ",1";
    }
    return setup + "]}";
}
const std::string kHugeArrayInAField = hugeArrayInAField();

// Sources that are no setup file, made once per test process: a pipe nobody
// writes to and a file one byte larger than a setup may be; and the
// largest setup that is read, a valid one padded to exactly the limit.
struct SourcesThatAreNoSetup {
    SourcesThatAreNoSetup() {
        mkfifo(fifo.c_str(), 0600);
        std::ofstream(tooLarge, std::ios::binary) << std::string(kSetupLimitBytes + 1, ' ');
        std::ofstream(atTheLimit, std::ios::binary)
            << "{}" << std::string(kSetupLimitBytes - 2, ' ');
    }
    ~SourcesThatAreNoSetup() {
        std::remove(fifo.c_str());
        std::remove(tooLarge.c_str());
        std::remove(atTheLimit.c_str());
        std::remove(savedPath.c_str());
    }
    const std::string base = ::testing::TempDir() + "zelmora_source_" + std::to_string(getpid());
    const std::string fifo = base + "_fifo";
    const std::string tooLarge = base + "_large.json";
    const std::string atTheLimit = base + "_limit.json";
    const std::string fifoArgs = "'" + fifo + "'";
    const std::string tooLargeArgs = "'" + tooLarge + "'";
    const std::string atTheLimitArgs = "'" + atTheLimit + "'";
    const std::string fifoMessage = "zelmora-calc: cannot read setup file '" + fifo +
                                    "': it is not a file but a device, a pipe or a socket; choose "
                                    "a setup file\n";
    const std::string tooLargeMessage = "zelmora-calc: cannot read setup file '" + tooLarge +
                                        "': it is larger than a setup can be (more than 1 MiB); "
                                        "choose a setup file\n";
    const std::string tooLargeOnStandardInput = std::string(kSetupLimitBytes + 1, ' ');
    // Read at the limit, written a little longer: amp holds the rest.
    const std::string growsWhenSaved = [] {
        const std::string start = R"({"speakers":1,"channels":{"LF":{"amp":")";
        const std::string end = R"("}}})";
        return start + std::string(kSetupLimitBytes - start.size() - end.size(), '1') + end;
    }();
    const std::string savedPath = base + "_saved.json";
    const std::string saveArgs = "--save '" + savedPath + "' -";
    const std::string saveMessage = "zelmora-calc: cannot write '" + savedPath +
                                    "': the setup would be larger than a setup can be (more than "
                                    "1 MiB)\n";
};
const SourcesThatAreNoSetup kSources;

// However large the setup, a refusal is a message of a few lines.
constexpr std::size_t kMessageBytesAtMost = 512;

class ZelmoraCalcRefuses : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ZelmoraCalcRefuses, WithItsExitCodeAndMessageAndNoOutput) {
    const FailureCase& c = GetParam();
    const CalcRun r = calc(c.args, c.setup, c.stdoutTo);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.errorContains), std::string::npos) << r.err;
    if (c.exitCode == 1) {
        EXPECT_EQ(r.err, kBadEntry);
    }
}

TEST_P(ZelmoraCalcRefuses, InAFewLinesWhateverTheSetupsSize) {
    const FailureCase& c = GetParam();
    const CalcRun r = calc(c.args, c.setup, c.stdoutTo);
    EXPECT_LE(r.err.size(), kMessageBytesAtMost) << r.err.substr(0, kMessageBytesAtMost) << "...";
}

INSTANTIATE_TEST_SUITE_P(
    ZelmoraCalc, ZelmoraCalcRefuses,
    ::testing::Values(
        FailureCase{"StartupState", "-", "{}", 1, "Something is entered incorrectly"},
        FailureCase{"BadText", "-", R"({"speakers":1,"channels":{"LF":{"amp":"100","sen":"8x9"}}})",
                    1, "entered"},
        FailureCase{"AmplifierZero", "-",
                    R"({"channels":{"LF":{"amp":"100","sen":"89"},"RF":{"sen":"89"}}})", 1,
                    "entered"},
        FailureCase{"TotalAmplifierZero", "-", R"({"channels":{"LF":{"dis":"3"}}})", 1, "entered"},
        FailureCase{"NegativeDistance", "-",
                    R"({"speakers":1,"channels":{"LF":{"amp":100,"sen":89,"dis":-2}}})", 1,
                    "entered"},
        FailureCase{
            "LossLawZeroWithDistance", "-",
            R"({"speakers":1,"lossPerDoubling":"0","channels":{"LF":{"amp":100,"sen":89,"dis":5}}})",
            1, "entered"},
        FailureCase{
            "Overflow", "-",
            R"({"speakers":1,"channels":{"LF":{"amp":100,"sen":89,"dis":5,"sig":"1e308"}},"advanced":{"enabled":true,"channels":{"LF":{"nearSpl":"1e308","spotSpl":"-1e308"}}}})",
            1, "entered"},
        FailureCase{
            "ValueOnInactiveChannel", "-",
            R"({"speakers":2,"channels":{"LF":{"amp":100,"sen":89},"RF":{"amp":100,"sen":89},"CF":{"amp":"50"}}})",
            2, "channels.CF.amp"},
        FailureCase{"MeasurementOnInactiveChannel", "-",
                    R"({"speakers":1,"advanced":{"channels":{"RF":{"nearSpl":"90"}}}})", 2,
                    "advanced.channels.RF.nearSpl"},
        FailureCase{"MalformedJson", "-", R"({"speakers": 2,)", 2,
                    "zelmora-calc: the setup ends too early, in line 1: the file may have been cut "
                    "short\n"},
        FailureCase{"AnImage", "-", "\x89PNG\r\n\x1a\n", 2,
                    "zelmora-calc: not a Zelmora setup: the file is not JSON text\n"},
        FailureCase{"MissingComma", "-", "{\n  \"speakers\": 2\n  \"unit\": \"feet\"\n}\n", 2,
                    "zelmora-calc: line 2, column 16: a comma or } is missing\n"},
        FailureCase{"SpeakersOutOfRange", "-", R"({"speakers": 8})", 2, "speakers"},
        FailureCase{"UnknownUnit", "-", R"({"unit": "yards"})", 2, "unit"},
        FailureCase{"UnknownChannel", "-", R"({"channels":{"XX":{}}})", 2, "XX"},
        FailureCase{"UnknownKey", "-", R"({"speaker": 2})", 2, "speaker"},
        FailureCase{"NearIndexBeyondList", "-", R"({"advanced":{"channels":{"LF":{"near":28}}}})",
                    2, "advanced.channels.LF.near"},
        FailureCase{"FieldOfWrongType", "-", R"({"channels":{"LF":{"amp":[1]}}})", 2,
                    "channels.LF.amp"},
        FailureCase{"ReportOfRefusedEntries", "--report -", "{}", 1,
                    "Something is entered incorrectly"},
        FailureCase{"ReportTargetNotANumber", "--report --target abc -", "{}", 2,
                    "zelmora-calc: --target needs a level from 0 to 150 dB, not 'abc'\n"},
        FailureCase{"ReportTargetAboveTheRange", "--report --target 150.5 -", "{}", 2,
                    "zelmora-calc: --target needs a level from 0 to 150 dB, not '150.5'\n"},
        FailureCase{"ReportTargetBelowTheRange", "--report --target -1 -", "{}", 2,
                    "zelmora-calc: --target needs a level from 0 to 150 dB, not '-1'\n"},
        FailureCase{"ReportTargetWithoutLevel", "- --report --target", "{}", 2,
                    "zelmora-calc: --target needs a level from 0 to 150 dB\n"},
        FailureCase{"ReportMarginAboveTheRange", "--report --margin 20.5 -", "{}", 2,
                    "zelmora-calc: --margin needs a level from 0 to 20 dB, not '20.5'\n"},
        FailureCase{"ReportMarginBelowTheRange", "--report --margin -0.1 -", "{}", 2,
                    "zelmora-calc: --margin needs a level from 0 to 20 dB, not '-0.1'\n"},
        FailureCase{"ReportMarginWithAUnit", "--report --margin 3dB -", "{}", 2,
                    "zelmora-calc: --margin needs a level from 0 to 20 dB, not '3dB'\n"},
        FailureCase{"TargetWithoutReport", "--target 100 -", "{}", 2,
                    "zelmora-calc: --target goes with --report\n"},
        FailureCase{"MarginWithoutReport", "--margin 0 --json -", "{}", 2,
                    "zelmora-calc: --margin goes with --report\n"},
        FailureCase{"ReportAsCsv", "--report --format csv -", "{}", 2,
                    "zelmora-calc: --report prints text or json, not csv\n"},
        FailureCase{"ReportToAClosedOutput",
                    "--report '" ZELMORA_EXAMPLES "/five-speakers-feet.json'", "", 3,
                    "zelmora-calc: cannot write the report: Bad file descriptor\n", "&-"},
        FailureCase{"MissingFile", "/nonexistent/setup.json", "", 2,
                    "zelmora-calc: cannot open setup file '/nonexistent/setup.json': No such file "
                    "or directory\n"},
        FailureCase{"APipeNobodyWritesTo", kSources.fifoArgs.c_str(), "", 2,
                    kSources.fifoMessage.c_str()},
        FailureCase{"ADeviceWithoutEnd", "/dev/zero", "", 2,
                    "zelmora-calc: cannot read setup file '/dev/zero': it is not a file but a "
                    "device, a pipe or a socket; choose a setup file\n"},
        FailureCase{"AFileOneByteLargerThanASetup", kSources.tooLargeArgs.c_str(), "", 2,
                    kSources.tooLargeMessage.c_str()},
        FailureCase{"AFileOfExactlyTheLargestSetupIsRead", kSources.atTheLimitArgs.c_str(), "", 1,
                    "Something is entered incorrectly"},
        FailureCase{"SaveOfASetupThatWouldNotOpenAgain", kSources.saveArgs.c_str(),
                    kSources.growsWhenSaved.c_str(), 3, kSources.saveMessage.c_str()},
        FailureCase{"StandardInputLargerThanASetup", "-", kSources.tooLargeOnStandardInput.c_str(),
                    2,
                    "zelmora-calc: cannot read the setup from standard input: it is larger than a "
                    "setup can be (more than 1 MiB); choose a setup file\n"},
        FailureCase{"NoFile", "--json", "", 2, "no setup file"},
        FailureCase{"LineOutOfRange", "--line 43 -", "{}", 2, "--line"},
        FailureCase{"LineNotANumber", "--line x -", "{}", 2, "--line"},
        FailureCase{"UnknownOption", "--fast -", "{}", 2, "--fast"},
        FailureCase{"UnknownFormat", "--format xml -", "{}", 2,
                    "zelmora-calc: --format needs text, json or csv, not 'xml'\n"},
        FailureCase{"FormatWithoutName", "--format", "{}", 2,
                    "zelmora-calc: --format needs text, json or csv\n"},
        FailureCase{"SaveWithoutName", "- --save", "{}", 2,
                    "zelmora-calc: --save needs a file name\n"},
        FailureCase{"SaveIntoAMissingFolder", "--save /nonexistent/zelmora/setup.json -", "{}", 3,
                    "zelmora-calc: cannot write '/nonexistent/zelmora/setup.json': No such file or "
                    "directory\n"},
        FailureCase{"SaveOverTheRootFolder", "--save / -", "{}", 3,
                    "zelmora-calc: cannot write '/': Is a directory\n"},
        FailureCase{"SaveOfARefusedSetup", "--save /nonexistent/setup.json -", R"({"speakers": 9})",
                    2, "speakers must be a whole number"},
        FailureCase{"NumberBeyondTheDoubleRange", "-",
                    R"({"speakers":1,"channels":{"LF":{"amp":1e999,"sen":"89"}}})", 2,
                    "zelmora-calc: line 1, column 39: the number 1e999 is too large\n"},
        FailureCase{"DeepNestingInAField", "-", kDeepNestingInAField.c_str(), 2,
                    "nests more than 100 levels deep"},
        FailureCase{"HugeArrayInAField", "-", kHugeArrayInAField.c_str(), 2,
                    "speakers must be a whole number from 1 to 7, not [1,1,1,"},
        FailureCase{"DirectoryAsSetupFile", "'" ZELMORA_EXAMPLES "'", "", 2,
                    "cannot read setup file '" ZELMORA_EXAMPLES "': Is a directory"},
        FailureCase{"ResultOnAFullDisk", "'" ZELMORA_EXAMPLES "/five-speakers-feet.json'", "", 3,
                    "zelmora-calc: cannot write the result: No space left on device\n",
                    "/dev/full"},
        FailureCase{"JsonOnAFullDisk", "--json '" ZELMORA_EXAMPLES "/five-speakers-feet.json'", "",
                    3, "zelmora-calc: cannot write the result: No space left on device\n",
                    "/dev/full"},
        FailureCase{"StandardOutputClosed", "'" ZELMORA_EXAMPLES "/five-speakers-feet.json'", "", 3,
                    "zelmora-calc: cannot write the result: Bad file descriptor\n", "&-"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
