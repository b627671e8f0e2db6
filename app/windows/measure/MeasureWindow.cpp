/*
 * Runs a window that plays pink noise on one speaker, reads a microphone and turns the level into
 * dB SPL. One step runs at a time, held in step_: startReading opens the input and makes a fresh
 * meter, the reader's callback feeds it, and the display timer's tick ends the step through
 * finishStep or abandon. Both go through silence, which must also run before a new step starts. A
 * speaker reading waits in pending_ until Accept hands it to target_. The dBFS at 94 dB is read
 * from its text field, and dbfsSource_ records who filled it.
 */
#include "app/windows/measure/MeasureWindow.h"

#include "app/controls/DialogKeys.h"
#include "app/windows/measure/MeasureWindowToolTips.h"
#include "app/windows/measure/PositionDelegate.h"
#include "audio/AudioDevices.h"
#include "audio/InputReader.h"
#include "audio/TestSignalPlayer.h"
#include "desktop/KeptFrame.h"
#include "measure/Decibels.h"
#include "measure/LevelRamp.h"
#include "measure/PinkNoise.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zelmora {

namespace {

// Serves as the window's title, its accessible name and the title of the volume reminder.
const QString kTitle = QStringLiteral("Measure Levels");
const QString kReminder =
    QStringLiteral("Turn the amplifier's volume down before the first test noise. The noise "
                   "starts low and rises to the set level.");
// The live display's period: ten redraws a second.
constexpr int kDisplayMilliseconds = 100;
// How long a step waits for its first samples past its own length before it
// takes the input for silent.
constexpr qint64 kInputGraceMilliseconds = 4000;
// The correction for the noise steps is taken from the calibration curve over this band alone; the
// free-running meter uses the wider band below.
constexpr double kNoiseLowHz = measure::kCalibrationBandLowHz;
constexpr double kNoiseHighHz = measure::kCalibrationBandHighHz;
// The meter's correction is the curve's over the whole audible band.
constexpr double kAudibleLowHz = 20.0;
constexpr double kAudibleHighHz = 20000.0;

// The input's samples of the noise's rise and settling, before a reading.
std::int64_t settledSamples(double sampleRateHz) {
    // Counted in the input's samples, because the callback compares it with samplesBeforeReading_.
    // With a rise and a settling of one second each, an input at 48000 Hz gives 96000; a fraction
    // of a sample is cut off.
    return static_cast<std::int64_t>((MeasureWindow::kRampSeconds + MeasureWindow::kSettleSeconds) *
                                     sampleRateHz);
}

QString kindName(ReadingKind kind) {
    return kind == ReadingKind::NearField ? QStringLiteral("near field")
                                          : QStringLiteral("listening spot");
}

QString codeOf(Channel channel) {
    // The length is passed on, so the code need not end in a null character.
    return QString::fromLatin1(channelCode(channel).data(),
                               static_cast<int>(channelCode(channel).size()));
}

// A number as the user types it, with the locale's decimal mark or a point.
std::optional<double> numberOf(const QString& text) {
    // The user's locale is tried first and the C locale only if that fails, so a decimal comma and
    // a decimal point can both be read. A true minus sign, as copied from a data sheet, becomes a
    // hyphen for the second try: "−36.5" gives -36.5.
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok) {
        value =
            QLocale::c().toDouble(QString(trimmed).replace(QChar(0x2212), QLatin1Char('-')), &ok);
    }
    // The conversion also accepts words such as "inf" and "nan"; the finite test turns those into
    // no number, so they can't reach a level calculation.
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Text made here goes into txtLevel and txtDbfsAt94 and is read back by numberOf, so both must
// keep to the same default locale.
QString oneDecimal(double value) {
    return QLocale().toString(value, 'f', 1);
}

QString twoDecimals(double value) {
    return QLocale().toString(value, 'f', 2);
}

// A figure as a file or the user gave it, with no digits of our own.
QString figureOf(double value) {
    // "1000 Hz" as the file has it, with no group mark.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // The shortest digits that read back as the same double, so a file's -1.2 is shown as -1.2 and
    // not padded or rounded.
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

// As zelmora-calc's --dbfs-at-94 takes it.
constexpr double kLowestDbfsAt94 = -150.0;

} // namespace

// The order of the calls matters. Controls must exist before they are laid out or connected, the
// fill functions need the controls and the layout, and updateButtons needs the filled channel list
// to know whether a row is current.
MeasureWindow::MeasureWindow(MeasureTarget& target, WindowingLayer& layer, HelpSeam& help,
                             QWidget* owner)
    : MeasureLevels(owner, Qt::Window), target_(target), layer_(layer), help_(help),
      devices_(std::make_unique<audio::AudioDevices>()),
      player_(std::make_unique<audio::TestSignalPlayer>()),
      reader_(std::make_unique<audio::InputReader>()) {
    setObjectName(QStringLiteral("frmMeasure"));
    setWindowTitle(kTitle);
    setAccessibleName(kTitle);
    createControls();
    placeControls();
    connectHandlers();
    fillOutputs();
    fillInputs();
    fillMapping();
    fillChannels();
    updateButtons();
    MeasureWindowToolTips::apply(*this);
    desktop::KeptFrame::keep(*this, QStringLiteral("measure"), QSize(760, 640));
}

MeasureWindow::~MeasureWindow() {
    // Stops the sound, the input and the timer while the members that their handlers use still
    // exist.
    silence();
}

void MeasureWindow::createControls() {
    // Being generic, it returns the control's own pointer type, so a control can be created, named
    // and assigned in one expression.
    auto named = [this](auto* control, const char* name, const QString& accessible) {
        control->setObjectName(QLatin1String(name));
        control->setAccessibleName(accessible);
        return control;
    };
    // A display speaks what it shows: with no accessible name of its own, a
    // label's name is its text, and a reader hears each change of it.
    auto shown = [](QLabel* display, const char* name) {
        display->setObjectName(QLatin1String(name));
        return display;
    };
    cboOutput = named(new QComboBox(this), "cboOutput", QStringLiteral("Output"));
    cboLayout = named(new QComboBox(this), "cboLayout", QStringLiteral("Layout"));
    cboLayout->addItem(QStringLiteral("Stereo"), static_cast<int>(audio::LayoutKind::Stereo));
    cboLayout->addItem(QStringLiteral("5.1"), static_cast<int>(audio::LayoutKind::Surround51));
    cboLayout->addItem(QStringLiteral("7.1"), static_cast<int>(audio::LayoutKind::Surround71));
    // Set before connectHandlers, so the layout handler does not run and layout_ keeps its own
    // starting value. The two must agree from the start, or the mapping table would show another
    // layout than the list names.
    cboLayout->setCurrentIndex(2);
    tblMapping = named(new QTableWidget(kChannelCount, 2, this), "tblMapping",
                       QStringLiteral("Channel mapping"));
    tblMapping->setHorizontalHeaderLabels({QStringLiteral("Channel"), QStringLiteral("Plays on")});
    tblMapping->verticalHeader()->hide();
    tblMapping->horizontalHeader()->setStretchLastSection(true);
    // The delegate gets a function rather than a finished list, so each call sees the positions of
    // layout_ as it is then, also after the user has picked another layout.
    tblMapping->setItemDelegateForColumn(
        1, new PositionDelegate([this] { return positionChoices(); }, tblMapping));
    tblMapping->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    cboInput = named(new QComboBox(this), "cboInput", QStringLiteral("Input"));
    txtCalibration =
        named(new QLineEdit(this), "txtCalibration", QStringLiteral("Calibration file"));
    cmdBrowseCalibration = named(new QPushButton(QStringLiteral("&Browse…"), this),
                                 "cmdBrowseCalibration", QStringLiteral("Browse"));
    lblSensitivity =
        named(new QLabel(this), "lblSensitivity", QStringLiteral("Calibration file's sensitivity"));
    lblSensitivity->setWordWrap(true);
    txtNominalDbfsAt94 =
        named(new QLineEdit(this), "txtNominalDbfsAt94", QStringLiteral("Nominal dBFS at 94 dB"));
    txtFullScaleDbv =
        named(new QLineEdit(this), "txtFullScaleDbv", QStringLiteral("Input full scale in dBV"));
    txtDbfsAt94 = named(new QLineEdit(this), "txtDbfsAt94", QStringLiteral("dBFS at 94 dB"));
    lblDbfsSource = named(new QLabel(this), "lblDbfsSource",
                          QStringLiteral("Where the dBFS at 94 dB came from"));
    lblDbfsSource->setWordWrap(true);
    cmdCalibrate = named(new QPushButton(QStringLiteral("&Calibrate…"), this), "cmdCalibrate",
                         QStringLiteral("Calibrate"));
    cmdBackground = named(new QPushButton(QStringLiteral("Measure Back&ground"), this),
                          "cmdBackground", QStringLiteral("Measure Background"));
    lblBackground =
        shown(new QLabel(QStringLiteral("Background: not measured"), this), "lblBackground");
    lstChannels = named(new QListWidget(this), "lstChannels", QStringLiteral("Channels"));
    txtLevel = named(new QLineEdit(oneDecimal(measure::kDefaultNoiseDbfs), this), "txtLevel",
                     QStringLiteral("Noise level"));
    cmdMeasure = named(new QPushButton(QStringLiteral("&Play and Measure"), this), "cmdMeasure",
                       QStringLiteral("Play and Measure"));
    cmdStop =
        named(new QPushButton(QStringLiteral("&Stop"), this), "cmdStop", QStringLiteral("Stop"));
    cmdAccept = named(new QPushButton(QStringLiteral("&Accept"), this), "cmdAccept",
                      QStringLiteral("Accept"));
    lblReading = shown(new QLabel(QStringLiteral("Reading: none"), this), "lblReading");
    barLevel = named(new QProgressBar(this), "barLevel", QStringLiteral("Level"));
    // Whole dBFS from -100 up to full scale at 0; tick clamps to the same limits.
    barLevel->setRange(-100, 0);
    barLevel->setValue(-100);
    barLevel->setTextVisible(false);
    lblLevels = shown(new QLabel(this), "lblLevels");
    lblWarning = shown(new QLabel(this), "lblWarning");
    lblWarning->setWordWrap(true);
    cboWeighting = named(new QComboBox(this), "cboWeighting", QStringLiteral("Weighting"));
    // The order is tied to the array in meterSettings, which is looked up by this list's index.
    // Adding or moving an entry here means changing that array too.
    cboWeighting->addItems({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("Z")});
    // C, as speaker levels are set: it weighs the calibration band flat.
    cboWeighting->setCurrentIndex(1);
    cboTimeWeighting =
        named(new QComboBox(this), "cboTimeWeighting", QStringLiteral("Time weighting"));
    // meterSettings takes index 0 as Fast and anything else as Slow, so Fast must stay first.
    cboTimeWeighting->addItems({QStringLiteral("Fast"), QStringLiteral("Slow")});
    cboTimeWeighting->setCurrentIndex(1);
    cmdMeter = named(new QPushButton(QStringLiteral("Star&t"), this), "cmdMeter",
                     QStringLiteral("Start or stop the meter"));
    cmdResetMeter = named(new QPushButton(QStringLiteral("&Reset"), this), "cmdResetMeter",
                          QStringLiteral("Reset"));
    lblMeter = shown(new QLabel(this), "lblMeter");
    lblMeasureStatus = shown(new QLabel(this), "lblMeasureStatus");
    lblMeasureStatus->setWordWrap(true);
    lblMeasureStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void MeasureWindow::placeControls() {
    // The controls were created as children of the window; putting them into a group's layout
    // makes the group their parent, so they show, hide and are deleted with it.
    auto* devicesGroup = new QGroupBox(QStringLiteral("Devices and calibration"), this);
    auto* form = new QFormLayout(devicesGroup);
    form->addRow(QStringLiteral("&Output:"), cboOutput);
    form->addRow(QStringLiteral("&Layout:"), cboLayout);
    form->addRow(tblMapping);
    form->addRow(QStringLiteral("&Input:"), cboInput);
    auto* calibrationRow = new QHBoxLayout;
    calibrationRow->addWidget(txtCalibration, 1);
    calibrationRow->addWidget(cmdBrowseCalibration);
    // A row of a field and its button gets no buddy of its own: the label
    // is made here, so its access key reaches the field.
    auto* calibrationLabel = new QLabel(QStringLiteral("Ca&libration:"), devicesGroup);
    calibrationLabel->setBuddy(txtCalibration);
    form->addRow(calibrationLabel, calibrationRow);
    // Shown only for a file with a sensitivity line, and then only the
    // figure its form lacks.
    form->addRow(lblSensitivity);
    form->addRow(QStringLiteral("&Nominal dBFS at 94 dB:"), txtNominalDbfsAt94);
    form->addRow(QStringLiteral("Input &full scale (dBV):"), txtFullScaleDbv);
    auto* dbfsRow = new QHBoxLayout;
    dbfsRow->addWidget(txtDbfsAt94, 1);
    dbfsRow->addWidget(cmdCalibrate);
    auto* dbfsLabel = new QLabel(QStringLiteral("dBFS at &94 dB:"), devicesGroup);
    dbfsLabel->setBuddy(txtDbfsAt94);
    form->addRow(dbfsLabel, dbfsRow);
    form->addRow(lblDbfsSource);
    // These rows start hidden, as no file has been read yet. fillDbfsFromFile and showDbfsSource
    // show those that the file's sensitivity line calls for.
    for (QWidget* row :
         {static_cast<QWidget*>(lblSensitivity), static_cast<QWidget*>(txtNominalDbfsAt94),
          static_cast<QWidget*>(txtFullScaleDbv), static_cast<QWidget*>(lblDbfsSource)}) {
        form->setRowVisible(row, false);
    }
    // Kept because rows are shown and hidden through the form later, which takes the row's label
    // along with its field. The group box owns the layout.
    calibrationForm_ = form;

    auto* stepsGroup = new QGroupBox(QStringLiteral("Speaker levels"), this);
    auto* steps = new QVBoxLayout(stepsGroup);
    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(cmdBackground);
    backgroundRow->addWidget(lblBackground, 1);
    steps->addLayout(backgroundRow);
    steps->addWidget(lstChannels, 1);
    auto* levelRow = new QFormLayout;
    levelRow->addRow(QStringLiteral("Le&vel (dBFS):"), txtLevel);
    steps->addLayout(levelRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdMeasure);
    buttons->addWidget(cmdStop);
    buttons->addWidget(cmdAccept);
    steps->addLayout(buttons);
    steps->addWidget(lblReading);
    steps->addWidget(barLevel);
    steps->addWidget(lblLevels);
    steps->addWidget(lblWarning);

    auto* meterGroup = new QGroupBox(QStringLiteral("Meter"), this);
    meterGroup->setObjectName(QStringLiteral("grpMeter"));
    auto* meter = new QGridLayout(meterGroup);
    auto* weightingLabel = new QLabel(QStringLiteral("&Weighting:"), meterGroup);
    weightingLabel->setBuddy(cboWeighting);
    auto* timeLabel = new QLabel(QStringLiteral("Ti&me:"), meterGroup);
    timeLabel->setBuddy(cboTimeWeighting);
    meter->addWidget(weightingLabel, 0, 0);
    meter->addWidget(cboWeighting, 0, 1);
    meter->addWidget(timeLabel, 0, 2);
    meter->addWidget(cboTimeWeighting, 0, 3);
    meter->addWidget(cmdMeter, 0, 4);
    meter->addWidget(cmdResetMeter, 0, 5);
    meter->addWidget(lblMeter, 1, 0, 1, 6);

    auto* columns = new QHBoxLayout;
    columns->addWidget(devicesGroup, 1);
    columns->addWidget(stepsGroup, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns, 1);
    whole->addWidget(meterGroup);
    whole->addWidget(lblMeasureStatus);
}

void MeasureWindow::connectHandlers() {
    connect(devices_.get(), &audio::AudioDevices::outputsChanged, this, [this] { fillOutputs(); });
    connect(devices_.get(), &audio::AudioDevices::inputsChanged, this, [this] { fillInputs(); });
    // The signal comes for a change in either column, but only the second holds a choice.
    // showPosition blocks signals while it rewrites a cell; otherwise its own writes would lead
    // back into changeMapping.
    connect(tblMapping, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1) {
            changeMapping(item->row());
        }
    });
    connect(cboLayout, &QComboBox::currentIndexChanged, this, [this] {
        // A fresh layout is built from the kind alone, so channel positions the user changed by
        // hand under the old layout are dropped. The table is then refilled from the new one.
        layout_ =
            audio::ChannelLayout(static_cast<audio::LayoutKind>(cboLayout->currentData().toInt()));
        fillMapping();
        fillChannels();
    });
    connect(cmdBrowseCalibration, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Microphone Calibration File"), txtCalibration->text(),
            QStringLiteral("Calibration files (*.txt *.cal *.frd);;All files (*)"));
        // Cancelling the dialog gives an empty path and leaves the present file alone. setText
        // does not raise editingFinished, so a chosen file has to be loaded here explicitly.
        if (!path.isEmpty()) {
            txtCalibration->setText(path);
            loadCalibration();
        }
    });
    connect(txtCalibration, &QLineEdit::editingFinished, this, [this] { loadCalibration(); });
    for (QLineEdit* figure : {txtNominalDbfsAt94, txtFullScaleDbv}) {
        // Either figure can complete the file's sensitivity, so the dBFS at 94 dB is worked out
        // again once one of them has been edited.
        connect(figure, &QLineEdit::editingFinished, this, [this] { fillDbfsFromFile(); });
    }
    // Only the user's own edits: the file's figure and Calibrate… set the
    // text too.
    connect(txtDbfsAt94, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Marking the text as typed keeps fillDbfsFromFile from overwriting it; an emptied field
        // counts as no source, which lets the file's figure in again.
        dbfsSource_ = text.trimmed().isEmpty() ? DbfsSource::None : DbfsSource::Typed;
    });
    // A cleared field takes the file's figure again, once the user is done
    // with it rather than while typing a new one.
    connect(txtDbfsAt94, &QLineEdit::editingFinished, this, [this] { fillDbfsFromFile(); });
    connect(cmdCalibrate, &QPushButton::clicked, this, [this] { cmdCalibrate_Click(); });
    connect(cmdBackground, &QPushButton::clicked, this, [this] { cmdBackground_Click(); });
    connect(cmdMeasure, &QPushButton::clicked, this, [this] { cmdMeasure_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdMeter, &QPushButton::clicked, this, [this] { cmdMeter_Click(); });
    connect(cmdResetMeter, &QPushButton::clicked, this, [this] { cmdResetMeter_Click(); });
    // Play and Measure is enabled only with a current row, so the buttons follow the list's
    // selection.
    connect(lstChannels, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    // A failure of the player or the reader ends the whole step, not just the one stream: a
    // reading needs both, and noise without a listening input would serve nothing.
    connect(player_.get(), &audio::TestSignalPlayer::failed, this,
            [this](const QString& message) { abandon(message); });
    connect(reader_.get(), &audio::InputReader::failed, this,
            [this](const QString& message) { abandon(message); });
    reader_->setCallback([this](std::span<const float> block) {
        // startReading starts the reader before it makes the meter, as it needs the reader's
        // sample rate. In the first step a block that arrives between the two has no meter to go
        // to and is dropped.
        if (!meter_) {
            return;
        }
        // The reading starts by the input's own samples, not the clock: the
        // server may hand over a second of sound at once, and the rise of
        // the noise must stay out of the reading however late it arrives.
        if (step_ == Step::Measure && !readingStarted_) {
            const std::int64_t settled = settledSamples(meter_->settings().sampleRateHz);
            // The part of this block that still belongs to the rise and settling. With 96000
            // samples to settle, 91200 already counted and a block of 9600, it is 4800; the other
            // 4800 may start the reading. Once the count is full it is 0, and the clamp keeps the
            // count from passing the settled length.
            const auto before = static_cast<std::size_t>(std::clamp<std::int64_t>(
                settled - samplesBeforeReading_, 0, static_cast<std::int64_t>(block.size())));
            // The early samples are metered too, so the display moves while the noise rises. They
            // are left out of the result by the reset further down.
            meter_->process(block.first(before));
            samplesBeforeReading_ += static_cast<std::int64_t>(before);
            if (samplesBeforeReading_ < settled) {
                return;
            }
            // Nor before the server has played the rise and the settling: a
            // server may wait a second or more before it begins a new
            // stream, while the input hears only the room.
            if (player_->playedSeconds() < kRampSeconds + kSettleSeconds) {
                // The input has delivered enough but the output lags, so the rest of the block
                // still counts as early sound. samplesBeforeReading_ stays at the settled length,
                // which tick uses to tell a silent output from a silent input.
                meter_->process(block.subspan(before));
                return;
            }
            // Parts the reading from the rise: without it the quiet start would pull the Leq down,
            // and its samples would count towards the reading's length in tick.
            meter_->reset();
            readingStarted_ = true;
            block = block.subspan(before);
        }
        meter_->process(block);
    });
    display_.setInterval(kDisplayMilliseconds);
    connect(&display_, &QTimer::timeout, this, [this] { tick(); });
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this,
            [this] { help_.showHelpTopic(kMeasureHelpTopic); });
    // Esc silences first; a second Esc, with nothing playing, closes.
    DialogKeys::install(*this, {.enter = {}, .escape = [this] {
                                    if (step_ != Step::Idle) {
                                        cmdStop_Click();
                                    } else {
                                        close();
                                    }
                                }});
}

