// The Measure Levels window driven through its controls, with the test's
// own sound server: the noise plays on the null sink zt, and the
// "microphone" is a mono source remapped from one channel of zt's monitor,
// so it hears exactly the speaker position under test.
#include "tests/app/fixtures/ContextMenu.h"
#include "tests/app/fixtures/DocumentFixture.h"
#include "tests/audio/AudioTestServer.h"
#include "tests/audio/LateStream.h"
#include "tests/audio/TestSine.h"

#include "app/windows/measure/MeasureLevels.h"
#include "app/windows/measure/MeasureWindow.h"
#include "audio/InputReader.h"
#include "audio/TestSignalPlayer.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zelmora::testing {
namespace {

// Checks levels end to end: noise goes out through a real sound server, comes back through a
// remapped source, and the dB SPL written to a reading field must match a figure worked out from
// the typed levels. A test opens the window, picks the output, loads the microphone, types or
// derives the dBFS at 94 dB, starts a step and waits for a button to be enabled again. The window
// must be open before its controls are looked up, and an output and level set before a noise can
// start. The derived fixtures add tones, a held stream or calibration files. The tests share one
// server and one source name, so that source is unloaded after each test.
const QString kReminder =
    QStringLiteral("Turn the amplifier's volume down before the first test noise. The noise "
                   "starts low and rises to the set level.");
// A level L in dBFS converts to L - this + 94 dB SPL, so noise at -20 gives -20 + 30 + 94 = 104.
// kCalibratorDbfs has to stay well over the 0.2 dB tolerance away from it, or the calibration test
// could not tell a measured figure from the typed one.
constexpr double kTypedDbfsAt94 = -30.0;
// The noise's -20 dBFS read by a microphone that reads -30 dBFS at 94 dB.
constexpr double kExpectedDbSpl = -20.0 - kTypedDbfsAt94 + 94.0;

class MeasureWindowTest : public DocumentTest {
public:
    // The devices are checked before the base fixture is set up, so a server that is not ready
    // fails here and not as a missing entry in a selector later. After a fatal failure in SetUp
    // the test body is skipped, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(testDevicesListed());
        DocumentTest::SetUp();
    }
    void TearDown() override {
        // The result is ignored on purpose: some tests load no microphone, and others have already
        // unloaded it to act out an unplugged device. Left loaded, the source would meet the next
        // test's microphone of the same name, perhaps on another speaker position.
        audioTestServer().unloadModuleWith("source_name=zt_mic");
        DocumentTest::TearDown();
    }

    // Dereferences the pointer unchecked, so openFromField() or openFromMenu() has to come first;
    // both assert that the window exists. Closing the window does not end this: several tests go
    // on reading its controls afterwards.
    MeasureLevels& measure() { return *advanced().measureWindow(); }
    template <class Control> Control* control(const char* name) {
        return controlOf<Control>(measure(), QString::fromLatin1(name));
    }
    QLabel* status() { return control<QLabel>("lblMeasureStatus"); }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }

    // A microphone that hears only the speaker at `pulsePosition`
    // ("front-left"), chosen as the window's input.
    void microphoneAt(const char* pulsePosition) {
        // The remapped source takes the single channel named by master_channel_map. With remix=no
        // the other channels are not mixed in, so noise sent to the wrong speaker stays unheard
        // and cannot pass for a good reading. The position must be one that zt has.
        ASSERT_EQ(audioTestServer().pactl(
                      std::string("load-module module-remap-source master=zt.monitor "
                                  "source_name=zt_mic channels=1 channel_map=mono remix=no "
                                  "master_channel_map=") +
                      pulsePosition),
                  0);
        QComboBox* input = control<QComboBox>("cboInput");
        // The window learns of a new source from the server some time after pactl has returned, so
        // the list is polled for up to 10 s before the entry is chosen.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return input->findData(QByteArray("zt_mic")) >= 0; }, 10000))
            << "the window's input list never showed the new microphone";
        // By index: the remapped sources may share a description.
        input->setCurrentIndex(input->findData(QByteArray("zt_mic")));
    }
    // Finds the entry by its device id but chooses it by the text it shows, so the outputs need
    // texts that differ. An id that is not listed ends this helper before anything is chosen.
    void chooseOutput(const char* id) {
        QComboBox* output = control<QComboBox>("cboOutput");
        const int index = output->findData(QByteArray(id));
        ASSERT_GE(index, 0) << id;
        choose(*output, output->itemText(index));
    }

    // The window from the context menu of one of the advanced window's
    // reading fields.
    void openFromField(EntryField& field) {
        // The click is skipped when the box is already checked, because a second one would uncheck
        // it; the calculation test checks it beforehand. The point near the left edge aims at the
        // box itself, where QTest would otherwise click the middle of the widget.
        if (!chkAdvanced()->isChecked()) {
            QTest::mouseClick(chkAdvanced(), Qt::LeftButton, {}, QPoint(6, 10));
        }
        QMenu* menu = openContextMenu(field);
        ASSERT_NE(menu, nullptr);
        auto* entry = menu->findChild<QAction*>(QStringLiteral("actionMeasureReading"));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        menu->close();
        ASSERT_NE(advanced().measureWindow(), nullptr);
        ASSERT_TRUE(measure().isVisible());
    }
    // For tests that are not about a particular reading field: they choose no speaker count and do
    // not open the advanced window first. Tests that compare a field before and after use
    // openFromField().
    void openFromMenu() {
        action("actionMeasureLevels")->trigger();
        ASSERT_NE(advanced().measureWindow(), nullptr);
        ASSERT_TRUE(measure().isVisible());
    }

    // Play and Measure, the first noise's reminder answered.
    void playAndMeasure(bool firstNoise = true) {
        // The box appears while the click is being handled, so its answer has to be queued before
        // the click. Pass false for a later noise of the same window: an expected box that never
        // came would be left over.
        if (firstNoise) {
            expectBox(kReminder, QStringLiteral("Measure Levels"), MessageBoxButtons::Ok,
                      MessageBoxAnswer::Ok, MessageBoxIcon::Warning);
        }
        QTest::mouseClick(button("cmdMeasure"), Qt::LeftButton);
    }
    // Accept becoming enabled is the sign that a reading is complete. Callers print the status
    // label on a timeout, since that is where the window says why a reading was abandoned. With an
    // earlier reading still waiting to be accepted this would return at once.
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

