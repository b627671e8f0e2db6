// The Measure Levels window driven through its controls, with the test's
// own sound server: the noise plays on the null sink zt, and the
// "microphone" is a mono source remapped from one channel of zt's monitor,
// so it hears exactly the speaker position under test.
#include "tests/app/fixtures/DocumentFixture.h"
#include "tests/audio/AudioTestServer.h"
#include "tests/audio/TestSine.h"

#include "app/windows/measure/MeasureLevels.h"
#include "audio/InputReader.h"
#include "audio/TestSignalPlayer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zelmora::testing {
namespace {

const QString kReminder =
    QStringLiteral("Turn the amplifier's volume down before the first test noise. The noise "
                   "starts low and rises to the set level.");
constexpr double kTypedDbfsAt94 = -30.0;
// The noise's -20 dBFS read by a microphone that reads -30 dBFS at 94 dB.
constexpr double kExpectedDbSpl = -20.0 - kTypedDbfsAt94 + 94.0;

class MeasureWindowTest : public DocumentTest {
public:
    void SetUp() override {
        ASSERT_TRUE(testDevicesListed());
        DocumentTest::SetUp();
    }
    void TearDown() override {
        audioTestServer().unloadModuleWith("source_name=zt_mic");
        DocumentTest::TearDown();
    }

    MeasureLevels& measure() { return *advanced().measureWindow(); }
    template <class Control> Control* control(const char* name) {
        return controlOf<Control>(measure(), QString::fromLatin1(name));
    }
    QLabel* status() { return control<QLabel>("lblMeasureStatus"); }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }

    // A microphone that hears only the speaker at `pulsePosition`
    // ("front-left"), chosen as the window's input.
    void microphoneAt(const char* pulsePosition) {
        ASSERT_EQ(audioTestServer().pactl(
                      std::string("load-module module-remap-source master=zt.monitor "
                                  "source_name=zt_mic channels=1 channel_map=mono remix=no "
                                  "master_channel_map=") +
                      pulsePosition),
                  0);
        QComboBox* input = control<QComboBox>("cboInput");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return input->findData(QByteArray("zt_mic")) >= 0; }, 10000))
            << "the window's input list never showed the new microphone";
        // By index: the remapped sources may share a description.
        input->setCurrentIndex(input->findData(QByteArray("zt_mic")));
    }
    void chooseOutput(const char* id) {
        QComboBox* output = control<QComboBox>("cboOutput");
        const int index = output->findData(QByteArray(id));
        ASSERT_GE(index, 0) << id;
        choose(*output, output->itemText(index));
    }

    // The window from the context menu of one of the advanced window's
    // reading fields.
    void openFromField(EntryField& field) {
        if (!chkAdvanced()->isChecked()) {
            QTest::mouseClick(chkAdvanced(), Qt::LeftButton, {}, QPoint(6, 10));
        }
        QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(4, 4),
                                field.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&field, &press);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        auto* entry = menu->findChild<QAction*>(QStringLiteral("actionMeasureReading"));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        menu->close();
        ASSERT_NE(advanced().measureWindow(), nullptr);
        ASSERT_TRUE(measure().isVisible());
    }
    void openFromMenu() {
        action("actionMeasureLevels")->trigger();
        ASSERT_NE(advanced().measureWindow(), nullptr);
        ASSERT_TRUE(measure().isVisible());
    }

    // Play and Measure, the first noise's reminder answered.
    void playAndMeasure(bool firstNoise = true) {
        if (firstNoise) {
            expectBox(kReminder, QStringLiteral("Measure Levels"), MessageBoxButtons::Ok,
                      MessageBoxAnswer::Ok, MessageBoxIcon::Warning);
        }
        QTest::mouseClick(button("cmdMeasure"), Qt::LeftButton);
    }
    bool readingDone() {
        return QTest::qWaitFor([&] { return button("cmdAccept")->isEnabled(); }, 20000);
    }

    static std::optional<double> numberIn(const QString& text) {
        bool ok = false;
        const double value =
            QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
};

struct ReadingRow {
    const char* name;
    const char* layout;
    int row; // entry order: LF RF CF LS RS LR RR CR
    ReadingKind kind;
    const char* pulsePosition; // where the layout plays the channel
};

