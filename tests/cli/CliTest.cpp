// zelmora-calc end to end: the real program run on files and standard input,
// its output, error stream and exit code.
#include "SetupReader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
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

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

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
    const std::string cmd = std::string("'") + ZELMORA_CALC + "' " + args + " <'" + in + "' >" +
                            stdoutTarget + " 2>'" + err + "'";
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

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) {
        out.push_back(line);
    }
    return out;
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
                                     "seven-speakers-meters-advanced.json"};

std::string exampleName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name.push_back(*c);
        }
    }
    return name;
}

std::string trimmed(const std::string& field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::stringstream s(text);
    for (std::string field; std::getline(s, field, separator);) {
        fields.push_back(field);
    }
    return fields;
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
    EXPECT_EQ(text.rfind("{\n  \"format\": \"zelmora-setup\",\n  \"version\": 1,\n", 0), 0u)
        << text;
    const auto original = zelmora::setup::readSetupDocument(readFile(kExamples + "/" + GetParam()));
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
        FailureCase{"MalformedJson", "-", R"({"speakers": 2,)", 2, "not valid JSON"},
        FailureCase{"SpeakersOutOfRange", "-", R"({"speakers": 8})", 2, "speakers"},
        FailureCase{"UnknownUnit", "-", R"({"unit": "yards"})", 2, "unit"},
        FailureCase{"UnknownChannel", "-", R"({"channels":{"XX":{}}})", 2, "XX"},
        FailureCase{"UnknownKey", "-", R"({"speaker": 2})", 2, "speaker"},
        FailureCase{"NearIndexBeyondList", "-", R"({"advanced":{"channels":{"LF":{"near":28}}}})",
                    2, "advanced.channels.LF.near"},
        FailureCase{"FieldOfWrongType", "-", R"({"channels":{"LF":{"amp":[1]}}})", 2,
                    "channels.LF.amp"},
        FailureCase{"MissingFile", "/nonexistent/setup.json", "", 2, "cannot open"},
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
                    "number overflow parsing '1e999'"},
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