// One channel to measure. The pulsePosition must be where the layout really sends that channel;
// with any other position the microphone hears none of the noise, which is how a wrong mapping
// shows itself.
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
    // Seven speakers, so that the system has the centre and surround channels the rows ask for as
    // well as the left front.
    choose(*Combo2(), "7");
    openAdvanced();
    EntryField* field = row.kind == ReadingKind::NearField ? txtN(row.row) : txtL(row.row);
    const QString before = field->text();
    openFromField(*field);
    // The layout is chosen before the microphone is placed: it decides which speaker the channel
    // plays on, and the row's position was picked to match it.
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
    // Formats the parsed number again and compares the texts. "104.0" comes back unchanged, while
    // "104.03" would come back as "104.0" and fail.
    EXPECT_EQ(field->text(), QString::number(*written, 'f', 1)) << "one decimal";
    // The document does not keep its measurements in the order of the entry rows. The row is first
    // turned into a channel by kEntryOrder, then into the document's place by reportIndex; using
    // the row number directly could compare another channel's figures.
    const setup::SetupMeasurement& document =
        window->session().document().measurements[static_cast<std::size_t>(
            reportIndex(kEntryOrder[static_cast<std::size_t>(row.row)]))];
    EXPECT_EQ(QString::fromStdString(row.kind == ReadingKind::NearField ? document.nearSpl
                                                                        : document.spotSpl),
              field->text());

    // Accept must be a single step of its own: one Undo puts the field back to the text it had
    // before the window was opened.
    EXPECT_EQ(action("actionUndo")->text(), QStringLiteral("&Undo Measured Level"));
    action("actionUndo")->trigger();
    EXPECT_EQ(field->text(), before);
}

// The rows cover both kinds of reading and three layouts. The layouts differ in more than size:
// 7.1 plays RS on the side speaker, while 5.1 puts LS on RL, as the end of the next test shows.
INSTANTIATE_TEST_SUITE_P(Channels, MeasuredReadings,
                         ::testing::Values(ReadingRow{"StereoLeftFrontNearField", "Stereo", 0,
                                                      ReadingKind::NearField, "front-left"},
                                           ReadingRow{"CentreListeningSpotIn51", "5.1", 2,
                                                      ReadingKind::ListeningSpot, "front-center"},
                                           ReadingRow{"RightSurroundNearFieldIn71", "7.1", 4,
                                                      ReadingKind::NearField, "side-right"}),
                         [](const auto& row) { return std::string(row.param.name); });

// A stereo output has no surround position, so LS plays nowhere until it is
// given one. Its "Plays on" cell is a table cell a screen reader reads as
// text and the keyboard edits (F2, then the selector); the noise then plays
// there and the reading lands in LS's field.
TEST_F(MeasureWindowTest, AChannelGivenAPositionInTheMappingPlaysThere) {
    choose(*Combo2(), "7");
    openAdvanced();
    openFromField(*txtN(3));
    choose(*control<QComboBox>("cboLayout"), QStringLiteral("Stereo"));
    chooseOutput("zt");
    microphoneAt("front-right");
    enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
    auto* mapping = control<QTableWidget>("tblMapping");
    // Each mapping row is a channel in entry order, so row 3 is LS; column 0 names the channel and
    // column 1 the position it plays on. The check of column 0 guards the row number that the rest
    // of the test relies on.
    QTableWidgetItem* lsCell = mapping->item(3, 1);
    ASSERT_EQ(mapping->item(3, 0)->text(), QStringLiteral("LS"));
    EXPECT_EQ(lsCell->text(), QStringLiteral("(none)"));
    EXPECT_EQ(lsCell->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("LS plays on (none)"));
    EXPECT_FALSE(lsCell->toolTip().isEmpty());

    // Focus only follows the active window. Without this the F2 key would open no focused editor
    // and focusWidget() below would not return the cell's selector.
    QApplication::setActiveWindow(&measure());
    mapping->setFocus();
    mapping->setCurrentCell(3, 1);
    QTest::keyClick(mapping, Qt::Key_F2);
    // The selector exists only while the cell is being edited, so it is reached as the widget that
    // has the focus after F2, not looked up by name beforehand.
    auto* selector = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(selector, nullptr) << "F2 opened no selector";
    EXPECT_EQ(selector->accessibleName(), QStringLiteral("LS plays on"));
    const int right = selector->findText(QStringLiteral("FR"));
    ASSERT_GE(right, 0);
    // Changing the index alone is not expected to change the cell: the choice is handed to the
    // table when Return closes the editor.
    selector->setCurrentIndex(right);
    QTest::keyClick(selector, Qt::Key_Return);
    // The table takes an editor's data once the key is handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lsCell->text() != QStringLiteral("(none)"); }, 1000));
    EXPECT_EQ(lsCell->text(), QStringLiteral("FR"));
    EXPECT_EQ(lsCell->data(Qt::AccessibleTextRole).toString(), QStringLiteral("LS plays on FR"));

    playAndMeasure();
    ASSERT_TRUE(readingDone()) << status()->text().toStdString();
    QTest::mouseClick(button("cmdAccept"), Qt::LeftButton);
    const auto written = numberIn(txtN(3)->text());
    ASSERT_TRUE(written) << txtN(3)->text().toStdString();
    EXPECT_NEAR(*written, kExpectedDbSpl, 0.2);

    // Another layout starts from its own mapping again.
    choose(*control<QComboBox>("cboLayout"), QStringLiteral("5.1"));
    EXPECT_EQ(mapping->item(3, 1)->text(), QStringLiteral("RL"));
}

