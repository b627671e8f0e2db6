// The Measure Levels window: plays the calibration noise on one speaker,
// reads the measurement microphone and writes the level, in dB SPL, into
// the advanced window's field for that channel once the user accepts it.
// Non-modal; created on first use from its own library (MeasureLevels.h),
// so nothing of the audio layer (nor Qt Multimedia) is loaded before the
// user asks to measure.
//
// Flow: the output, layout (with its channel mapping) and input come from
// audio/; the calibration (a file's curve and the dBFS at 94 dB SPL, typed
// or measured with Calibrate…) gives the SplRule of measure/. A file whose
// sensitivity line states the unit against its model (a Sens Factor) or in
// dBV asks for the one figure it lacks, the model's nominal or the input's
// full scale, and fills the dBFS at 94 dB from the two unless the user typed
// or calibrated one, which stays until the field is cleared. Every step is
// one timed run of the input reader into a SoundLevelMeter:
//   Background   5 s of the quiet room;
//   Calibrate    5 s of a 94 dB calibrator, its Leq becomes the dBFS at 94;
//   Measure      the noise ramped up over 1 s (LevelRamp), 1 s to settle,
//                3 s read, then silence; the Leq is the reading;
//   Meter        until stopped.
// A live display follows the meter every 100 ms. A failure of either
// device ends the step with its message in lblMeasureStatus and nothing
// written; Stop, Esc and closing the window silence the noise at once.
#pragma once

#include "app/services/HelpSeam.h"
#include "app/services/WindowingLayer.h"
#include "app/windows/measure/MeasureLevels.h"
#include "app/windows/measure/MeasureTarget.h"
#include "audio/ChannelLayout.h"
#include "measure/CalibrationFile.h"
#include "measure/SoundLevelMeter.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zelmora {

namespace audio {
class AudioDevices;
class InputReader;
class TestSignalPlayer;
} // namespace audio

class MeasureWindow : public MeasureLevels {
    Q_OBJECT
public:
    // `target` receives accepted readings; `layer` shows the reminder box.
    // All three outlive this window.
    MeasureWindow(MeasureTarget& target, WindowingLayer& layer, HelpSeam& help, QWidget* owner);
    ~MeasureWindow() override;

    // Shows the window on `channel`'s `kind` reading (the first channel in
    // use when none is given).
    void openOn(std::optional<Channel> channel, ReadingKind kind) override;

    // Whether noise is playing now.
    bool isPlaying() const override;

    // How long the steps read, in seconds.
    static constexpr double kBackgroundSeconds = 5.0;
    static constexpr double kCalibrateSeconds = 5.0;
    static constexpr double kRampSeconds = 1.0;
    static constexpr double kSettleSeconds = 1.0;
    static constexpr double kReadSeconds = 3.0;
    // A reading this close to the background is mostly the room's own noise.
    static constexpr double kBackgroundMarginDb = 10.0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Step { Idle, Background, Calibrate, Measure, Meter };

    void createControls();
    void placeControls();
    void connectHandlers();

    void fillOutputs();
    void fillInputs();
    void fillMapping();
    // The "Plays on" cell of `row` from the layout.
    void showPosition(int row);
    std::vector<std::pair<QString, int>> positionChoices() const;
    void fillChannels();
    void changeMapping(int row);

    void cmdBackground_Click();
    void cmdCalibrate_Click();
    void cmdMeasure_Click();
    void cmdAccept_Click();
    void cmdStop_Click();
    void cmdMeter_Click();
    void cmdResetMeter_Click();
    void loadCalibration();
    // Shows the file's sensitivity line and the figure it asks for, and
    // fills the dBFS at 94 dB from them when nothing the user gave is there.
    void fillDbfsFromFile();
    void showDbfsSource(const QString& text);

    // Starts reading the input for `step`; false, with the status said, when
    // it cannot.
    bool startReading(Step step);
    // Ends whatever runs: the noise at once, then the input.
    void silence();
    // A device failed, or a step could not go on: everything stops, the
    // reading is dropped and `message` is shown.
    void abandon(const QString& message);
    void tick();
    void finishStep();
    void showStatus(const QString& message);
    void updateButtons();

    std::optional<double> dbfsAt94() const;
    measure::SplRule rule(double correctionDb) const;
    double noiseLevelDbfs() const;
    measure::MeterSettings meterSettings(double sampleRateHz) const;
    // The level as the display shows it: dB SPL with a calibration, else dBFS.
    QString levelText(double dbfs, double correctionDb) const;

    MeasureTarget& target_;
    WindowingLayer& layer_;
    HelpSeam& help_;

    std::unique_ptr<audio::AudioDevices> devices_;
    std::unique_ptr<audio::TestSignalPlayer> player_;
    std::unique_ptr<audio::InputReader> reader_;
    audio::ChannelLayout layout_{audio::LayoutKind::Surround71};
    std::unique_ptr<measure::SoundLevelMeter> meter_;
    std::optional<measure::CalibrationCurve> curve_;
    // Who wrote the dBFS at 94 dB field last: what the user typed or
    // measured is never replaced by a figure worked out from the file.
    enum class DbfsSource { None, Typed, Calibrated, File };
    DbfsSource dbfsSource_ = DbfsSource::None;

    Step step_ = Step::Idle;
    QTimer display_;
    QElapsedTimer stepClock_;
    bool readingStarted_ = false;
    std::int64_t samplesBeforeReading_ = 0;
    bool reminded_ = false;
    std::optional<double> backgroundDbfs_;
    // The last reading, waiting for Accept.
    struct Pending {
        Channel channel;
        ReadingKind kind;
        double dbSpl;
    };
    std::optional<Pending> pending_;
    Channel measuredChannel_ = Channel::LF;
    ReadingKind measuredKind_ = ReadingKind::NearField;

    QComboBox* cboOutput = nullptr;
    QComboBox* cboLayout = nullptr;
    QTableWidget* tblMapping = nullptr;
    QComboBox* cboInput = nullptr;
    QLineEdit* txtCalibration = nullptr;
    QPushButton* cmdBrowseCalibration = nullptr;
    QLabel* lblSensitivity = nullptr;
    QLineEdit* txtNominalDbfsAt94 = nullptr;
    QLineEdit* txtFullScaleDbv = nullptr;
    QLineEdit* txtDbfsAt94 = nullptr;
    QLabel* lblDbfsSource = nullptr;
    QFormLayout* calibrationForm_ = nullptr;
    QPushButton* cmdCalibrate = nullptr;
    QPushButton* cmdBackground = nullptr;
    QLabel* lblBackground = nullptr;
    QListWidget* lstChannels = nullptr;
    QLineEdit* txtLevel = nullptr;
    QPushButton* cmdMeasure = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdAccept = nullptr;
    QLabel* lblReading = nullptr;
    QProgressBar* barLevel = nullptr;
    QLabel* lblLevels = nullptr;
    QLabel* lblWarning = nullptr;
    QComboBox* cboWeighting = nullptr;
    QComboBox* cboTimeWeighting = nullptr;
    QPushButton* cmdMeter = nullptr;
    QPushButton* cmdResetMeter = nullptr;
    QLabel* lblMeter = nullptr;
    QLabel* lblMeasureStatus = nullptr;
};

} // namespace zelmora