void MeasureWindow::fillOutputs() {
    // The device is remembered by its id, since its index can change when devices come and go. It
    // has to be read before the list is cleared.
    const QByteArray chosen = cboOutput->currentData().toByteArray();
    const QSignalBlocker quiet(cboOutput);
    cboOutput->clear();
    for (const QAudioDevice& device : devices_->outputs()) {
        cboOutput->addItem(device.description(), device.id());
    }
    const int again = cboOutput->findData(chosen);
    const int fallback = cboOutput->findData(devices_->defaultOutput().id());
    // The earlier choice wins if it is still present, then the system's default, then the first
    // entry. With no devices the list is empty and stays without a current entry, so the device
    // lookup at the start of a step is what tells the user.
    cboOutput->setCurrentIndex(again >= 0 ? again : std::max(fallback, 0));
}

// Follows the same rule as the outputs: keep the chosen id if it is still there, else take the
// default input, else the first.
void MeasureWindow::fillInputs() {
    const QByteArray chosen = cboInput->currentData().toByteArray();
    const QSignalBlocker quiet(cboInput);
    cboInput->clear();
    for (const QAudioDevice& device : devices_->inputs()) {
        cboInput->addItem(device.description(), device.id());
    }
    const int again = cboInput->findData(chosen);
    const int fallback = cboInput->findData(devices_->defaultInput().id());
    cboInput->setCurrentIndex(again >= 0 ? again : std::max(fallback, 0));
}