// Only LF's near-field level is measured; the other readings are typed. The test then applies the
// advanced window, calculates, and compares the whole result list with one worked out from the
// same input.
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
    // The measure window was the active one. Closing it need not hand activation to the advanced
    // window in a test, so that is done by hand before Apply is clicked.
    QApplication::setActiveWindow(&advanced());
    QTest::mouseClick(CmdOkay(), Qt::LeftButton);
    ASSERT_FALSE(advanced().isVisible());
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);

    PeakSplInput input = twoSpeakerInput();
    input.advanced = true;
    input.rows[0] = {measured.toStdString(), "80", 0};
    input.rows[1] = {"95", "80", 0};
    EXPECT_EQ(listLines(), expectedLines(input));
    // A counter-check with 95 in place of the measured level of about 104 dB. If the two lists
    // were equal, the match above would hold whatever was measured and would prove nothing.
    input.rows[0].nearSpl = "95";
    EXPECT_NE(listLines(), expectedLines(input)) << "the measured reading made no difference";
}

// A server may hold a new stream a second or more before it plays it, while
// the microphone goes on hearing the room. The reading waits for what was
// played, so the rise stays out of it and it comes out as it does at once.
// The test holds the window's stream for 3 s; a quiet tone on the front
// right, which the microphone does not hear, keeps zt and so the microphone
// running meanwhile.
class LateServer : public MeasureWindowTest {
public:
    // LF's near-field reading ready to measure, with a quiet tone on the
    // front right keeping zt running.
    void readyForLfNearField() {
        choose(*Combo2(), "7");
        openAdvanced();
        openFromField(*txtN(0));
        chooseOutput("zt");
        microphoneAt("front-left");
        enter(*control<QLineEdit>("txtDbfsAt94"), QString::number(kTypedDbfsAt94));
        // The tone is far below the noise, at -60 dBFS, and on the front right, while the
        // microphone takes only the front left. It can therefore keep the sink busy without adding
        // to the reading.
        keepRunning_.setSource(TestSine(-60.0, 1000.0, 48000));
        ASSERT_TRUE(keepRunning_.start(testOutput("zt"),
                                       audio::ChannelLayout(audio::LayoutKind::Stereo),
                                       audio::Position::FrontRight));
        // Gives the tone time to be running on the server before a LateStream starts to look for
        // the next stream.
        QTest::qWait(300);
    }

private:
    // A member, not a local of readyForLfNearField(), because the tone has to go on through the
    // whole measurement that follows.
    audio::TestSignalPlayer keepRunning_;
};

TEST_F(LateServer, LeavesTheReadingAsItIs) {
    // A failed ASSERT inside a helper returns from the helper alone. This macro is what ends the
    // test when the window, the microphone or the tone could not be prepared.
    ASSERT_NO_FATAL_FAILURE(readyForLfNearField());
    // Started after the quiet tone is already playing and before the noise, so the stream that
    // gets held is the window's. The later check of held() shows that the delay really took place;
    // without it a prompt server would pass the test too.
    LateStream late(3000);
    ASSERT_TRUE(late.start());
    playAndMeasure();
    ASSERT_TRUE(readingDone()) << status()->text().toStdString();
    ASSERT_TRUE(late.held()) << "the window's stream was never seen";
    QTest::mouseClick(button("cmdAccept"), Qt::LeftButton);
    const auto written = numberIn(txtN(0)->text());
    ASSERT_TRUE(written) << txtN(0)->text().toStdString();
    EXPECT_NEAR(*written, kExpectedDbSpl, 0.2);
}

// An output that never plays the noise, while the microphone hears the room,
// is said as the output's fault; the reading is abandoned and the noise
// stopped.
TEST_F(LateServer, AnOutputThatNeverPlaysIsSaidAndNothingIsWritten) {
    ASSERT_NO_FATAL_FAILURE(readyForLfNearField());
    const QString before = txtN(0)->text();
    // With no duration the stream is never let go, so the window itself has to give up.
    LateStream late(std::nullopt);
    ASSERT_TRUE(late.start());
    playAndMeasure();
    // Waits for the noise to end, not for Accept, which must stay disabled here. The status is
    // read afterwards in two parts because the text between them is left unchecked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !measure().isPlaying(); }, 20000));
    EXPECT_TRUE(late.held());
    EXPECT_TRUE(status()->text().startsWith(QStringLiteral("The output ")))
        << status()->text().toStdString();
    EXPECT_TRUE(status()->text().contains(QStringLiteral("does not play the noise")))
        << status()->text().toStdString();
    EXPECT_FALSE(button("cmdAccept")->isEnabled());
    EXPECT_EQ(txtN(0)->text(), before);
}

// The noise as the microphone hears it, block by block, from a reader of
// the test's own.
class Listener {
public:
    // The callback keeps the peak of the absolute samples, so both halves of the wave count. It
    // captures this, so a Listener has to stay where it was built while its reader runs.
    Listener() {
        reader_.setCallback([this](std::span<const float> block) {
            for (const float sample : block) {
                loudest_ = std::max(loudest_, std::fabs(sample));
            }
        });
    }
    // Needs microphoneAt() to have loaded zt_mic first. The reader is separate from the window's
    // own, so it goes on hearing the speaker after the window has stopped or been closed.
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
    // Lets the recorder connect before the noise begins. If it joined late, the first quiet
    // samples would be lost and the start would look too loud.
    QTest::qWait(300);
    playAndMeasure();
    // Long enough for the one-second rise and more than a second of noise at the full level, which
    // the check on the number of samples below needs.
    QTest::qWait(2500);
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    parec.terminate();
    // The recorder has to have ended before the file is read, or its last samples might not be
    // written yet.
    ASSERT_TRUE(parec.waitForFinished());
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The division drops an incomplete sample at the end of the file, and the copy below takes
    // just the bytes of the whole ones. Copying into a vector of floats avoids reading the byte
    // array through a pointer of another type.
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    constexpr int kRateHz = 48000;
    // The zeros before the noise are the idle sink and say nothing about the rise, so they are
    // skipped. In a recording of pure silence this is the end, and the next line then fails before
    // any range is built from it.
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
    // A factor of 0.01 in amplitude is 40 dB.
    EXPECT_LT(start, loudest * 0.01f) << "the noise started near its full level";
    // 0.05 is about -26 dBFS, a little under the noise's level of -20. Without this floor a
    // recording of faint noise could satisfy the ratio above without the set level ever having
    // been reached.
    EXPECT_GT(loudest, 0.05f);
}