class MeasuredReadings : public MeasureWindowTest,
                         public ::testing::WithParamInterface<ReadingRow> {};

TEST_P(MeasuredReadings, LandInTheChannelsFieldOnAcceptAndUndoTakesThemBack) {
    const ReadingRow& row = GetParam();
    choose(*Combo2(), "7");
    openAdvanced();
    EntryField* field = row.kind == ReadingKind::NearField ? txtN(row.row) : txtL(row.row);
    const QString before = field->text();
    openFromField(*field);
    choose(*control<QComboBox>("cboLayout"), QString::fromLatin1(row.layout));
    chooseOutput("zt");
    microphoneAt(row.pulsePosition);
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));

    playAndMeasure();
    EXPECT_TRUE(measure().isPlaying());
    ASSERT_TRUE(readingDone()) << status()->text().toStdString();
    EXPECT_FALSE(measure().isPlaying()) << "the noise goes on after the reading";
    EXPECT_EQ(field->text(), before) << "written before Accept";

    QTest::mouseClick(button("cmdAccept"), Qt::LeftButton);
    const auto written = numberIn(field->text());
    ASSERT_TRUE(written) << field->text().toStdString();
    EXPECT_NEAR(*written, kExpectedDbSpl, 0.2);
    EXPECT_EQ(field->text(), QString::number(*written, 'f', 1)) << "one decimal";
    const setup::SetupMeasurement& document =
        window->session().document().measurements[static_cast<std::size_t>(
            reportIndex(kEntryOrder[static_cast<std::size_t>(row.row)]))];
    EXPECT_EQ(QString::fromStdString(row.kind == ReadingKind::NearField ? document.nearSpl
                                                                        : document.spotSpl),
              field->text());

    EXPECT_EQ(action("actionUndo")->text(), QStringLiteral("&Undo Measured Level"));
    action("actionUndo")->trigger();
    EXPECT_EQ(field->text(), before);
}

INSTANTIATE_TEST_SUITE_P(Channels, MeasuredReadings,
                         ::testing::Values(ReadingRow{"StereoLeftFrontNearField", "Stereo", 0,
                                                      ReadingKind::NearField, "front-left"},
                                           ReadingRow{"CentreListeningSpotIn51", "5.1", 2,
                                                      ReadingKind::ListeningSpot, "front-center"},
                                           ReadingRow{"RightSurroundNearFieldIn71", "7.1", 4,
                                                      ReadingKind::NearField, "side-right"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MeasureWindowTest, TheCalculationUsesTheMeasuredReading) {
    enterTwoSpeakerSystem();
    openAdvanced();
    QTest::mouseClick(chkAdvanced(), Qt::LeftButton, {}, QPoint(6, 10));
    enter(*txtN(1), QStringLiteral("95"));
    for (int row = 0; row < 2; ++row) {
        enter(*txtL(row), QStringLiteral("80"));
        enter(*txtList(row), QStringLiteral("10"));
    }
    openFromField(*txtN(0));
    chooseOutput("zt");
    microphoneAt("front-left");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    playAndMeasure();
    ASSERT_TRUE(readingDone()) << status()->text().toStdString();
    QTest::mouseClick(button("cmdAccept"), Qt::LeftButton);
    const QString measured = txtN(0)->text();
    measure().close();
    QApplication::setActiveWindow(&advanced());
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);
    ASSERT_FALSE(advanced().isVisible());
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);

    PeakSplInput input = twoSpeakerInput();
    input.advanced = true;
    input.rows[0] = {measured.toStdString(), "80", 0};
    input.rows[1] = {"95", "80", 0};
    EXPECT_EQ(listLines(), expectedLines(input));
    input.rows[0].nearSpl = "95";
    EXPECT_NE(listLines(), expectedLines(input)) << "the measured reading made no difference";
}

// The noise as the microphone hears it, block by block, from a reader of
// the test's own.
class Listener {
public:
    Listener() {
        reader_.setCallback([this](std::span<const float> block) {
            for (const float sample : block) {
                loudest_ = std::max(loudest_, std::fabs(sample));
            }
        });
    }
    bool start() { return reader_.start(testInput("zt_mic")); }
    // The largest sample since the last call.
    float loudestSinceLast() { return std::exchange(loudest_, 0.0f); }

private:
    audio::InputReader reader_;
    float loudest_ = 0;
};