std::vector<std::pair<QString, int>> MeasureWindow::positionChoices() const {
    // The number -1 stands for a channel that plays nowhere; showPosition writes it and
    // changeMapping reads it. The rest come from the current layout, so a position it lacks is not
    // offered.
    std::vector<std::pair<QString, int>> choices{{QStringLiteral("(none)"), -1}};
    for (const audio::Position p : layout_.positions()) {
        choices.emplace_back(QString::fromLatin1(audio::positionName(p).data()),
                             static_cast<int>(p));
    }
    return choices;
}

void MeasureWindow::fillMapping() {
    // Creating the items would otherwise raise itemChanged and run changeMapping on cells that are
    // still half filled.
    const QSignalBlocker quiet(tblMapping);
    for (int row = 0; row < kChannelCount; ++row) {
        // Rows follow kEntryOrder, and showPosition and changeMapping turn a row back into its
        // channel by the same table. The rows must therefore not be sorted or moved.
        const Channel channel = kEntryOrder[row];
        auto* code = new QTableWidgetItem(codeOf(channel));
        // Neither selectable nor editable: the channel's code is a row heading, and only the
        // position beside it can change.
        code->setFlags(Qt::ItemIsEnabled);
        tblMapping->setItem(row, 0, code);
        auto* position = new QTableWidgetItem;
        position->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        // The table takes ownership and deletes the item that was there before. The item must be
        // in place before showPosition, which fetches it from the table.
        tblMapping->setItem(row, 1, position);
        showPosition(row);
    }
    tblMapping->resizeRowsToContents();
}