TEST_F(MeasureWindowTest, EveryControlIsNamedAndExplainedAndF1OpensItsPage) {
    openFromMenu();
    EXPECT_EQ(measure().objectName(), QStringLiteral("frmMeasure"));
    EXPECT_EQ(measure().windowTitle(), QStringLiteral("Measure Levels"));
    EXPECT_EQ(measure().accessibleName(), QStringLiteral("Measure Levels"));
    // Walks all descendants, so a control added to the window later is checked without a change
    // here. It also finds widgets inside other controls, which is why the filter below is needed.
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
    // The line above compares with the constant itself and would follow any change to it. This one
    // pins the number, so that renumbering the topic shows up as a failure.
    EXPECT_EQ(kMeasureHelpTopic, 7);
}

// One warning to provoke. The two tones are independent: one is present only while the background
// is read, the other only beside the noise, so a row can upset either step alone.
struct WarningRow {
    const char* name;
    std::optional<double> backgroundSineDbfs; // played while the background is read
    std::optional<double> readingSineDbfs;    // played beside the noise
    const char* noiseDbfs;
    const char* warning;
};

// A 1 kHz tone on the front left of zt, beside whatever the window plays:
// a calibrator, the room's background or a loud source, at a level known
// exactly. It plays until the next call, or none.
class FrontLeftTone {
public:
    void play(std::optional<double> levelDbfs) {
        // Stopping first makes each call replace the tone before it, and a call with nullopt just
        // leaves silence. The wait at the end lets a new tone be running before the next step
        // starts listening.
        player_.stop();
        if (levelDbfs) {
            player_.setSource(TestSine(*levelDbfs, 1000.0, 48000));
            ASSERT_TRUE(player_.start(testOutput("zt"),
                                      audio::ChannelLayout(audio::LayoutKind::Stereo),
                                      audio::Position::FrontLeft));
            QTest::qWait(300);
        }
    }

private:
    audio::TestSignalPlayer player_;
};