TEST_F(MeasureWindowTest, TheNoiseRisesFromFarBelowTheSetLevel) {
    openFromMenu();
    chooseOutput("zt");
    microphoneAt("front-left");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    // Recorded by parec, a process of its own, from the sink's monitor:
    // a slow test process (a sanitizer build) may lose the first blocks of
    // its own input, never the server's recorder.
    const QString recording = folder.filePath(QStringLiteral("front-left.raw"));
    QProcess parec;
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--device=zt.monitor"), QStringLiteral("--channels=1"),
                 QStringLiteral("--channel-map=front-left"), QStringLiteral("--format=float32le"),
                 QStringLiteral("--rate=48000"), QStringLiteral("--raw"),
                 QStringLiteral("--latency-msec=20"), recording});
    ASSERT_TRUE(parec.waitForStarted());
    QTest::qWait(300);
    playAndMeasure();
    QTest::qWait(2500);
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    parec.terminate();
    ASSERT_TRUE(parec.waitForFinished());
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    constexpr int kRateHz = 48000;
    const auto first = std::find_if(samples.begin(), samples.end(), [](float x) { return x != 0; });
    ASSERT_GT(samples.end() - first, kRateHz) << "under a second of noise arrived";
    const auto peakOf = [](auto from, auto to) {
        float peak = 0;
        for (auto at = from; at != to; ++at) {
            peak = std::max(peak, std::fabs(*at));
        }
        return peak;
    };
    // The rise starts 60 dB down and climbs 60 dB in a second: the peaks of
    // its first twentieth of a second stay 40 dB or more below the loudest
    // (noise peaks higher the longer it is watched, so not the full 57 dB).
    const float start = peakOf(first, first + kRateHz / 20);
    const float loudest = peakOf(first, samples.end());
    EXPECT_LT(start, loudest * 0.01f) << "the noise started near its full level";
    EXPECT_GT(loudest, 0.05f);
}

TEST_F(MeasureWindowTest, EveryControlIsNamedAndExplainedAndF1OpensItsPage) {
    openFromMenu();
    EXPECT_EQ(measure().objectName(), QStringLiteral("frmMeasure"));
    EXPECT_EQ(measure().windowTitle(), QStringLiteral("Measure Levels"));
    EXPECT_EQ(measure().accessibleName(), QStringLiteral("Measure Levels"));
    for (QWidget* widget : measure().findChildren<QWidget*>()) {
        const bool control = qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QPushButton*>(widget) || qobject_cast<QLineEdit*>(widget);
        // The cells' selectors name their channel; the selectors' own line
        // edits are the selectors'.
        if (!control || widget->objectName().startsWith(QStringLiteral("cboPosition")) ||
            qobject_cast<QComboBox*>(widget->parentWidget())) {
            continue;
        }
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
        EXPECT_FALSE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
    }
    QApplication::setActiveWindow(&measure());
    QTest::keyClick(&measure(), Qt::Key_F1);
    EXPECT_EQ(help.topics, std::vector<int>{kMeasureHelpTopic});
    EXPECT_EQ(kMeasureHelpTopic, 7);
}

struct WarningRow {
    const char* name;
    std::optional<double> backgroundSineDbfs; // played while the background is read
    std::optional<double> readingSineDbfs;    // played beside the noise
    const char* noiseDbfs;
    const char* warning;
};

class ReadingWarnings : public MeasureWindowTest, public ::testing::WithParamInterface<WarningRow> {
public:
    // A 1 kHz tone on the front left of zt, beside whatever the window plays.
    void tone(std::optional<double> levelDbfs) {
        tone_.stop();
        if (levelDbfs) {
            tone_.setSource(TestSine(*levelDbfs, 1000.0, 48000));
            ASSERT_TRUE(tone_.start(testOutput("zt"),
                                    audio::ChannelLayout(audio::LayoutKind::Stereo),
                                    audio::Position::FrontLeft));
            QTest::qWait(300);
        }
    }

private:
    audio::TestSignalPlayer tone_;
};