void MeasureWindow::showPosition(int row) {
    const QSignalBlocker quiet(tblMapping);
    const QString code = codeOf(kEntryOrder[row]);
    const auto now = layout_.positionOf(channelCode(kEntryOrder[row]));
    const QString name =
        now ? QString::fromLatin1(audio::positionName(*now).data()) : QStringLiteral("(none)");
    QTableWidgetItem* position = tblMapping->item(row, 1);
    // The user role carries the position as a number and the text is only for show, so reading a
    // choice back does not depend on the wording.
    position->setData(Qt::UserRole, now ? static_cast<int>(*now) : -1);
    position->setText(name);
    position->setData(Qt::AccessibleTextRole, QStringLiteral("%1 plays on %2").arg(code, name));
    position->setToolTip(
        QStringLiteral("The output position %1 plays on; press F2 or type to change it.")
            .arg(code));
}

void MeasureWindow::changeMapping(int row) {
    // A negative number means "(none)" and becomes an empty optional, which takes the channel off
    // its position; any other is the position's own number.
    const int chosen = tblMapping->item(row, 1)->data(Qt::UserRole).toInt();
    const auto outcome = layout_.setPosition(
        channelCode(kEntryOrder[row]),
        chosen < 0 ? std::nullopt : std::optional(static_cast<audio::Position>(chosen)));
    if (!outcome.accepted) {
        showStatus(QString::fromStdString(outcome.message));
    }
    // The cell shows what the layout now holds, a refused choice undone.
    showPosition(row);
}

void MeasureWindow::fillChannels() {
    // Read before clear(), which drops the current row. After Accept the list is rebuilt and the
    // user is still on the row just written.
    const int current = lstChannels->currentRow();
    lstChannels->clear();
    for (const Channel channel : kEntryOrder) {
        if (!target_.channelInUse(channel)) {
            continue;
        }
        for (const ReadingKind kind : {ReadingKind::NearField, ReadingKind::ListeningSpot}) {
            // The target gives the reading as text ready to show; an empty text means that the
            // channel has none of this kind yet.
            const QString shown = target_.reading(channel, kind);
            auto* item =
                new QListWidgetItem(QStringLiteral("%1 %2: %3")
                                        .arg(codeOf(channel), kindName(kind),
                                             shown.isEmpty() ? QStringLiteral("no reading")
                                                             : QStringLiteral("%1 dB").arg(shown)),
                                    lstChannels);
            // Channel and kind are stored in the item, so openOn and cmdMeasure_Click can tell
            // what a row stands for without parsing its text.
            item->setData(Qt::UserRole, static_cast<int>(channel));
            item->setData(Qt::UserRole + 1, static_cast<int>(kind));
        }
    }
    lstChannels->setCurrentRow(std::clamp(current, 0, lstChannels->count() - 1));
}

void MeasureWindow::openOn(std::optional<Channel> channel, ReadingKind kind) {
    // The channels in use and their readings may have changed since the window was last filled, so
    // the list is rebuilt before the search.
    fillChannels();
    // Without a channel the loop does not run, and a channel that is not in use matches no row; in
    // both cases the row chosen by fillChannels stays.
    for (int row = 0; channel && row < lstChannels->count(); ++row) {
        const QListWidgetItem* item = lstChannels->item(row);
        if (item->data(Qt::UserRole).toInt() == static_cast<int>(*channel) &&
            item->data(Qt::UserRole + 1).toInt() == static_cast<int>(kind)) {
            lstChannels->setCurrentRow(row);
        }
    }
    show();
    raise();
    activateWindow();
}

