// zelmora-calc's audio commands against the test's own sound server: the
// devices it lists, the noise it plays read back from zt's monitor, and the
// level it reads of a sine the test plays.
#include "audio/ChannelLayout.h"
#include "audio/TestSignalPlayer.h"
#include "tests/audio/AudioTestServer.h"
#include "tests/audio/ChannelRecorder.h"
#include "tests/audio/LateStream.h"
#include "tests/audio/TestSine.h"
#include "tests/cli/AudioCommandRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace zelmora::testing {
namespace {

using audio::ChannelLayout;
using audio::LayoutKind;
using audio::Position;

constexpr double kSilentBelowDbfs = -80.0;
// The server's silence is exact zero; the ramp's first samples are about
// -80 dBFS, far above this.
constexpr float kSoundAbove = 1e-6f;
// How long the recorders go on after the program ends, for the samples
// still in the server's and the reader's buffers.
constexpr int kTailMilliseconds = 1000;

class AudioCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testDevicesListed()); }
};

// --- --list-devices ---

TEST_F(AudioCommandsTest, ListsTheServersDevicesAsText) {
    const CalcRun run = runCalc({"--list-devices"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::size_t inputs = run.out.find("Inputs:\n");
    ASSERT_EQ(run.out.rfind("Outputs:\n", 0), 0u) << run.out;
    ASSERT_NE(inputs, std::string::npos) << run.out;
    const std::string outputPart = run.out.substr(0, inputs);
    const std::string inputPart = run.out.substr(inputs);
    EXPECT_NE(outputPart.find("  zt  Amplifier71"), std::string::npos) << run.out;
    EXPECT_NE(outputPart.find("  zt2  Headphones"), std::string::npos) << run.out;
    EXPECT_NE(inputPart.find("  zt_in  Microphone  (default)\n"), std::string::npos) << run.out;
    // The server's default output is one of the two sinks, and only one is marked.
    EXPECT_EQ(outputPart.find("(default)"), outputPart.rfind("(default)")) << run.out;
    EXPECT_NE(outputPart.find("(default)"), std::string::npos) << run.out;
    EXPECT_EQ(outputPart.find("zt_in"), std::string::npos) << "an input among the outputs";
}

TEST_F(AudioCommandsTest, ListsTheServersDevicesAsJson) {
    const CalcRun run = runCalc({"--list-devices", "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    std::map<std::string, std::string> outputs;
    int defaultOutputs = 0;
    for (const auto& device : doc.at("outputs")) {
        outputs[device.at("id").get<std::string>()] = device.at("description").get<std::string>();
        defaultOutputs += device.at("default").get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(outputs,
              (std::map<std::string, std::string>{{"zt", "Amplifier71"}, {"zt2", "Headphones"}}));
    EXPECT_EQ(defaultOutputs, 1);
    ASSERT_EQ(doc.at("inputs").size(), 1u) << run.out;
    EXPECT_EQ(doc["inputs"][0].at("id"), "zt_in");
    EXPECT_EQ(doc["inputs"][0].at("description"), "Microphone");
    EXPECT_TRUE(doc["inputs"][0].at("default").get<bool>());
}

// --- --noise ---

// The level of `seconds` of samples from `start` on.
double levelOf(const std::vector<float>& samples, std::size_t start, double seconds) {
    const auto count = static_cast<std::size_t>(seconds * 48000);
    if (start + count > samples.size()) {
        return measure::kSilenceDbfs;
    }
    return ChannelRecorder::levelDbfs(
        {samples.begin() + static_cast<std::ptrdiff_t>(start),
         samples.begin() + static_cast<std::ptrdiff_t>(start + count)});
}

TEST_F(AudioCommandsTest, NoiseRampsUpOnItsPositionOnlyToItsLevel) {
    std::array<std::unique_ptr<ChannelRecorder>, 8> recorders;
    for (int channel = 0; channel < 8; ++channel) {
        recorders[channel] = std::make_unique<ChannelRecorder>();
        ASSERT_TRUE(recorders[channel]->reader().start(testInput("zt_in"), channel));
    }
    QTest::qWait(300);
    for (auto& recorder : recorders) {
        recorder->clear();
    }
    const CalcRun run = runCalc(
        {"--noise", "LS", "--layout", "7.1", "--level", "-20", "--seconds", "2", "--output", "zt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QTest::qWait(kTailMilliseconds);

    const ChannelLayout layout(LayoutKind::Surround71);
    const int lsChannel = layout.channelOf(*layout.positionOf("LS"));
    ASSERT_EQ(lsChannel, 6) << "LS is the 7.1 layout's side left";
    std::vector<float> ls;
    for (int channel = 0; channel < 8; ++channel) {
        std::vector<float> samples;
        for (const auto& block : recorders[channel]->blocks()) {
            samples.insert(samples.end(), block.samples.begin(), block.samples.end());
        }
        if (channel == lsChannel) {
            ls = samples;
        } else {
            EXPECT_LT(ChannelRecorder::levelDbfs(samples), kSilentBelowDbfs)
                << "channel " << channel;
        }
    }
    std::size_t onset = 0;
    while (onset < ls.size() && std::fabs(ls[onset]) <= kSoundAbove) {
        ++onset;
    }
    ASSERT_LT(onset, ls.size()) << "no noise arrived on LS's channel";
    // The first tenth of a second of the ramp is 50 dB and more below the
    // level. A slow build (the sanitizers') starves a stream fed a block
    // short of each period, and the server then lost the ramp's start.
    EXPECT_LT(levelOf(ls, onset, 0.1), -60.0);
    // After the ramp's second, the band-limited noise at its RMS level.
    EXPECT_NEAR(levelOf(ls, onset + 48000 + 4800, 0.8), -20.0, 0.7);
    // Played for two seconds, ramp included, then silent.
    std::size_t last = ls.size();
    while (last > onset && std::fabs(ls[last - 1]) <= kSoundAbove) {
        --last;
    }
    EXPECT_NEAR(static_cast<double>(last - onset) / 48000.0, 2.0, 0.3);
}

TEST_F(AudioCommandsTest, NoiseNeverPlaysAboveItsLevel) {
    ChannelRecorder recorder;
    ASSERT_TRUE(recorder.reader().start(testInput("zt_in"), 0));
    QTest::qWait(300);
    recorder.clear();
    const CalcRun run = runCalc({"--noise", "LF", "--layout", "7.1", "--level", "-35", "--seconds",
                                 "2.5", "--output", "zt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // What was played last is still on its way back from the server.
    QTest::qWait(kTailMilliseconds);
    std::vector<float> samples;
    for (const auto& block : recorder.blocks()) {
        samples.insert(samples.end(), block.samples.begin(), block.samples.end());
    }
    double loudest = measure::kSilenceDbfs;
    for (std::size_t start = 0; start + 4800 <= samples.size(); start += 4800) {
        loudest = std::max(loudest, levelOf(samples, start, 0.1));
    }
    // A tenth of a second of noise strays around its RMS by well under 1.5 dB.
    EXPECT_NEAR(loudest, -35.0, 1.5);
}

// A server may hold a new stream a second or more before it plays it (the
// test's null sink does so now and then). The noise's time counts what was
// played, so neither the time nor the ramp's end is lost to the wait. The
// test holds the stream for 1.5 s.
TEST_F(AudioCommandsTest, NoisePlaysItsWholeTimeWhenTheServerBeginsItLate) {
    ChannelRecorder recorder;
    ASSERT_TRUE(recorder.reader().start(testInput("zt_in"), 0));
    QTest::qWait(300);
    recorder.clear();
    LateStream late(1500);
    ASSERT_TRUE(late.start());
    const CalcRun run = runCalc(
        {"--noise", "LF", "--layout", "7.1", "--level", "-20", "--seconds", "2", "--output", "zt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(late.held()) << "the program's stream was never seen";
    QTest::qWait(kTailMilliseconds);
    std::vector<float> samples;
    for (const auto& block : recorder.blocks()) {
        samples.insert(samples.end(), block.samples.begin(), block.samples.end());
    }
    std::size_t sounding = 0;
    for (const float sample : samples) {
        sounding += std::fabs(sample) > kSoundAbove ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(sounding) / 48000.0, 2.0, 0.3);
}

// An output that never plays is a device failure, said in words, and the
// noise does not go on.
TEST_F(AudioCommandsTest, NoiseTheServerNeverPlaysFailsAsTheDevices) {
    LateStream late(std::nullopt);
    ASSERT_TRUE(late.start());
    const CalcRun run = runCalc(
        {"--noise", "LF", "--layout", "7.1", "--level", "-20", "--seconds", "1", "--output", "zt"});
    EXPECT_TRUE(late.held());
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("did not play the noise"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("The noise stopped."), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// --- --meter ---

class MeterTest : public AudioCommandsTest {
protected:
    // Plays a sine on zt's first channel, which zt_in's first channel returns.
    void play(double levelDbfs, double frequencyHz) {
        player_.setSource(TestSine(levelDbfs, frequencyHz, 48000));
        ASSERT_TRUE(player_.start(testOutput("zt"), ChannelLayout(LayoutKind::Surround71),
                                  Position::FrontLeft))
            << player_.errorString().toStdString();
        QTest::qWait(300);
    }

    nlohmann::json meter(std::vector<std::string> args) {
        args.insert(args.begin(), {"--meter", "--input", "zt_in", "--format", "json"});
        const CalcRun run = runCalc(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
    }

    audio::TestSignalPlayer player_;
};

TEST_F(MeterTest, AMinusTwentyDbfsSineReads104DbSplAtMinusThirtyDbfsPer94) {
    play(-20.0, 1000.0);
    const nlohmann::json reading =
        meter({"--dbfs-at-94", "-30", "--weighting", "Z", "--seconds", "2"});
    ASSERT_TRUE(reading.contains("leqDbSpl")) << reading;
    EXPECT_NEAR(reading["leqDbSpl"].get<double>(), 104.0, 0.2);
    EXPECT_NEAR(reading["maximumDbSpl"].get<double>(), 104.0, 0.2);
    EXPECT_NEAR(reading["leqDbfs"].get<double>(), -20.0, 0.2);
    EXPECT_NEAR(reading["peakDbfs"].get<double>(), -20.0, 0.2);
    EXPECT_FALSE(reading["overload"].get<bool>());
    EXPECT_EQ(reading["weighting"], "Z");
}

TEST_F(MeterTest, TextShowsTheLevelsInDbfsAndDbSpl) {
    play(-20.0, 1000.0);
    const CalcRun run = runCalc({"--meter", "--input", "zt_in", "--dbfs-at-94", "-30",
                                 "--weighting", "Z", "--seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::size_t leq = run.out.find("Leq:");
    ASSERT_NE(leq, std::string::npos) << run.out;
    const std::size_t spl = run.out.find("dB SPL", leq);
    ASSERT_NE(spl, std::string::npos) << run.out;
    const double shown = std::stod(run.out.substr(run.out.rfind(' ', spl - 2) + 1));
    EXPECT_NEAR(shown, 104.0, 0.2) << run.out;
    EXPECT_NE(run.out.find("Peak:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Overload"), std::string::npos) << run.out;
}

TEST_F(MeterTest, WithoutALevelRuleTheLevelsStayInDbfs) {
    play(-20.0, 1000.0);
    const nlohmann::json reading = meter({"--seconds", "1"});
    EXPECT_TRUE(reading["leqDbSpl"].is_null()) << reading;
    EXPECT_NEAR(reading["leqDbfs"].get<double>(), -20.0, 0.2);
    EXPECT_EQ(reading["weighting"], "C") << "C is the default weighting";
}

TEST_F(MeterTest, AFullScaleSineIsAnOverload) {
    play(0.0, 1000.0);
    const CalcRun run = runCalc({"--meter", "--input", "zt_in", "--seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Overload: the input reached full scale"), std::string::npos) << run.out;
}

TEST_F(MeterTest, ACalibrationCurveCorrectsTheSplByItsDeviation) {
    // A microphone 1.5 dB hot over the whole band reads 1.5 dB too high without it.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "zelmora-cli-hot-microphone.txt";
    std::ofstream(file) << "\"Sens Factor =-0.5dB, SERNO: 7000001\"\n"
                           "20 1.5\n1000 1.5\n20000 1.5\n";
    play(-20.0, 1000.0);
    const nlohmann::json reading = meter({"--calibration", file.string(), "--dbfs-at-94", "-30",
                                          "--weighting", "Z", "--seconds", "1"});
    std::filesystem::remove(file);
    ASSERT_TRUE(reading.contains("leqDbSpl")) << reading;
    EXPECT_NEAR(reading["leqDbSpl"].get<double>(), 102.5, 0.2);
}

// The sensitivity lines of the two makers' files, each with a flat curve so
// that only the line sets the level.
constexpr const char* kSensFactorFile = "\"Sens Factor =-1.5dB, SERNO: 7000001\"\n"
                                        "20 0\n1000 0\n20000 0\n";
constexpr const char* kDbvFile = "*1000Hz -40.3\n20 0\n1000 0\n20000 0\n";
constexpr const char* kPlainFile = "20 0\n1000 0\n20000 0\n";

// A calibration file of the test's own, removed with it.
class CalibrationFixture {
public:
    CalibrationFixture(const char* name, const char* bytes)
        : path_(std::filesystem::temp_directory_path() / name) {
        std::ofstream(path_) << bytes;
    }
    CalibrationFixture(const CalibrationFixture&) = delete;
    CalibrationFixture& operator=(const CalibrationFixture&) = delete;
    ~CalibrationFixture() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

struct HeaderCase {
    const char* name;
    const char* file;
    const char* option;
    const char* figure;
    double dbfsAt94;
    const char* source;
};

class MeterFromHeader : public MeterTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(MeterFromHeader, CompletesTheFilesSensitivityLineWithTheFigureGiven) {
    const HeaderCase& row = GetParam();
    const CalibrationFixture file("zelmora-cli-header.txt", row.file);
    play(-20.0, 1000.0);
    const nlohmann::json reading = meter({"--calibration", file.path(), row.option, row.figure,
                                          "--weighting", "Z", "--seconds", "1"});
    ASSERT_TRUE(reading.contains("leqDbSpl")) << reading;
    EXPECT_NEAR(reading["dbfsAt94"].get<double>(), row.dbfsAt94, 1e-9);
    EXPECT_EQ(reading["dbfsAt94Source"], row.source);
    // The -20 dBFS sine: -20 - (dBFS at 94) + 94.
    EXPECT_NEAR(reading["leqDbSpl"].get<double>(), -20.0 - row.dbfsAt94 + 94.0, 0.2);
}

const HeaderCase kHeaderCases[] = {
    // dBFS at 94 = nominal + Sens Factor = -28.5 + (-1.5) = -30.0, so 104 dB SPL.
    {"SensFactorAndNominal", kSensFactorFile, "--nominal-dbfs-at-94", "-28.5", -30.0,
     "sens-factor"},
    // The nominal read the other way (-28.5 - (-1.5) = -27.0) would be 101 dB SPL.
    {"SensFactorOfAnotherNominal", kSensFactorFile, "--nominal-dbfs-at-94", "-36", -37.5,
     "sens-factor"},
    // dBFS at 94 = sensitivity - full scale = -40.3 - (-12.3) = -28.0, so 102 dB SPL.
    {"DbvSensitivityAndFullScale", kDbvFile, "--full-scale-dbv", "-12.3", -28.0, "dbv-sensitivity"},
    // A line input of +4 dBV full scale: -40.3 - 4 = -44.3, so 118.3 dB SPL.
    {"DbvSensitivityOnALineInput", kDbvFile, "--full-scale-dbv", "4", -44.3, "dbv-sensitivity"},
};

INSTANTIATE_TEST_SUITE_P(Headers, MeterFromHeader, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MeterTest, TextSaysWhereTheLevelRuleCameFrom) {
    const CalibrationFixture file("zelmora-cli-sens-factor.txt", kSensFactorFile);
    play(-20.0, 1000.0);
    const CalcRun run =
        runCalc({"--meter", "--input", "zt_in", "--calibration", file.path(),
                 "--nominal-dbfs-at-94", "-28.5", "--weighting", "Z", "--seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Level rule: -30 dBFS at 94 dB SPL, from the file's Sens Factor "
                           "-1.5 dB and the nominal -28.5 dBFS\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("104."), std::string::npos) << run.out;
}

TEST_F(MeterTest, AFileWithASensitivityLineAloneNamesTheFigureItLacks) {
    const CalibrationFixture file("zelmora-cli-dbv.txt", kDbvFile);
    play(-20.0, 1000.0);
    const CalcRun run =
        runCalc({"--meter", "--input", "zt_in", "--calibration", file.path(), "--seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("for dB SPL give --full-scale-dbv"), std::string::npos) << run.out;
    // No level in dB SPL beside the dBFS: the file alone does not set it.
    EXPECT_EQ(run.out.find("dBFS  "), std::string::npos) << run.out;
}

struct WeightingCase {
    const char* name;
    const char* weighting;
    double frequencyHz;
    double readsDbfs; // a -20 dBFS sine through the weighting (IEC 61672-1's tables)
};

class MeterWeighting : public MeterTest, public ::testing::WithParamInterface<WeightingCase> {};

TEST_P(MeterWeighting, WeightsTheInputAsAsked) {
    const WeightingCase& row = GetParam();
    play(-20.0, row.frequencyHz);
    const nlohmann::json reading = meter({"--weighting", row.weighting, "--seconds", "1.5"});
    ASSERT_TRUE(reading.contains("leqDbfs")) << reading;
    EXPECT_NEAR(reading["leqDbfs"].get<double>(), row.readsDbfs, 0.3);
    // The peak is the converter's, never weighted.
    EXPECT_NEAR(reading["peakDbfs"].get<double>(), -20.0, 0.2);
}

const WeightingCase kWeightings[] = {
    {"A_at100Hz", "A", 100.0, -20.0 - 19.1},
    {"C_at100Hz", "C", 100.0, -20.0 - 0.3},
    {"Z_at100Hz", "Z", 100.0, -20.0},
    {"A_at4kHz", "a", 4000.0, -20.0 + 1.0},
};

INSTANTIATE_TEST_SUITE_P(Weightings, MeterWeighting, ::testing::ValuesIn(kWeightings),
                         [](const auto& row) { return std::string(row.param.name); });

// --- refusals ---

struct RefusalCase {
    const char* name;
    // "@damaged" is a damaged calibration file, "@sensfactor", "@dbv" and
    // "@plain" one with each sensitivity line and one with none.
    std::vector<std::string> args;
    const char* message;
};

class AudioCommandRefusal : public AudioCommandsTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AudioCommandRefusal, RefusesInWordsAndPlaysNothing) {
    const RefusalCase& row = GetParam();
    std::map<std::string, CalibrationFixture> files;
    files.try_emplace("@damaged", "zelmora-cli-damaged-calibration.txt",
                      "Microphone calibration data\n100 0.5\n90 0.2\n");
    files.try_emplace("@sensfactor", "zelmora-cli-refused-sens-factor.txt", kSensFactorFile);
    files.try_emplace("@dbv", "zelmora-cli-refused-dbv.txt", kDbvFile);
    files.try_emplace("@plain", "zelmora-cli-refused-plain.txt", kPlainFile);
    std::vector<std::string> args = row.args;
    for (std::string& arg : args) {
        if (const auto file = files.find(arg); file != files.end()) {
            arg = file->second.path();
        }
    }
    ChannelRecorder recorder;
    ASSERT_TRUE(recorder.reader().start(testInput("zt_in"), 0));
    QTest::qWait(200);
    recorder.clear();
    const CalcRun run = runCalc(args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    ASSERT_TRUE(recorder.collect(0.2));
    EXPECT_LT(recorder.levelDbfs(), kSilentBelowDbfs) << "a refused command played sound";
}

const RefusalCase kRefusals[] = {
    {"UnknownWeighting", {"--meter", "--weighting", "B"}, "--weighting needs A, C or Z, not 'B'"},
    {"UnknownLayout", {"--noise", "LF", "--layout", "9.1"}, "--layout needs stereo, 5.1 or 7.1"},
    {"UnknownFormat", {"--list-devices", "--format", "csv"}, "--format needs text or json"},
    {"LevelAboveFullScale",
     {"--noise", "LF", "--level", "3", "--output", "zt"},
     "--level 3 is above 0 dBFS"},
    {"LevelNoNumber", {"--noise", "LF", "--level", "loud"}, "--level needs a level from -80 to 0"},
    {"ZeroSeconds", {"--meter", "--seconds", "0"}, "--seconds needs a time above 0"},
    {"ChannelNotInTheLayout",
     {"--noise", "LR", "--layout", "5.1", "--output", "zt"},
     "LR has no position in the 5.1 layout"},
    {"HeightInStereo", {"--noise", "TFL", "--layout", "stereo"}, "TFL has no position"},
    {"NoChannelOfTheSystem", {"--noise", "XX"}, "XX is no channel of the system"},
    {"NoChannelGiven", {"--noise"}, "--noise needs a channel code"},
    {"NoSuchOutput",
     {"--noise", "LF", "--output", "nowhere"},
     "No audio output device is called \"nowhere\""},
    {"NoSuchInput",
     {"--meter", "--input", "nowhere"},
     "No audio input device is called \"nowhere\""},
    {"DamagedCalibrationFile",
     {"--meter", "--input", "zt_in", "--calibration", "@damaged"},
     "cannot be used"},
    {"MissingCalibrationFile",
     {"--meter", "--calibration", "/nonexistent/mic.txt"},
     "cannot open the calibration file '/nonexistent/mic.txt'"},
    {"OptionOfAnotherCommand",
     {"--list-devices", "--level", "-20"},
     "--level does not go with --list-devices"},
    {"TwoCommands",
     {"--meter", "--noise", "LF"},
     "give one of --list-devices, --meter and --noise"},
    {"NominalBesideDbfsAt94",
     {"--meter", "--calibration", "@sensfactor", "--nominal-dbfs-at-94", "-28.5", "--dbfs-at-94",
      "-30"},
     "--nominal-dbfs-at-94 and --dbfs-at-94 both set the microphone's level"},
    {"FullScaleBesideDbfsAt94",
     {"--meter", "--dbfs-at-94", "-30", "--calibration", "@dbv", "--full-scale-dbv", "-12"},
     "--full-scale-dbv and --dbfs-at-94 both set the microphone's level"},
    {"NominalAndFullScale",
     {"--meter", "--calibration", "@sensfactor", "--nominal-dbfs-at-94", "-28.5",
      "--full-scale-dbv", "-12"},
     "give one of --nominal-dbfs-at-94 and --full-scale-dbv"},
    {"NominalWithoutAFile",
     {"--meter", "--nominal-dbfs-at-94", "-28.5"},
     "give the file with --calibration FILE"},
    {"NominalNoNumber",
     {"--meter", "--calibration", "@sensfactor", "--nominal-dbfs-at-94", "x"},
     "--nominal-dbfs-at-94 needs the dBFS at 94 dB SPL"},
    {"FullScaleBeyondALineInput",
     {"--meter", "--calibration", "@dbv", "--full-scale-dbv", "41"},
     "--full-scale-dbv needs the level in dBV that reads 0 dBFS on the input, from -100 to 40"},
    {"NominalForAFileWithNoSensitivityLine",
     {"--meter", "--input", "zt_in", "--calibration", "@plain", "--nominal-dbfs-at-94", "-28.5"},
     "has no sensitivity line"},
    {"NominalForADbvFile",
     {"--meter", "--input", "zt_in", "--calibration", "@dbv", "--nominal-dbfs-at-94", "-28.5"},
     "give --full-scale-dbv, the level in dBV that reads 0 dBFS on the input, instead"},
    {"FullScaleForASensFactorFile",
     {"--meter", "--input", "zt_in", "--calibration", "@sensfactor", "--full-scale-dbv", "-12"},
     "give --nominal-dbfs-at-94, the nominal dBFS at 94 dB SPL from the data sheet, instead"},
    // -40.3 - (-60) = +19.7 dBFS at 94 dB: above full scale.
    {"FullScaleGivingALevelAboveFullScale",
     {"--meter", "--input", "zt_in", "--calibration", "@dbv", "--full-scale-dbv", "-60"},
     "give 19.7 dBFS at 94 dB SPL, which no microphone reads (-150 to 0)"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, AudioCommandRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
