// The advanced window: per channel a near-field SPL reading at a chosen
// short distance, a reading at the listening spot and the listening
// distance. Created hidden with the main window's first speaker-count
// change; shown and hidden, never recreated, until the program ends.
//
// Flow: open() copies the main window's unit and distances in and disables
// the main window; the three unit selectors (Combo1, unitcmb(0), unitcmb(1))
// follow each other through their change handling; "&Apply" checks the
// rows, asks about implausible ones and copies the listening distances
// back. Every way out enables the main window again and gives the keyboard
// back to the control that opened this window. All of that reaches the main
// window through MainWindowLink. The check box, the unit and the rows write
// their edits into the session's document, which the calculation reads
// whether the window is shown or not.
#pragma once

#include "app/controls/EntryField.h"
#include "app/services/WindowServices.h"
#include "app/session/CalculationSession.h"
#include "app/windows/advanced/MainWindowLink.h"
#include "app/windows/measure/MeasureTarget.h"
#include "app/windows/measure/MeasureWindowLibrary.h"
#include "setup/SetupDocument.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zelmora {

class MeasureLevels;

class frmadvanced : public QWidget, public MeasureTarget {
    Q_OBJECT
public:
    // `services` are the main window's.
    frmadvanced(MainWindowLink& main, CalculationSession& session, const WindowServices& services);
    ~frmadvanced() override;

    // "&Advanced Properties" in the main window; `opener` has the focus
    // again when this window is put away.
    void open(QWidget& opener);

    // The main window's speaker-count change: allowMulti over the near-field
    // SPL fields, then over the listening-spot SPL fields.
    void followSpeakerCount(int speakerCount);

    // Sets the check box, the unit and the rows as a user would, with their
    // change handling; the window stays as shown or hidden as it was.
    void readSetup(const setup::SetupDocument& doc);

    // The Measure Levels window on `channel`'s `kind` reading (the first
    // channel in use when none is given); created when first opened, its
    // accepted readings land in this window's SPL fields. Without its
    // library a box says why, and nothing else happens.
    void openMeasure(std::optional<Channel> channel, ReadingKind kind);
    MeasureLevels* measureWindow() const { return measure_.get(); }
    // Where the window's library is looked for; the program's own folders
    // unless a test says otherwise before the window first opens.
    void takeMeasureWindowFrom(MeasureWindowLibrary library) {
        measureLibrary_ = std::move(library);
    }

    bool channelInUse(Channel channel) const override;
    QString reading(Channel channel, ReadingKind kind) const override;
    void writeReading(Channel channel, ReadingKind kind, double dbSpl) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void placeControls();
    void connectHandlers();
    // The controls' edits into the session's document.
    void connectDocument();
    void startUp();
    // F1 is this window's "&Help".
    void connectHelpKey();

    void chkAdvanced_Click();
    void unitcmb_Click(int source);
    void cmdCancel_Click();
    void CmdOkay_Click();
    // Every way out: enables the main window, hides this one and hands the
    // keyboard back to the control that opened it.
    void putAway();
    void refillNearLists();
    // Focus for a row the user must look at again; the check box when the
    // frames are off and the row's field cannot take it.
    void focusRow(int row);
    // Row i is in use while its near-field SPL field is enabled for the
    // speaker count, whatever the frame's own state.
    bool rowInUse(int row) const;
    // The field's own menu, and "Measure…" for its reading.
    void showReadingMenu(EntryField& entry, Channel channel, ReadingKind kind,
                         const QPoint& position);
    // The unit both unit selectors show; the near-field one picks the list.
    DistanceUnit unit() const;
    double nearDistance(int row) const;
    // A row's reading as the user's field shows it, read as a number.
    std::optional<double> reading(const std::string& documentText) const;

    // Controls, by their system names; arrays are indexed by row (entry order).
    QCheckBox* chkAdvanced = nullptr;
    QGroupBox* Frame5 = nullptr; // near field
    QGroupBox* Frame1 = nullptr; // listening spot
    std::array<QComboBox*, 2> unitcmb{};
    std::array<EntryField*, kChannelCount> txtN{};
    std::array<EntryField*, kChannelCount> txtL{};
    std::array<EntryField*, kChannelCount> txtList{};
    std::array<QComboBox*, kChannelCount> Nearcmb{};
    std::array<QLabel*, kChannelCount> Label3{};
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* CmdOkay = nullptr;

    MainWindowLink& main_;
    CalculationSession& session_;
    WindowingLayer& layer_;
    ProgramWindows& programWindows_;
    HelpSeam& help_;
    QPointer<QWidget> opener_;
    QStringList nearListFeet_;
    QStringList nearListMetric_;

    std::array<QLabel*, kChannelCount> nearChannelLabels_{};
    std::array<QLabel*, kChannelCount> nearUnitLabels_{};
    std::array<QLabel*, kChannelCount> spotChannelLabels_{};
    std::array<QLabel*, kChannelCount> spotUnitLabels_{};
    std::array<QLabel*, 2> unitsLabels_{};
    MeasureWindowLibrary measureLibrary_ = MeasureWindowLibrary::ofThisProgram();
    std::unique_ptr<MeasureLevels> measure_;
};

} // namespace zelmora