bool MeasureWindow::isPlaying() const {
    return player_->isPlaying();
}

std::optional<double> MeasureWindow::dbfsAt94() const {
    // The field's text is read afresh on every call and no copy is kept, so a new figure applies
    // to the next level shown, even while a step is running.
    return numberOf(txtDbfsAt94->text());
}

measure::SplRule MeasureWindow::rule(double correctionDb) const {
    // A missing figure counts as 0.0 here and gives no real sound level. levelText checks
    // dbfsAt94() before it asks for the rule and shows dBFS instead.
    return measure::SplRule{.dbfsAt94 = dbfsAt94().value_or(0.0), .correctionDb = correctionDb};
}

double MeasureWindow::noiseLevelDbfs() const {
    return numberOf(txtLevel->text()).value_or(measure::kDefaultNoiseDbfs);
}

measure::MeterSettings MeasureWindow::meterSettings(double sampleRateHz) const {
    // Indexed by cboWeighting, with no selection (-1) taken as the first entry. The settings are
    // read when startReading makes the meter, so changing either list during a step takes effect
    // at the next start. They apply to the background, calibration and speaker steps as well as to
    // the meter.
    static constexpr std::array kWeightings{measure::Weighting::A, measure::Weighting::C,
                                            measure::Weighting::Z};
    return measure::MeterSettings{
        .sampleRateHz = sampleRateHz,
        .weighting =
            kWeightings[static_cast<std::size_t>(std::max(0, cboWeighting->currentIndex()))],
        .timeConstant = cboTimeWeighting->currentIndex() == 0 ? measure::TimeConstant::Fast
                                                              : measure::TimeConstant::Slow};
}

QString MeasureWindow::levelText(double dbfs, double correctionDb) const {
    // Tested first, because the floor stands for no signal and converting it would show a sound
    // level that was not heard.
    if (dbfs <= measure::kSilenceDbfs) {
        return QStringLiteral("silence");
    }
    if (!dbfsAt94()) {
        return QStringLiteral("%1 dBFS").arg(oneDecimal(dbfs));
    }
    // For a microphone that reads -36 dBFS at 94 dB SPL and needs no correction, -56 dBFS lies 20
    // dB lower and so shows as 74 dB SPL.
    return QStringLiteral("%1 dB SPL").arg(oneDecimal(rule(correctionDb).dbSplOfDbfs(dbfs)));
}

void MeasureWindow::loadCalibration() {
    const QString path = txtCalibration->text().trimmed();
    // The old curve goes before the new file is opened, so a file that can't be read leaves no
    // curve at all rather than the previous microphone's correction.
    curve_.reset();
    // Whatever the file turns out to be, its sensitivity line is shown as read.
    const auto shown = qScopeGuard([this] { fillDbfsFromFile(); });
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showStatus(QStringLiteral("The calibration file %1 cannot be opened: %2. Choose the file "
                                  "your microphone's maker gave, or clear the field.")
                       .arg(path, file.errorString()));
        return;
    }
    // One byte more than allowed, so a file that is too long arrives over the limit and can be
    // told from one that just fits, while a huge file is not read whole.
    const QByteArray bytes = file.read(measure::kCalibrationFileBytesAtMost + 1);
    const auto read = measure::readCalibrationFile(std::string_view(bytes.data(), bytes.size()));
    if (const auto* error = std::get_if<measure::CalibrationError>(&read)) {
        // Errors that belong to no single line carry no positive line number, and the message then
        // leaves the place out.
        const QString where =
            error->line > 0 ? QStringLiteral(" (line %1)").arg(error->line) : QString();
        showStatus(QStringLiteral("The calibration file %1 cannot be used%2: %3 Choose the file "
                                  "your microphone's maker gave, or clear the field.")
                       .arg(path, where, QString::fromStdString(error->message)));
        return;
    }
    // This is the only place that sets the curve; the correction in tick and finishStep and the
    // sensitivity in fillDbfsFromFile all come from it.
    curve_ = std::get<measure::CalibrationCurve>(read);
    showStatus(QStringLiteral("Calibration file read: %1 points, %2 dB over the test noise's band.")
                   .arg(curve_->points.size())
                   .arg(oneDecimal(bandCorrectionDb(*curve_, kNoiseLowHz, kNoiseHighHz))));
}

void MeasureWindow::showDbfsSource(const QString& text) {
    lblDbfsSource->setText(text);
    // An empty text hides the row, so the form keeps no blank line.
    calibrationForm_->setRowVisible(lblDbfsSource, !text.isEmpty());
}