TEST_P(ReadingWarnings, AreSaidInWordsWithTheReading) {
    const WarningRow& row = GetParam();
    openFromMenu();
    chooseOutput("zt");
    microphoneAt("front-left");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    enter(*control<QLineEdit>("txtLevel"), QString::fromLatin1(row.noiseDbfs));
    tone(row.backgroundSineDbfs);
    QTest::mouseClick(button("cmdBackground"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button("cmdMeasure")->isEnabled(); }, 15000));
    ASSERT_NE(control<QLabel>("lblBackground")->text(), QStringLiteral("Background: not measured"));
    tone(row.readingSineDbfs);
    playAndMeasure();
    bool warned = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            warned =
                warned ||
                control<QLabel>("lblWarning")->text().contains(QString::fromLatin1(row.warning));
            return button("cmdAccept")->isEnabled();
        },
        20000))
        << status()->text().toStdString();
    tone(std::nullopt);
    EXPECT_TRUE(warned) << "the live display never said " << row.warning;
    EXPECT_TRUE(control<QLabel>("lblReading")->text().contains(QString::fromLatin1(row.warning)))
        << control<QLabel>("lblReading")->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Warnings, ReadingWarnings,
                         ::testing::Values(WarningRow{"Overload", std::nullopt, 0.0, "-20",
                                                      "Overload"},
                                           WarningRow{"TooCloseToBackground", -25.0, std::nullopt,
                                                      "-30", "Too close to background"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SilenceRow {
    const char* name;
    std::function<void(MeasureWindowTest&)> silence;
};

class SilencedNoise : public MeasureWindowTest, public ::testing::WithParamInterface<SilenceRow> {};

TEST_P(SilencedNoise, StopsAtOnceAndWritesNothing) {
    choose(*Combo2(), "2");
    openAdvanced();
    const QString before = txtN(0)->text();
    openFromField(*txtN(0));
    chooseOutput("zt");
    microphoneAt("front-left");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    Listener listener;
    ASSERT_TRUE(listener.start());
    playAndMeasure();
    ASSERT_TRUE(measure().isPlaying());
    QTest::qWait(1500);
    // Ramped up past -40 dBFS within the first second and a half.
    EXPECT_GT(listener.loudestSinceLast(), 0.01f);

    GetParam().silence(*this);
    EXPECT_FALSE(measure().isPlaying());
    // What the server had already taken plays out within its fifth of a second.
    QTest::qWait(400);
    listener.loudestSinceLast();
    QTest::qWait(500);
    EXPECT_LT(listener.loudestSinceLast(), 1e-4f) << "the noise went on after it was stopped";
    EXPECT_FALSE(button("cmdAccept")->isEnabled());
    EXPECT_EQ(txtN(0)->text(), before);
    QTest::qWait(5000);
    EXPECT_EQ(txtN(0)->text(), before);
    EXPECT_FALSE(button("cmdAccept")->isEnabled()) << "a stopped reading came back";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SilencedNoise,
    ::testing::Values(SilenceRow{"StopButton",
                                 [](MeasureWindowTest& test) {
                                     QTest::mouseClick(test.button("cmdStop"), Qt::LeftButton);
                                 }},
                      SilenceRow{"EscapeKey",
                                 [](MeasureWindowTest& test) {
                                     QApplication::setActiveWindow(&test.measure());
                                     QTest::keyClick(&test.measure(), Qt::Key_Escape);
                                     EXPECT_TRUE(test.measure().isVisible())
                                         << "the first Esc only silences";
                                 }},
                      SilenceRow{"ClosingTheWindow",
                                 [](MeasureWindowTest& test) { test.measure().close(); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MeasureWindowTest, RemindsOnlyBeforeTheWindowsFirstNoise) {
    openFromMenu();
    chooseOutput("zt");
    microphoneAt("front-left");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    playAndMeasure();
    ASSERT_TRUE(measure().isPlaying());
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    // An unexpected box fails the test.
    playAndMeasure(false);
    EXPECT_TRUE(measure().isPlaying());
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
}

TEST_F(MeasureWindowTest, ANoiseLevelAboveMinusTwentyIsRefused) {
    openFromMenu();
    chooseOutput("zt");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    enter(*control<QLineEdit>("txtLevel"), QStringLiteral("-19.9"));
    QTest::mouseClick(button("cmdMeasure"), Qt::LeftButton);
    EXPECT_FALSE(measure().isPlaying());
    EXPECT_EQ(status()->text(), QStringLiteral("The noise level is a number of dBFS no higher "
                                               "than -20.0: type -20.0 or lower."));
}

struct RemovalRow {
    const char* name;
    const char* output;
    const char* moduleArgument; // of the module unloaded mid-reading
    const char* messageStart;
};

class DeviceRemoved : public MeasureWindowTest, public ::testing::WithParamInterface<RemovalRow> {};

TEST_P(DeviceRemoved, MidReadingAbandonsItWithItsMessage) {
    const RemovalRow& row = GetParam();
    choose(*Combo2(), "2");
    openAdvanced();
    const QString before = txtN(0)->text();
    openFromField(*txtN(0));
    // Stereo: the two-channel output has no other positions.
    choose(*control<QComboBox>("cboLayout"), QStringLiteral("Stereo"));
    chooseOutput(row.output);
    microphoneAt("front-left");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    playAndMeasure();
    ASSERT_TRUE(measure().isPlaying());
    QTest::qWait(1000);
    ASSERT_TRUE(audioTestServer().unloadModuleWith(row.moduleArgument));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status()->text().startsWith(QString::fromLatin1(row.messageStart)); }, 10000))
        << status()->text().toStdString();
    EXPECT_FALSE(measure().isPlaying());
    QTest::qWait(5000);
    EXPECT_FALSE(button("cmdAccept")->isEnabled());
    EXPECT_EQ(txtN(0)->text(), before);
    EXPECT_TRUE(status()->text().startsWith(QString::fromLatin1(row.messageStart)))
        << "the message was replaced: " << status()->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceRemoved,
    ::testing::Values(RemovalRow{"Microphone", "zt", "source_name=zt_mic", "The input device"},
                      RemovalRow{"Output", "zt2", "sink_name=zt2", "The output device"}),
    [](const auto& row) { return std::string(row.param.name); });

struct CalibrationRow {
    const char* name;
    const char* bytes; // nullptr: no such file
    const char* messagePart;
};

class UnusableCalibration : public MeasureWindowTest,
                            public ::testing::WithParamInterface<CalibrationRow> {};

TEST_P(UnusableCalibration, IsSaidAndNoNoisePlays) {
    const CalibrationRow& row = GetParam();
    const QString path = folder.filePath(QStringLiteral("mic.txt"));
    if (row.bytes != nullptr) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
    }
    choose(*Combo2(), "2");
    openAdvanced();
    const QString before = txtN(0)->text();
    openFromField(*txtN(0));
    chooseOutput("zt");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    enter(*control<QLineEdit>("txtCalibration"), path);
    QTest::keyClick(control<QLineEdit>("txtCalibration"), Qt::Key_Return);
    EXPECT_TRUE(status()->text().contains(QString::fromLatin1(row.messagePart)))
        << status()->text().toStdString();
    EXPECT_TRUE(status()->text().endsWith(QStringLiteral("or clear the field.")));
    status()->clear();
    // No reminder: nothing is about to play.
    QTest::mouseClick(button("cmdMeasure"), Qt::LeftButton);
    EXPECT_FALSE(measure().isPlaying());
    EXPECT_TRUE(status()->text().contains(QString::fromLatin1(row.messagePart)));
    EXPECT_EQ(txtN(0)->text(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableCalibration,
                         ::testing::Values(CalibrationRow{"Empty", "", "cannot be used"},
                                           CalibrationRow{"Damaged", "100 0.5\nnot a number\n",
                                                          "(line 2)"},
                                           CalibrationRow{"Missing", nullptr, "cannot be opened"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MeasureWindowTest, TheLiveMeterRedrawsTenTimesASecond) {
    openFromMenu();
    chooseOutput("zt");
    microphoneAt("front-left");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    QLabel* levels = control<QLabel>("lblLevels");
    playAndMeasure();
    ASSERT_TRUE(measure().isPlaying());
    // The noise is rising and steadying: every redraw shows other figures.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return levels->text().contains(QStringLiteral("dB SPL")); }, 5000));
    int redraws = 0;
    QString last = levels->text();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) {
        QTest::qWait(10);
        if (levels->text() != last) {
            ++redraws;
            last = levels->text();
        }
    }
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    EXPECT_GE(redraws, 9) << "fewer than ten redraws a second";
    EXPECT_TRUE(last.contains(QStringLiteral("dB SPL"))) << last.toStdString();
}

} // namespace
} // namespace zelmora::testing
