// The main window: every input of the peak SPL calculation, its commands and
// the result area. It owns the engine state (the channel records and the
// PowerTable) and, from the first speaker-count change on, the advanced
// window.
//
// Flow: the constructor builds the controls from twips tables and runs the
// start-up sequence, whose selector choices raise the same change handling
// a user's would. "&Calculate Peak SPL" gathers the field texts into a
// PeakSplInput, runs the engine, fills List1 and selects lines 21 and 11;
// each selection rebuilds txtResult from the engine state. "&Exit" and the
// close control go through the help seam and EndProgram. The advanced
// window reaches this one only through MainWindowLink.
#pragma once

#include "EngineState.h"
#include "EntryField.h"
#include "HelpSeam.h"
#include "LinkLine.h"
#include "MainWindowLink.h"
#include "ProgramWindows.h"
#include "WindowingLayer.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace zelmora {

class frmadvanced;

class frmdB : public QWidget, private MainWindowLink {
    Q_OBJECT
public:
    frmdB(WindowingLayer& layer, ProgramWindows& programWindows, HelpSeam& help,
          LinkLine* linkLine = nullptr);
    ~frmdB() override;

    // Setup, distance, signal, amplifier, sensitivity and receiver level.
    static constexpr int kFrameCount = 6;

    // The advanced window; created hidden when first referred to.
    frmadvanced& advanced();
    bool hasAdvanced() const { return advanced_ != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // MainWindowLink, for the advanced window.
    DistanceUnit distanceUnit() const override;
    void setDistanceUnit(DistanceUnit unit) override;
    QString listeningDistance(Channel channel) const override;
    void setListeningDistance(Channel channel, const QString& text) override;
    void setLossEntryEnabled(bool enabled) override;
    void setInputEnabled(bool enabled) override;
    QPoint outerTopLeft() const override;
    QWindow* nativeWindow() const override;

    void createControls();
    void placeControls();
    void connectHandlers();
    void startUp();

    void Combo1_Click();
    void Combo2_Click();
    void cmdCalc_Click();
    void List1_Click(int line);
    void cmdExit_Click();
    PeakSplInput gatherInput() const;

    // The field of one family and channel (ampLF … recCR).
    EntryField& field(Family family, Channel channel) const;
    // The eight fields of a family in entry order, as allowMulti takes them.
    std::array<QLineEdit*, kChannelCount> entryOrderFields(Family family) const;
    int speakerCount() const;

    // Controls, by their system names.
    QComboBox* Combo1 = nullptr; // distance unit
    QComboBox* Combo2 = nullptr; // number of speakers
    EntryField* txtloss = nullptr;
    QPushButton* cmdAdvanced = nullptr;
    QPushButton* cmdCalc = nullptr;
    std::array<QLabel*, kChannelCount> Label6{}; // distance unit labels, report order
    QPlainTextEdit* txtStart = nullptr;
    QListWidget* List1 = nullptr;
    QPlainTextEdit* txtResult = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* Label9 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;

    WindowingLayer& layer_;
    ProgramWindows& programWindows_;
    HelpSeam& help_;
    NoLinkLine noLinkLine_;
    bool ignoreNextRelease_ = false;
    LinkLine& linkLine_;
    EngineState state_;
    std::unique_ptr<frmadvanced> advanced_;
    bool centred_ = false;

    std::array<QGroupBox*, kFrameCount> frames_{};
    std::array<std::array<EntryField*, kChannelCount>, kFamilyCount> fields_{}; // report order
    std::array<std::array<QLabel*, kChannelCount>, kFamilyCount> channelLabels_{};
    std::array<std::array<QLabel*, kChannelCount>, kFamilyCount> unitLabels_{};
    QLabel* speakersLabel_ = nullptr;
    QLabel* lossLabel_ = nullptr;
    QLabel* lossUnitLabel_ = nullptr;
    QLabel* unitsLabel_ = nullptr;
    QLabel* signalNote_ = nullptr;
};

} // namespace zelmora