class ReadingWarnings : public MeasureWindowTest, public ::testing::WithParamInterface<WarningRow> {
public:
    void tone(std::optional<double> levelDbfs) { tone_.play(levelDbfs); }

private:
    FrontLeftTone tone_;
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
    // An enabled Measure button alone does not prove that the background was read, as it would
    // also be enabled if the step had never started. The label having changed does.
    ASSERT_NE(control<QLabel>("lblBackground")->text(), QStringLiteral("Background: not measured"));
    tone(row.readingSineDbfs);
    playAndMeasure();
    bool warned = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The live warning may come and go between redraws, so once seen it is remembered.
            // Looking at the label only after the reading had ended could miss it.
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

// In the first row a full-scale tone joins the noise. In the second, the background is -25 + 30 +
// 94 = 99 dB SPL and the noise typed as -30 dBFS comes to 94, so the noise lies 5 dB under the
// room.
INSTANTIATE_TEST_SUITE_P(Warnings, ReadingWarnings,
                         ::testing::Values(WarningRow{"Overload", std::nullopt, 0.0, "-20",
                                                      "Overload"},
                                           WarningRow{"TooCloseToBackground", -25.0, std::nullopt,
                                                      "-30", "Too close to background"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Calibrate… and Measure Background with the tone standing in for the
// calibrator and for the room; the microphone hears the front left.
class ToneSteps : public MeasureWindowTest {
public:
    void openOnFrontLeft() {
        openFromMenu();
        chooseOutput("zt");
        microphoneAt("front-left");
        enter(*dbfsAt94(), QString::number(kTypedDbfsAt94));
    }
    QLineEdit* dbfsAt94() { return control<QLineEdit>("txtDbfsAt94"); }
    // Clicks `step` and waits until the window is idle again.
    bool runStep(const char* step) {
        QTest::mouseClick(button(step), Qt::LeftButton);
        // A running step disables the Calibrate button, whichever step it is, so the button serves
        // for the background too. If it is still enabled straight after the click the step was
        // refused; without this check the wait below would succeed at once and report a step that
        // never ran.
        if (button("cmdCalibrate")->isEnabled()) {
            return false; // it never started
        }
        return QTest::qWaitFor([&] { return button("cmdCalibrate")->isEnabled(); }, 15000);
    }
    // The dB SPL the background label shows.
    std::optional<double> backgroundDbSpl() {
        // Anchored at both ends, so the text before a measurement, "Background: not measured",
        // gives nullopt. "Background: 89.0 dB SPL" gives 89; a comma as decimal mark is accepted
        // and left to numberIn().
        static const QRegularExpression kLevel(QStringLiteral("^Background: (-?[0-9.,]+) dB SPL$"));
        const QRegularExpressionMatch match =
            kLevel.match(control<QLabel>("lblBackground")->text());
        return match.hasMatch() ? numberIn(match.captured(1)) : std::nullopt;
    }

    FrontLeftTone tone;
};

// A calibrator's 94 dB read 4 dB hotter than the typed -30 dBFS.
constexpr double kCalibratorDbfs = -26.0;

TEST_F(ToneSteps, CalibrateRecordsTheCalibratorsLevelAndTheNextReadingUsesIt) {
    choose(*Combo2(), "2");
    openAdvanced();
    openFromField(*txtN(0));
    chooseOutput("zt");
    microphoneAt("front-left");
    enter(*dbfsAt94(), QString::number(kTypedDbfsAt94));
    tone.play(kCalibratorDbfs);
    ASSERT_TRUE(runStep("cmdCalibrate")) << status()->text().toStdString();
    // The tone is on the same speaker as the noise and would add to the reading if it were still
    // playing.
    tone.play(std::nullopt);
    const auto calibrated = numberIn(dbfsAt94()->text());
    ASSERT_TRUE(calibrated) << dbfsAt94()->text().toStdString();
    EXPECT_NEAR(*calibrated, kCalibratorDbfs, 0.2);
    EXPECT_EQ(status()->text(), QStringLiteral("Calibrated: the microphone reads %1 dBFS at 94 dB "
                                               "SPL.")
                                    .arg(dbfsAt94()->text()));

    // The noise's -20 dBFS, 6 dB above the calibrator's 94 dB.
    playAndMeasure();
    ASSERT_TRUE(readingDone()) << status()->text().toStdString();
    QTest::mouseClick(button("cmdAccept"), Qt::LeftButton);
    const auto written = numberIn(txtN(0)->text());
    ASSERT_TRUE(written) << txtN(0)->text().toStdString();
    // With the calibrated -26 the result is -20 + 26 + 94 = 100 dB SPL. The typed -30 would give
    // 104, so the tolerance of 0.2 clearly tells which of the two was used.
    EXPECT_NEAR(*written, -20.0 - kCalibratorDbfs + 94.0, 0.2);
}

// One way for a calibration to end without a result. An empty midway lets the step run its full
// length, so the tone alone decides; otherwise the tone is a good one and the interruption is what
// spoils the step.
struct FailedCalibrationRow {
    const char* name;
    std::optional<double> toneDbfs;
    // What the user does a second into the step; nothing: the step runs out.
    std::function<void(ToneSteps&)> midway;
    const char* statusStart; // nullptr: any
};

class FailedCalibration : public ToneSteps,
                          public ::testing::WithParamInterface<FailedCalibrationRow> {};

TEST_P(FailedCalibration, LeavesTheDbfsAt94AsItWas) {
    const FailedCalibrationRow& row = GetParam();
    openOnFrontLeft();
    const QString before = dbfsAt94()->text();
    tone.play(row.toneDbfs);
    // Clicked directly and not through runStep(), which would wait for the end and leave no moment
    // to interrupt the step. The assertion that follows makes sure there is a running step to
    // interrupt.
    QTest::mouseClick(button("cmdCalibrate"), Qt::LeftButton);
    ASSERT_FALSE(button("cmdCalibrate")->isEnabled()) << status()->text().toStdString();
    if (row.midway) {
        QTest::qWait(1000);
        row.midway(*this);
    }
    // Also holds after the window was closed: the button must be enabled again even though the
    // window is no longer shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button("cmdCalibrate")->isEnabled(); }, 15000));
    if (row.statusStart != nullptr) {
        EXPECT_TRUE(status()->text().startsWith(QString::fromLatin1(row.statusStart)))
            << status()->text().toStdString();
    }
    // Past the step's own end: a cancelled step leaves nothing to come.
    QTest::qWait(static_cast<int>(MeasureWindow::kCalibrateSeconds * 1000) + 1000);
    tone.play(std::nullopt);
    EXPECT_EQ(dbfsAt94()->text(), before);
}

// A nullptr for midway becomes an empty std::function, which tests as false, so the first two rows
// skip the interruption. Closing the window gives no status to check, hence the nullptr text
// there.
INSTANTIATE_TEST_SUITE_P(
    Ways, FailedCalibration,
    ::testing::Values(FailedCalibrationRow{"CalibratorSilent", std::nullopt, nullptr,
                                           "The input heard nothing: switch the calibrator on"},
                      FailedCalibrationRow{"CalibratorOverloadsTheInput", 0.0, nullptr,
                                           "The calibrator overloaded the input"},
                      FailedCalibrationRow{"StopButton", kCalibratorDbfs,
                                           [](ToneSteps& test) {
                                               QTest::mouseClick(test.button("cmdStop"),
                                                                 Qt::LeftButton);
                                           },
                                           "Stopped; nothing was written."},
                      FailedCalibrationRow{"ClosingTheWindow", kCalibratorDbfs,
                                           [](ToneSteps& test) { test.measure().close(); },
                                           nullptr},
                      FailedCalibrationRow{"MicrophoneUnplugged", kCalibratorDbfs,
                                           [](ToneSteps&) {
                                               // Removing the module takes the source away from the
                                               // running reader, as pulling out the plug would.
                                               // TearDown then finds no such module, which it
                                               // allows for.
                                               ASSERT_TRUE(audioTestServer().unloadModuleWith(
                                                   "source_name=zt_mic"));
                                           },
                                           "The input device"}),
    [](const auto& row) { return std::string(row.param.name); });

// The room's level against noise at -30 dBFS. A tone at -35 is 5 dB below the noise and must warn;
// one at -45 is 15 dB below and must not. The limit the window applies lies between these two.
struct BackgroundRow {
    const char* name;
    double toneDbfs; // the room, read by Measure Background
    bool tooClose;   // for the noise's -30 dBFS
};

class BackgroundFromATone : public ToneSteps,
                            public ::testing::WithParamInterface<BackgroundRow> {};

TEST_P(BackgroundFromATone, IsRecordedAndDecidesTheWarning) {
    const BackgroundRow& row = GetParam();
    openOnFrontLeft();
    enter(*control<QLineEdit>("txtLevel"), QStringLiteral("-30"));
    tone.play(row.toneDbfs);
    ASSERT_TRUE(runStep("cmdBackground")) << status()->text().toStdString();
    // With the room silent again, the warning can come only from the background recorded earlier,
    // not from what the microphone hears during the noise.
    tone.play(std::nullopt);
    const auto background = backgroundDbSpl();
    ASSERT_TRUE(background) << control<QLabel>("lblBackground")->text().toStdString();
    // For the two rows this is -35 + 30 + 94 = 89 and -45 + 30 + 94 = 79 dB SPL, against 94 for
    // the noise.
    EXPECT_NEAR(*background, row.toneDbfs - kTypedDbfsAt94 + 94.0, 0.2);

    playAndMeasure();
    const QString warning = QStringLiteral("Too close to background");
    bool warned = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            warned = warned || control<QLabel>("lblWarning")->text().contains(warning);
            return button("cmdAccept")->isEnabled();
        },
        20000))
        << status()->text().toStdString();
    const QString reading = control<QLabel>("lblReading")->text();
    // Both directions are checked: the row with the quieter room fails if the warning appears even
    // once during the reading.
    EXPECT_EQ(warned, row.tooClose) << "the live warning";
    EXPECT_EQ(reading.contains(warning), row.tooClose) << reading.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Levels, BackgroundFromATone,
                         ::testing::Values(BackgroundRow{"FiveDbBelowTheNoise", -35.0, true},
                                           BackgroundRow{"FifteenDbBelowTheNoise", -45.0, false}),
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
    // Checked with no wait in between: the window must count as silent by the time the click, key
    // or close has been handled.
    EXPECT_FALSE(measure().isPlaying());
    // What the server had already taken plays out within its fifth of a second.
    QTest::qWait(400);
    // The result is dropped on purpose. Reading the peak resets it, so what was still draining
    // from the server is forgotten and the next half second is judged alone.
    listener.loudestSinceLast();
    QTest::qWait(500);
    // 1e-4 is -80 dBFS, 40 dB below the level that the running noise had to exceed above.
    EXPECT_LT(listener.loudestSinceLast(), 1e-4f) << "the noise went on after it was stopped";
    EXPECT_FALSE(button("cmdAccept")->isEnabled());
    EXPECT_EQ(txtN(0)->text(), before);
    // Leaves time for a reading that had only been hidden, and not cancelled, to finish and show
    // itself in the field or on the Accept button.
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
                                     // Esc is sent to the window itself, which is made active
                                     // first. The same key must not also close it while noise is
                                     // playing, so visibility is checked here and not in the
                                     // shared test, where another row closes the window.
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
    // This noise is stopped as soon as it has started. The reminder therefore has to be used up by
    // the first noise, not by the first completed reading.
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
    // One tenth over the limit, the nearest refused value at one decimal; -20 itself is accepted,
    // as the overload row uses it. No box is expected either, so the refusal has to come before
    // the reminder.
    enter(*control<QLineEdit>("txtLevel"), QStringLiteral("-19.9"));
    QTest::mouseClick(button("cmdMeasure"), Qt::LeftButton);
    EXPECT_FALSE(measure().isPlaying());
    EXPECT_EQ(status()->text(), QStringLiteral("The noise level is a number of dBFS no higher "
                                               "than -20.0: type -20.0 or lower."));
}

// The device to take away in the middle of a reading. The moduleArgument picks the module on the
// server, and messageStart says which of the two devices the window has to blame.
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
    // The microphone listens to zt even when the noise goes to zt2. Removing zt2 then leaves the
    // input running, so only the output can be at fault.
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
    // A late reading, or a second message from the other device, would have time to arrive here.
    // The checks below then show that the field is untouched and that the first message still
    // stands.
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
    // Without bytes no file is written, and the path leads nowhere. Otherwise the QFile is local
    // to this block, so it is closed and its contents are on disk before the window is given the
    // name.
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
    // Return makes the window read the file now, so the message has to appear before any attempt
    // to measure.
    QTest::keyClick(control<QLineEdit>("txtCalibration"), Qt::Key_Return);
    EXPECT_TRUE(status()->text().contains(QString::fromLatin1(row.messagePart)))
        << status()->text().toStdString();
    EXPECT_TRUE(status()->text().endsWith(QStringLiteral("or clear the field.")));
    // Empties the label, so the same message found after the click must have been said again by
    // Play and Measure and is not left over from choosing the file.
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
    // Counts changes of the text, looking every 10 ms, which is fine enough for redraws 100 ms
    // apart. A redraw that showed the same figures would not be counted, so the test relies on the
    // noise still moving.
    while (clock.elapsed() < 1000) {
        QTest::qWait(10);
        if (levels->text() != last) {
            ++redraws;
            last = levels->text();
        }
    }
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    // Ten redraws a second may leave only nine inside the measured second, depending on where it
    // begins between two of them.
    EXPECT_GE(redraws, 9) << "fewer than ten redraws a second";
    EXPECT_TRUE(last.contains(QStringLiteral("dB SPL"))) << last.toStdString();
}

