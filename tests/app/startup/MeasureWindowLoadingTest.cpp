// Qt Multimedia and the sound server's client library are no part of the
// program's start: the dynamic loader maps none of them for the built
// program (ldd lists every library it maps, however deep), and they come
// into a process with the Measure Levels window's library, the first time
// the window is made. The second test is a process of its own, so nothing
// else has loaded them.
#include "app/services/HelpSeam.h"
#include "app/services/WindowingLayer.h"
#include "app/windows/measure/MeasureLevels.h"
#include "app/windows/measure/MeasureWindowLibrary.h"
#include "tests/app/fixtures/LoadedPlugins.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace zelmora::testing {
namespace {

struct LibraryRow {
    const char* name;
    const char* fileStart; // as ldd and the loader name the file
};
void PrintTo(const LibraryRow& row, std::ostream* out) {
    *out << row.name;
}

// What ldd says the built program maps at start, one library a line.
std::string librariesOfTheProgram() {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(ZELMORA_PROGRAM)});
    EXPECT_TRUE(ldd.waitForFinished(30000));
    EXPECT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    return ldd.readAllStandardOutput().toStdString();
}

class ProgramStart : public ::testing::TestWithParam<LibraryRow> {};

TEST_P(ProgramStart, MapsNoAudioLibrary) {
    const std::string libraries = librariesOfTheProgram();
    // ldd read the program at all: the toolkit it does link is there.
    ASSERT_NE(libraries.find("libQt6Widgets"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find(GetParam().fileStart), std::string::npos) << libraries;
}

class MeasureWindowLoading : public ::testing::TestWithParam<LibraryRow> {};

TEST_P(MeasureWindowLoading, BringsTheAudioLibraryWithTheFirstWindow) {
    const auto loaded = [] { return loadedLibraries({GetParam().fileStart}); };
    ASSERT_TRUE(loaded().empty()) << "loaded with the program: " << loaded().front();

    // A server nobody serves: the window asks for devices as it is made,
    // and no sound server of the machine's may start for this test.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    setenv("PULSE_SERVER",
           ("unix:" + QDir(runtime.path()).filePath("native").toStdString()).c_str(), 1);

    struct NoReadings final : MeasureTarget {
        bool channelInUse(Channel channel) const override {
            return channel == Channel::LF || channel == Channel::RF;
        }
        QString reading(Channel, ReadingKind) const override { return {}; }
        void writeReading(Channel, ReadingKind, double) override { ADD_FAILURE(); }
    } target;
    struct NoBoxes final : desktop::MessageBoxService {
        desktop::MessageBoxAnswer show(const desktop::MessageBoxRequest& request) override {
            ADD_FAILURE() << "unexpected message box: " << request.text;
            return desktop::MessageBoxAnswer::Ok;
        }
    } boxes;
    WindowingLayer layer(boxes);
    NoHelp help;
    // The test program lives beside the window's library, as the program does.
    MeasureWindowLoad load = MeasureWindowLibrary::ofThisProgram().create(target, layer, help);
    ASSERT_NE(load.window, nullptr) << load.error.toStdString();
    EXPECT_EQ(load.window->objectName(), QStringLiteral("frmMeasure"));
    EXPECT_FALSE(loaded().empty()) << "the window made no use of " << GetParam().fileStart;
}

const LibraryRow kAudioLibraries[] = {
    {"QtMultimedia", "libQt6Multimedia"},
    {"PulseAudioClient", "libpulse"},
};

INSTANTIATE_TEST_SUITE_P(AudioLibraries, ProgramStart, ::testing::ValuesIn(kAudioLibraries),
                         [](const auto& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(AudioLibraries, MeasureWindowLoading, ::testing::ValuesIn(kAudioLibraries),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