void MeasureWindow::fillDbfsFromFile() {
    // Points into curve_, so it holds only while the curve is left alone, as it is throughout this
    // function. It is null both without a file and for a file with no sensitivity line.
    const measure::HeaderSensitivity* header =
        curve_ && curve_->sensitivity ? &*curve_->sensitivity : nullptr;
    // The two kinds lack different figures: a Sens Factor is an offset from the model's nominal
    // level, while a sensitivity in dBV needs the input's full scale. Only the matching field is
    // shown.
    const bool sensFactor = header && header->kind == measure::SensitivityKind::SensFactorDb;
    calibrationForm_->setRowVisible(lblSensitivity, header != nullptr);
    calibrationForm_->setRowVisible(txtNominalDbfsAt94, header && sensFactor);
    calibrationForm_->setRowVisible(txtFullScaleDbv, header && !sensFactor);
    // A figure worked out from a file no longer chosen, or from a figure no
    // longer given, would set the level unseen.
    const auto dropFileFigure = [this] {
        // Only a figure that came from the file is cleared; one that was typed or measured stays
        // when the file goes.
        if (dbfsSource_ == DbfsSource::File) {
            txtDbfsAt94->clear();
            dbfsSource_ = DbfsSource::None;
        }
    };
    if (!header) {
        lblSensitivity->clear();
        dropFileFigure();
        showDbfsSource(QString());
        return;
    }
    const QString factor = figureOf(header->figureDb);
    lblSensitivity->setText(
        sensFactor
            ? QStringLiteral("The file's Sens Factor is %1 dB: this unit against its model's "
                             "nominal sensitivity%2. Type the model's nominal dBFS at 94 dB from "
                             "its data sheet to fill the dBFS at 94 dB.")
                  .arg(factor, header->serialNumber.empty()
                                   ? QString()
                                   : QStringLiteral(" (serial number %1)")
                                         .arg(QString::fromStdString(header->serialNumber)))
            : QStringLiteral("The file gives this unit's sensitivity: %1 dBV at %2 Hz, the volts "
                             "a 94 dB SPL tone gives. Type the level in dBV that reads 0 dBFS on "
                             "your input (its full scale, from the interface's data sheet) to "
                             "fill the dBFS at 94 dB.")
                  .arg(factor, figureOf(header->frequencyHz)));
    // A figure typed or measured by the user outranks the file's. The note says so, because the
    // field and the file's line are on show together and may disagree.
    if (dbfsSource_ == DbfsSource::Typed || dbfsSource_ == DbfsSource::Calibrated) {
        showDbfsSource(
            QStringLiteral("%1; it is used rather than the file's figure. Clear the field to "
                           "take the file's.")
                .arg(dbfsSource_ == DbfsSource::Typed
                         ? QStringLiteral("Typed in")
                         : QStringLiteral("Measured with Calibrate…")));
        return;
    }
    const QLineEdit* figureField = sensFactor ? txtNominalDbfsAt94 : txtFullScaleDbv;
    const QString figureName = sensFactor ? QStringLiteral("nominal dBFS at 94 dB")
                                          : QStringLiteral("input's full scale in dBV");
    const QString typed = figureField->text().trimmed();
    const auto figure = numberOf(typed);
    if (!figure) {
        // The sum can't be made without the second figure, so an earlier result from it must go
        // too. An empty field is a normal state and gets no message; only text that is no number
        // does.
        dropFileFigure();
        showDbfsSource(QString());
        if (!typed.isEmpty()) {
            showStatus(QStringLiteral("The %1 is a number, such as %2: type it again from the "
                                      "data sheet.")
                           .arg(figureName, figureOf(sensFactor ? -36.0 : 4.0)));
        }
        return;
    }
    // Sens Factor: a nominal of -36 and a factor of -1.2 give -36 + (-1.2) = -37.2 dBFS.
    // Sensitivity: -34 dBV on an input with its full scale at 4 dBV gives -34 − (4) = -38 dBFS.
    // The brackets in the shown working keep a negative second figure readable.
    const double dbfs = measure::dbfsAt94Spl(*header, *figure);
    const QString working = sensFactor ? QStringLiteral("%1 + (%2)").arg(figureOf(*figure), factor)
                                       : QStringLiteral("%1 − (%2)").arg(factor, figureOf(*figure));
    // Both ends of the range are still accepted. A slip of sign is often caught here: -34 dBV with
    // a full scale typed as -40 gives +6 dBFS, which would put a 94 dB tone above the input's full
    // scale.
    if (dbfs > 0.0 || dbfs < kLowestDbfsAt94) {
        dropFileFigure();
        showDbfsSource(QString());
        showStatus(QStringLiteral("The file's figure and the %1 give %2 = %3 dBFS at 94 dB, which "
                                  "no microphone reads: check the %1 on the data sheet.")
                       .arg(figureName, working, twoDecimals(dbfs)));
        return;
    }
    // setText does not raise textEdited, so the source is not turned into Typed and can be set to
    // File on the next line. Later calculations read this text back, hence with two decimals.
    txtDbfsAt94->setText(twoDecimals(dbfs));
    dbfsSource_ = DbfsSource::File;
    showDbfsSource(sensFactor ? QStringLiteral("From the file's Sens Factor and the nominal: %1 = "
                                               "%2 dBFS.")
                                    .arg(working, twoDecimals(dbfs))
                              : QStringLiteral("From the file's sensitivity and the input's full "
                                               "scale: %1 = %2 dBFS.")
                                    .arg(working, twoDecimals(dbfs)));
}

// Expects the last step to have been ended by silence(). When it returns false it has shown the
// reason and left step_ as it was, idle, so the caller only has to bring the buttons up to date.
bool MeasureWindow::startReading(Step step) {
    const QAudioDevice input =
        devices_->findInput(QString::fromUtf8(cboInput->currentData().toByteArray()));
    if (input.isNull()) {
        showStatus(devices_->inputNotFoundMessage(cboInput->currentText()));
        return false;
    }
    if (!reader_->start(input)) {
        showStatus(reader_->errorString());
        return false;
    }
    // The sample rate is asked for after the start, when the stream is open. A new meter for each
    // step keeps levels and overloads of the last one out of this one.
    meter_ = std::make_unique<measure::SoundLevelMeter>(meterSettings(reader_->sampleRateHz()));
    step_ = step;
    // Only a speaker measurement has a rise to wait for; the other steps count from their first
    // sample.
    readingStarted_ = step != Step::Measure;
    samplesBeforeReading_ = 0;
    // Used only for the time-out in tick. The length of a reading is counted in samples instead.
    stepClock_.start();
    display_.start();
    return true;
}

void MeasureWindow::cmdBackground_Click() {
    // Ends whatever is running, the meter included, so startReading begins from idle.
    silence();
    if (startReading(Step::Background)) {
        // The five seconds are written into the text here and in the calibrator's message, so they
        // must be changed along with kBackgroundSeconds and kCalibrateSeconds.
        showStatus(
            QStringLiteral("Reading the room's background noise for 5 seconds: keep quiet."));
    }
    updateButtons();
}

void MeasureWindow::cmdCalibrate_Click() {
    silence();
    if (startReading(Step::Calibrate)) {
        showStatus(QStringLiteral("Reading the calibrator for 5 seconds: hold it on the "
                                  "microphone, switched on at 94 dB."));
    }
    updateButtons();
}