// --- the level from a calibration file's sensitivity line ---

// Each maker's line with a flat curve, so that only the line sets the level.
constexpr const char* kSensFactorFile = "\"Sens Factor =-1.5dB, SERNO: 7000001\"\n"
                                        "20 0\n1000 0\n20000 0\n";
// States the sensitivity in dBV, so the level also needs the input's full scale in dBV: the file's
// figure minus the full scale.
constexpr const char* kDbvFile = "*1000Hz -40.3\n20 0\n1000 0\n20000 0\n";
// The same flat curve with no sensitivity line. It is used to check that a figure derived from an
// earlier file goes away with that file.
constexpr const char* kPlainFile = "20 0\n1000 0\n20000 0\n";

class SensitivityLineTest : public MeasureWindowTest {
public:
    void TearDown() override {
        // The default locale belongs to the whole process. The row with a decimal comma sets
        // German, and without this reset later tests would format and read numbers that way too.
        QLocale::setDefault(QLocale::c());
        MeasureWindowTest::TearDown();
    }
    // Opens the window on LF's near-field reading of a two-speaker system,
    // the microphone hearing the front left.
    void openOnLeftFront() {
        // Leaves the dBFS at 94 dB empty, unlike the other openers that type it, because a typed
        // figure would take precedence over the one worked out from the file.
        choose(*Combo2(), "2");
        openAdvanced();
        openFromField(*txtN(0));
        chooseOutput("zt");
        microphoneAt("front-left");
    }
    // Chooses a calibration file of `bytes` as a user types its name.
    void chooseFile(const char* bytes) {
        // Every call writes to the same path, so choosing a second file replaces the contents
        // behind an unchanged name. The window must read it again on Return and not go by the
        // name. The file is closed first so that all the bytes are there.
        const QString path = folder.filePath(QStringLiteral("mic.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        enter(*control<QLineEdit>("txtCalibration"), path);
        QTest::keyClick(control<QLineEdit>("txtCalibration"), Qt::Key_Return);
    }
    // Typing alone leaves the figure pending; Return is what makes the window take it. An empty
    // text clears the field, which hands the level back to the file.
    void enterFigure(const char* field, const QString& text) {
        enter(*control<QLineEdit>(field), text);
        QTest::keyClick(control<QLineEdit>(field), Qt::Key_Return);
    }
    // Asks whether the control would be seen if the window were shown, so the answer depends on
    // the window's own hiding of the control and not on the state of the window on the screen.
    bool shown(const char* name) { return control<QWidget>(name)->isVisibleTo(&measure()); }
    QString dbfsAt94() { return control<QLineEdit>("txtDbfsAt94")->text(); }
    QString source() { return control<QLabel>("lblDbfsSource")->text(); }
};

struct HeaderRow {
    const char* name;
    const char* file;
    const char* figureField; // the one field the file asks for
    const char* otherField;  // the other form's, hidden
    Qt::Key accessKey;       // of the figure's label
    const char* sensitivitySays;
    const char* figure; // as typed, in the row's locale
    bool decimalComma;  // de_DE
    const char* dbfsAt94;
    const char* source;
    double dbSpl; // the -20 dBFS noise: -20 - dBFS at 94 + 94
};

class SensitivityLine : public SensitivityLineTest,
                        public ::testing::WithParamInterface<HeaderRow> {};

TEST_P(SensitivityLine, AsksForTheFigureItLacksAndSetsTheLevelFromBoth) {
    const HeaderRow& row = GetParam();
    if (row.decimalComma) {
        // Set before the window is opened, since a new default reaches only the QLocale objects
        // made after the call.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    openOnLeftFront();
    EXPECT_FALSE(shown("lblSensitivity")) << "shown before any file";
    EXPECT_FALSE(shown(row.figureField)) << "asked before any file";
    chooseFile(row.file);
    EXPECT_TRUE(shown("lblSensitivity"));
    EXPECT_TRUE(
        control<QLabel>("lblSensitivity")->text().contains(QString::fromUtf8(row.sensitivitySays)))
        << control<QLabel>("lblSensitivity")->text().toStdString();
    EXPECT_TRUE(shown(row.figureField));
    EXPECT_FALSE(shown(row.otherField)) << "the other form's figure is asked too";
    EXPECT_TRUE(dbfsAt94().isEmpty()) << "the file alone set the level";

    // From the keyboard: the label's access key, the figure, Return.
    QApplication::setActiveWindow(&measure());
    // Alt with the label's letter moves the focus to the field the label belongs to. The check
    // below fails if the letter is wrong or shared, before anything is typed into some other
    // field.
    QTest::keyClick(&measure(), row.accessKey, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), control<QLineEdit>(row.figureField));
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(row.figure));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dbfsAt94(), QString::fromUtf8(row.dbfsAt94));
    EXPECT_EQ(source(), QString::fromUtf8(row.source));
    EXPECT_TRUE(shown("lblDbfsSource"));

    playAndMeasure();
    ASSERT_TRUE(readingDone()) << status()->text().toStdString();
    QTest::mouseClick(button("cmdAccept"), Qt::LeftButton);
    const auto written = numberIn(txtN(0)->text());
    ASSERT_TRUE(written) << txtN(0)->text().toStdString();
    EXPECT_NEAR(*written, row.dbSpl, 0.2);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SensitivityLine,
    ::testing::Values(
        // -28.5 + (-1.5) = -30.00 dBFS at 94 dB: -20 + 30 + 94 = 104 dB SPL.
        HeaderRow{"SensFactorAndNominal", kSensFactorFile, "txtNominalDbfsAt94", "txtFullScaleDbv",
                  Qt::Key_N, "The file's Sens Factor is -1.5 dB", "-28.5", false, "-30.00",
                  "From the file's Sens Factor and the nominal: -28.5 + (-1.5) = -30.00 dBFS.",
                  104.0},
        // -40.3 - (-12.3) = -28.00 dBFS at 94 dB: -20 + 28 + 94 = 102 dB SPL.
        HeaderRow{"DbvSensitivityAndFullScale", kDbvFile, "txtFullScaleDbv", "txtNominalDbfsAt94",
                  Qt::Key_F, "-40.3 dBV at 1000 Hz", "-12.3", false, "-28.00",
                  "From the file's sensitivity and the input's full scale: -40.3 − (-12.3) = "
                  "-28.00 dBFS.",
                  102.0},
        // -36.5 + (-1.5) = -38.00: -20 + 38 + 94 = 112 dB SPL.
        HeaderRow{
            "SensFactorLocaleDecimalMark", kSensFactorFile, "txtNominalDbfsAt94", "txtFullScaleDbv",
            Qt::Key_N, "The file's Sens Factor is -1,5 dB", "-36,5", true, "-38,00",
            "From the file's Sens Factor and the nominal: -36,5 + (-1,5) = -38,00 dBFS.", 112.0}),
    [](const auto& row) { return std::string(row.param.name); });

// A way for the user to set the level, which must then win over the file. The function takes the
// base fixture because this type is declared ahead of the class that uses it.
struct GivenRow {
    const char* name;
    // Sets the dBFS at 94 dB as the user does.
    std::function<void(SensitivityLineTest&)> give;
};

class DbfsGivenByTheUser : public SensitivityLineTest,
                           public ::testing::WithParamInterface<GivenRow> {
public:
    // A 1 kHz tone on the front left, for the calibrator.
    audio::TestSignalPlayer tone;
};