// Checks everything it can before any sound is made, and opens the input before the output, so a
// missing microphone or figure is reported without a burst of noise.
void MeasureWindow::cmdMeasure_Click() {
    silence();
    // A new attempt drops the last unaccepted reading, so Accept can't write a figure from an
    // earlier run as if it were this one's.
    pending_.reset();
    const QListWidgetItem* item = lstChannels->currentItem();
    if (!item) {
        showStatus(QStringLiteral("No channel is in use: set the speaker count in the main window "
                                  "first."));
        return;
    }
    const auto level = numberOf(txtLevel->text());
    // The default level is also the highest allowed, which limits how loud a typed figure can make
    // the speaker. Text that is no number is refused here instead of falling back to the default.
    if (!level || *level > measure::kDefaultNoiseDbfs) {
        showStatus(QStringLiteral("The noise level is a number of dBFS no higher than %1: type "
                                  "%1 or lower.")
                       .arg(oneDecimal(measure::kDefaultNoiseDbfs)));
        return;
    }
    // A file that names no usable curve would leave its correction out unseen.
    if (!txtCalibration->text().trimmed().isEmpty() && !curve_) {
        // Tries the file once more, as it may have become readable since. On failure
        // loadCalibration has already shown why, so nothing is added.
        loadCalibration();
        if (!curve_) {
            return;
        }
    }
    if (!dbfsAt94()) {
        // The conditional makes a temporary optional, which the const reference keeps alive to the
        // end of this block.
        const auto& header = curve_ ? curve_->sensitivity : std::nullopt;
        if (!header) {
            showStatus(QStringLiteral("Type the microphone's dBFS at 94 dB, or measure it with "
                                      "Calibrate…, before measuring a speaker."));
        } else {
            showStatus(
                QStringLiteral("Type the %1, which the file's sensitivity line lacks, or the "
                               "microphone's dBFS at 94 dB, or measure it with Calibrate…, "
                               "before measuring a speaker.")
                    .arg(header->kind == measure::SensitivityKind::SensFactorDb
                             ? QStringLiteral("model's nominal dBFS at 94 dB from its data "
                                              "sheet")
                             : QStringLiteral("input's full scale in dBV")));
        }
        return;
    }
    // Channel and kind are copied now, because the user can move to another row while the noise
    // plays. finishStep must name the speaker that was heard, not the one selected by then.
    measuredChannel_ = static_cast<Channel>(item->data(Qt::UserRole).toInt());
    measuredKind_ = static_cast<ReadingKind>(item->data(Qt::UserRole + 1).toInt());
    const auto position = layout_.positionOf(channelCode(measuredChannel_));
    // A channel set to "(none)" has no output to play on, and the layout supplies the reason to
    // show.
    if (!position) {
        showStatus(QString::fromStdString(layout_.unplayableReason(channelCode(measuredChannel_))));
        return;
    }
    const QAudioDevice output =
        devices_->findOutput(QString::fromUtf8(cboOutput->currentData().toByteArray()));
    if (output.isNull()) {
        showStatus(devices_->outputNotFoundMessage(cboOutput->currentText()));
        return;
    }
    if (!reminded_) {
        // Ok only: the user turns the volume down, then the noise starts low.
        layer_.messageBox(*this, kReminder, kTitle, MessageBoxButtons::Ok, MessageBoxIcon::Warning);
        // Kept for the life of the window, so the reminder comes before the first noise and not
        // before each speaker.
        reminded_ = true;
    }
    // Noise and ramp must both run at the player's rate: with another one the noise's band would
    // shift and the rise would take a different time.
    const double rate = player_->sampleRateHz();
    measure::PinkNoise noise({.sampleRateHz = rate,
                              .levelDbfs = *level,
                              .band = measure::NoiseBand::SpeakerCalibration,
                              .seed = 1});
    measure::LevelRamp ramp(rate, kRampSeconds);
    // Holds its own copies of the generator and the ramp, as the locals end with this function
    // while the sound goes on. It is mutable because both move on from block to block. The ramp
    // scales the block in place, so it has to come after the noise is written.
    player_->setSource([noise, ramp](std::span<float> block) mutable {
        noise.generate(block);
        ramp.apply(block);
    });
    if (!startReading(Step::Measure)) {
        updateButtons();
        return;
    }
    if (!player_->start(output, layout_, *position)) {
        // Taken before silence(), which stops the player and could leave it with no error text to
        // show.
        const QString why = player_->errorString();
        silence();
        showStatus(why);
        updateButtons();
        return;
    }
    lblReading->setText(QStringLiteral("Reading: measuring %1 %2…")
                            .arg(codeOf(measuredChannel_), kindName(measuredKind_)));
    // The times stand in the text as words, so a change of kRampSeconds, kSettleSeconds or
    // kReadSeconds needs a change here as well.
    showStatus(QStringLiteral("Playing the test noise on %1 (%2); it rises for a second, "
                              "settles for a second and is read for three.")
                   .arg(codeOf(measuredChannel_),
                        QString::fromLatin1(audio::positionName(*position).data())));
    updateButtons();
}

void MeasureWindow::cmdAccept_Click() {
    if (!pending_) {
        return;
    }
    // Writes to the channel and kind stored with the reading, whatever row is selected by now. The
    // target gets the figure unrounded; only the status text shows it to one decimal.
    target_.writeReading(pending_->channel, pending_->kind, pending_->dbSpl);
    showStatus(
        QStringLiteral("%1 dB written as the %2 %3 reading.")
            .arg(oneDecimal(pending_->dbSpl), codeOf(pending_->channel), kindName(pending_->kind)));
    // Dropped once written, so a second Accept does nothing. The list is then refilled to show the
    // target's new text for the row.
    pending_.reset();
    fillChannels();
    updateButtons();
}

void MeasureWindow::cmdStop_Click() {
    // Read before silence(), which sets the step to idle; otherwise the message would never be
    // shown.
    const bool wasRunning = step_ != Step::Idle;
    silence();
    if (wasRunning) {
        showStatus(QStringLiteral("Stopped; nothing was written."));
    }
    updateButtons();
}

void MeasureWindow::cmdMeter_Click() {
    // One button both starts and stops. Stopping needs no more than silence(), while starting
    // first ends any other step.
    if (step_ == Step::Meter) {
        silence();
    } else {
        silence();
        if (startReading(Step::Meter)) {
            showStatus(QString());
        }
    }
    updateButtons();
}

void MeasureWindow::cmdResetMeter_Click() {
    if (meter_) {
        meter_->reset();
    }
    // Redraws at once instead of waiting for the timer, which does not run when idle.
    tick();
}

void MeasureWindow::silence() {
    // The noise first: it is what the user hears.
    player_->stop();
    reader_->stop();
    display_.stop();
    step_ = Step::Idle;
}

void MeasureWindow::abandon(const QString& message) {
    silence();
    // Also drops a reading that was waiting for Accept, so that it agrees with the "none" shown
    // below.
    pending_.reset();
    lblReading->setText(QStringLiteral("Reading: none"));
    showStatus(message);
    updateButtons();
}

void MeasureWindow::tick() {
    if (!meter_) {
        return;
    }
    const double rate = meter_->settings().sampleRateHz;
    // The free meter may hear any sound, so its correction covers the audible band; the other
    // steps take the correction over the noise's own band. Without a curve nothing is corrected.
    const double correction =
        curve_ ? (step_ == Step::Meter ? bandCorrectionDb(*curve_, kAudibleLowHz, kAudibleHighHz)
                                       : bandCorrectionDb(*curve_, kNoiseLowHz, kNoiseHighHz))
               : 0.0;
    const measure::MeterLevels levels = meter_->levelsDbfs();
    // Rounded to whole dB and held within the bar's range: -23.6 shows as -24, and anything under
    // -100 as an empty bar.
    barLevel->setValue(std::clamp(static_cast<int>(std::lround(levels.timeWeighted)), -100, 0));
    const QString texts =
        QStringLiteral("Level %1   Peak %2   Leq %3   Maximum %4")
            .arg(levelText(levels.timeWeighted, correction),
                 meter_->peakDbfs() <= measure::kSilenceDbfs
                     ? QStringLiteral("silence")
                     : QStringLiteral("%1 dBFS").arg(oneDecimal(meter_->peakDbfs())),
                 levelText(levels.leq, correction), levelText(levels.maximum, correction));
    if (step_ == Step::Meter) {
        lblMeter->setText(texts);
    } else {
        lblLevels->setText(texts);
    }
    QStringList warnings;
    if (meter_->overloaded()) {
        warnings << QStringLiteral("Overload: the input clipped; turn the microphone's input gain "
                                   "down, or the noise level, and measure again.");
    }
    // Both levels are in dBFS from the same input, so no calibration is needed to compare them.
    // With a margin of 10 dB and a background of -70, a Leq of -62 is warned about. At exactly 10
    // dB above the room, its noise adds about 0.4 dB to the reading. The 10 is written into the
    // texts and must follow kBackgroundMarginDb.
    if (step_ == Step::Measure && readingStarted_ && backgroundDbfs_ &&
        levels.leq < *backgroundDbfs_ + kBackgroundMarginDb) {
        warnings << QStringLiteral("Too close to background: the noise is less than 10 dB above "
                                   "the room's background, so the reading is too high; raise the "
                                   "noise level or quieten the room.");
    }
    // Set on every tick, so a warning goes away once its cause has passed.
    lblWarning->setText(warnings.join(QLatin1Char('\n')));

    double seconds = 0;
    switch (step_) {
    case Step::Background:
        seconds = kBackgroundSeconds;
        break;
    case Step::Calibrate:
        seconds = kCalibrateSeconds;
        break;
    case Step::Measure:
        // Zero means that the reading has not begun: the step can't finish yet and can only run
        // into the time-out.
        seconds = readingStarted_ ? kReadSeconds : 0;
        break;
    case Step::Idle:
    case Step::Meter:
        // The meter has no set length and runs until it is stopped. Idle gets here when Reset is
        // pressed with nothing running.
        return;
    }
    // Counted in samples, so gaps or bursts in delivery do not shorten the reading: three seconds
    // at 48000 Hz need 144000 samples. As this is looked at only on a tick, a reading may run
    // slightly longer.
    if (seconds > 0 && meter_->sampleCount() >= static_cast<std::int64_t>(seconds * rate)) {
        // One limit serves the three timed steps. With one second each for rise and settling and
        // five for the longest reading, it is 7000 + 4000 = 11000 ms from the start of the step.
        finishStep();
    } else if (stepClock_.elapsed() >
               qint64((kRampSeconds + kSettleSeconds + std::max(seconds, kBackgroundSeconds)) *
                      1000) +
                   kInputGraceMilliseconds) {
        // The input heard its time out, so it is the output that is silent.
        if (step_ == Step::Measure && !readingStarted_ &&
            samplesBeforeReading_ >= settledSamples(rate)) {
            abandon(QStringLiteral("The output %1 does not play the noise: check that no other "
                                   "program holds it and that it is not suspended, then try "
                                   "again.")
                        .arg(cboOutput->currentText()));
        } else {
            abandon(QStringLiteral("The input %1 sends no sound: check that the microphone is "
                                   "plugged in and chosen as the input, then try again.")
                        .arg(cboInput->currentText()));
        }
    }
}

void MeasureWindow::finishStep() {
    // Step, Leq and overload are taken first, because silence() sets step_ to idle and the switch
    // below needs to know what has ended.
    const Step finished = step_;
    const double leq = meter_->leqDbfs();
    const bool overloaded = meter_->overloaded();
    silence();
    switch (finished) {
    case Step::Background:
        // Kept in dBFS, the form in which later readings are compared with it. Only the label
        // turns it into SPL, and without a curve's correction.
        backgroundDbfs_ = leq;
        lblBackground->setText(QStringLiteral("Background: %1").arg(levelText(leq, 0.0)));
        showStatus(QString());
        break;
    case Step::Calibrate:
        // A clipped tone reads lower than it really is, and the wrong figure would shift every
        // later SPL. The field keeps its former value here, as it does after silence below.
        if (overloaded) {
            showStatus(QStringLiteral("The calibrator overloaded the input: turn the "
                                      "microphone's input gain down and calibrate again."));
            break;
        }
        if (leq <= measure::kSilenceDbfs) {
            showStatus(QStringLiteral("The input heard nothing: switch the calibrator on, "
                                      "check the input and calibrate again."));
            break;
        }
        txtDbfsAt94->setText(oneDecimal(leq));
        // Must be set before fillDbfsFromFile, which would otherwise take the source to be the
        // file or none and could overwrite the measured figure.
        dbfsSource_ = DbfsSource::Calibrated;
        fillDbfsFromFile();
        showStatus(QStringLiteral("Calibrated: the microphone reads %1 dBFS at 94 dB SPL.")
                       .arg(oneDecimal(leq)));
        break;
    case Step::Measure: {
        const double correction =
            curve_ ? bandCorrectionDb(*curve_, kNoiseLowHz, kNoiseHighHz) : 0.0;
        const double dbSpl = rule(correction).dbSplOfDbfs(leq);
        if (leq <= measure::kSilenceDbfs) {
            abandon(QStringLiteral("The input heard none of the test noise: check that the "
                                   "microphone is the chosen input and the speaker is on."));
            // Returns at once, as abandon has already cleared the reading and updated the buttons.
            return;
        }
        // Held back until the user accepts it. Overload and closeness to the background only add a
        // note to the text below; the reading can still be written.
        pending_ = Pending{measuredChannel_, measuredKind_, dbSpl};
        QString text =
            QStringLiteral("Reading: %1 %2 %3 dB SPL; Accept writes it.")
                .arg(codeOf(measuredChannel_), kindName(measuredKind_), oneDecimal(dbSpl));
        if (overloaded) {
            text += QStringLiteral(" Overload during the reading: it is not to be trusted.");
        }
        if (backgroundDbfs_ && leq < *backgroundDbfs_ + kBackgroundMarginDb) {
            text += QStringLiteral(" Too close to background: less than 10 dB above the room.");
        }
        lblReading->setText(text);
        showStatus(QString());
        break;
    }
    // tick does not call finishStep in these two states; they are listed so that the switch covers
    // every step.
    case Step::Idle:
    case Step::Meter:
        break;
    }
    updateButtons();
}

void MeasureWindow::showStatus(const QString& message) {
    lblMeasureStatus->setText(message);
}

// Derives every button from step_, pending_ and the list's current row, so it has to be called
// after a change to one of them.
void MeasureWindow::updateButtons() {
    const bool idle = step_ == Step::Idle;
    cmdMeasure->setEnabled(idle && lstChannels->currentItem() != nullptr);
    cmdBackground->setEnabled(idle);
    cmdCalibrate->setEnabled(idle);
    cmdStop->setEnabled(!idle);
    cmdAccept->setEnabled(idle && pending_.has_value());
    // Stays enabled while the meter runs, since the same button stops it. Its access key is T
    // under both captions.
    cmdMeter->setEnabled(idle || step_ == Step::Meter);
    cmdMeter->setText(step_ == Step::Meter ? QStringLiteral("S&top Meter")
                                           : QStringLiteral("Star&t"));
}

void MeasureWindow::closeEvent(QCloseEvent* event) {
    // Stops the sound before the window goes. Closing a visible window also hides it, and
    // hideEvent then updates the buttons for the next time it is shown.
    silence();
    QWidget::closeEvent(event);
}

void MeasureWindow::hideEvent(QHideEvent* event) {
    // No sound with no window to stop it from.
    silence();
    updateButtons();
    QWidget::hideEvent(event);
}

} // namespace zelmora