TEST_P(DbfsGivenByTheUser, StaysOverTheFilesFigureUntilCleared) {
    openOnLeftFront();
    chooseFile(kSensFactorFile);
    enterFigure("txtNominalDbfsAt94", QStringLiteral("-28.5"));
    ASSERT_EQ(dbfsAt94(), QStringLiteral("-30.00"));

    GetParam().give(*this);
    const QString given = dbfsAt94();
    ASSERT_FALSE(given.isEmpty());
    // The user's figure must differ from the file's -30.00, or the following checks could not tell
    // which of the two is shown.
    ASSERT_NE(given, QStringLiteral("-30.00"));
    // Moves the file's own figure to -37.50 while the user's one is in force. It must not show
    // yet, but it has to be remembered: clearing the field later brings up this newer figure, not
    // -30.00.
    enterFigure("txtNominalDbfsAt94", QStringLiteral("-36"));
    EXPECT_EQ(dbfsAt94(), given) << "the file's figure replaced the user's";
    EXPECT_TRUE(source().contains(QStringLiteral("it is used rather than the file's figure")))
        << source().toStdString();
    chooseFile(kSensFactorFile);
    EXPECT_EQ(dbfsAt94(), given) << "reading the file again replaced the user's";

    // Cleared, the field takes the file's figure: -36 + (-1.5).
    enterFigure("txtDbfsAt94", QString());
    EXPECT_EQ(dbfsAt94(), QStringLiteral("-37.50"));
    EXPECT_TRUE(source().startsWith(QStringLiteral("From the file's Sens Factor")));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DbfsGivenByTheUser,
    ::testing::Values(GivenRow{"Typed",
                               [](SensitivityLineTest& test) {
                                   test.enterFigure("txtDbfsAt94", QStringLiteral("-33"));
                               }},
                      GivenRow{
                          "Calibrated",
                          [](SensitivityLineTest& test) {
                              // The cast holds because these rows are run only by
                              // DbfsGivenByTheUser, which passes itself. It is needed to reach the
                              // tone, which the base fixture does not have.
                              auto& self = static_cast<DbfsGivenByTheUser&>(test);
                              self.tone.setSource(TestSine(-25.0, 1000.0, 48000));
                              ASSERT_TRUE(self.tone.start(
                                  testOutput("zt"), audio::ChannelLayout(audio::LayoutKind::Stereo),
                                  audio::Position::FrontLeft));
                              QTest::qWait(300);
                              QTest::mouseClick(test.button("cmdCalibrate"), Qt::LeftButton);
                              ASSERT_TRUE(QTest::qWaitFor(
                                  [&] { return test.button("cmdCalibrate")->isEnabled(); }, 15000));
                              self.tone.stop();
                              // The calibrator's -25 dBFS tone.
                              const auto read = test.numberIn(test.dbfsAt94());
                              ASSERT_TRUE(read) << test.status()->text().toStdString();
                              EXPECT_NEAR(*read, -25.0, 0.2);
                          }}),
    [](const auto& row) { return std::string(row.param.name); });

// Steps that leave the window without a usable level, and the words that must explain it.
struct UnusableFigureRow {
    const char* name;
    std::function<void(SensitivityLineTest&)> steps;
    const char* messagePart; // of lblMeasureStatus, after Play and Measure too
};

class UnusableFileFigure : public SensitivityLineTest,
                           public ::testing::WithParamInterface<UnusableFigureRow> {};

TEST_P(UnusableFileFigure, LeavesTheLevelUnsetAndNoNoisePlays) {
    const UnusableFigureRow& row = GetParam();
    openOnLeftFront();
    const QString before = txtN(0)->text();
    row.steps(*this);
    EXPECT_TRUE(dbfsAt94().isEmpty()) << dbfsAt94().toStdString();
    // Kept before the click because some rows are explained as soon as the figure is entered and
    // others only when measuring is tried. The message may be in either text, so the check below
    // searches both together.
    const QString said = status()->text();
    // No reminder: nothing is about to play.
    QTest::mouseClick(button("cmdMeasure"), Qt::LeftButton);
    EXPECT_FALSE(measure().isPlaying());
    EXPECT_TRUE((said + status()->text()).contains(QString::fromUtf8(row.messagePart)))
        << said.toStdString() << " / " << status()->text().toStdString();
    EXPECT_EQ(txtN(0)->text(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, UnusableFileFigure,
    ::testing::Values(
        UnusableFigureRow{"NoFigureYet",
                          [](SensitivityLineTest& test) { test.chooseFile(kSensFactorFile); },
                          "Type the model's nominal dBFS at 94 dB from its data sheet, which the "
                          "file's sensitivity line lacks"},
        UnusableFigureRow{"FigureNoNumber",
                          [](SensitivityLineTest& test) {
                              test.chooseFile(kDbvFile);
                              test.enterFigure("txtFullScaleDbv", QStringLiteral("loud"));
                          },
                          "The input's full scale in dBV is a number, such as 4"},
        // -40.3 - (-60) = +19.7 dBFS at 94 dB, above full scale.
        UnusableFigureRow{"LevelAboveFullScale",
                          [](SensitivityLineTest& test) {
                              test.chooseFile(kDbvFile);
                              test.enterFigure("txtFullScaleDbv", QStringLiteral("-60"));
                          },
                          "give -40.3 − (-60) = 19.70 dBFS at 94 dB, which no microphone reads"},
        UnusableFigureRow{"FileReplacedByOneWithoutTheLine",
                          [](SensitivityLineTest& test) {
                              test.chooseFile(kSensFactorFile);
                              test.enterFigure("txtNominalDbfsAt94", QStringLiteral("-28.5"));
                              // Makes sure there is a figure to lose; otherwise the empty field
                              // checked at the end would not show that the plain file had removed
                              // it.
                              ASSERT_FALSE(test.dbfsAt94().isEmpty());
                              test.chooseFile(kPlainFile);
                              EXPECT_FALSE(test.shown("txtNominalDbfsAt94"));
                              EXPECT_FALSE(test.shown("lblSensitivity"));
                          },
                          "Type the microphone's dBFS at 94 dB, or measure it with Calibrate…"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
