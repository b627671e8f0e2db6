/*
 * Builds and runs the window where each channel's SPL readings and distances are entered.
 * Construction creates and places the controls, connects them and then fills the selectors, since
 * later steps use what earlier ones made. Edits to the check box, units, near distances and SPL
 * fields go into the session's document through Qt change signals, so changes made by code take
 * the same path as typed ones. Listening distances stay in their fields until Apply passes them to
 * the main window. Apply checks the readings held in the document, and both Apply and Cancel end
 * in putAway.
 */
#include "app/windows/advanced/frmadvanced.h"

#include "app/controls/DialogKeys.h"
#include "app/controls/EngineTexts.h"
#include "app/controls/LabelPairing.h"
#include "app/controls/LayoutTwips.h"
#include "app/controls/Selector.h"
#include "app/controls/SelectorAccessible.h"
#include "app/controls/UnitSelector.h"
#include "app/controls/WheelNeedsFocus.h"
#include "app/controls/allowMulti.h"
#include "app/windows/advanced/AdvancedWindowToolTips.h"
#include "app/windows/advanced/NearFieldLists.h"
#include "app/windows/measure/MeasureLevels.h"
#include "desktop/FramePlacement.h"
#include "engine/NearFieldDistances.h"
#include "engine/NumberText.h"
#include "setup/SetupNumbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace zelmora {

namespace {

// Sizes are in layout units that the windowing layer converts. The right-hand frame ends at 3240 +
// 3015 = 6255, which leaves a 135 margin within 6390; the buttons end at 4440 + 375 = 4815, 120
// above the bottom.
constexpr int kClientWidth = 6390;
constexpr int kClientHeight = 4935;
constexpr int kSelectorWidth = 1215;
constexpr int kFirstRowY = 840;
constexpr int kChannelLabelX = 120;
constexpr int kFieldX = 480;
constexpr int kDbLabelX = 1200;
constexpr int kThirdColumnX = 1680;
constexpr int kLabel3X = 2400;
// Where the window opens, from the main window's outer top-left corner.
constexpr int kOpenOffsetX = 2200;
constexpr int kOpenOffsetY = 1500;

// Indexes into unitcmb and unitsLabels_. The values must match the order of unitFrames in
// createControls: 0 lies in Frame1, 1 in Frame5.
enum UnitSelector { SpotUnit = 0, NearUnit = 1 };

QString faultyRowWarning(Channel channel) {
    return QStringLiteral("The above data for the ") + codeText(channel) +
           QStringLiteral(" speaker is faulty. This could be caused by walls\r\n"
                          "or objects being too close to the speaker. It is suggested that you "
                          "remeasure\r\n"
                          "the near field SPL at a farther distance.\r\n\r\n"
                          "Do you wish to use the above data anyway?");
}

} // namespace

// The main window link, the session and the services are kept as references, so they must outlive
// this window. connectHandlers runs before connectDocument, and Qt calls slots in the order they
// were connected: on a change of the check box or the near unit, the window's own handling runs
// first and the document is written after it.
frmadvanced::frmadvanced(MainWindowLink& main, CalculationSession& session,
                         const WindowServices& services)
    : main_(main), session_(session), layer_(services.layer),
      programWindows_(services.programWindows), help_(services.help) {
    setObjectName(QStringLiteral("frmadvanced"));
    setAccessibleName(QStringLiteral("Advanced Properties"));
    setWindowTitle(QStringLiteral("Advanced Properties - Distance & SPL"));
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close
    // control named here remain.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    layer_.adoptWindow(*this, kClientWidth, kClientHeight);
    programWindows_.registerWindow(*this);

    createControls();
    placeControls();
    connectHandlers();
    connectDocument();
    connectHelpKey();
    WheelNeedsFocus::guardSelectors(*this);
    AdvancedWindowToolTips::apply(*this);
    // Comes after the connections, so changes made while filling the selectors go through the same
    // handlers as later ones.
    startUp();
}

frmadvanced::~frmadvanced() {
    // Its readings come here: it goes first, silencing whatever it plays.
    measure_.reset();
    programWindows_.unregisterWindow(*this);
}

void frmadvanced::createControls() {
    SelectorAccessible::install();
    const QFont normal = layer_.controlFont();
    chkAdvanced = makeControl<QCheckBox>(
        this, QStringLiteral("chkAdvanced"),
        QStringLiteral("Enable advanced loss per distance calculations"), normal,
        QStringLiteral("Enable advanced loss per distance calculations"));
    Frame5 = makeControl<QGroupBox>(this, QStringLiteral("Frame5"),
                                    QStringLiteral("Near Field SPL level"), layer_.boldFont(),
                                    QStringLiteral("Near Field SPL level"));
    Frame1 = makeControl<QGroupBox>(this, QStringLiteral("Frame1"),
                                    QStringLiteral("Listening Spot SPL level"), layer_.boldFont(),
                                    QStringLiteral("Listening Spot SPL level"));

    // The order follows the UnitSelector enum, not the order in which the frames stand on screen.
    const std::array<QGroupBox*, 2> unitFrames{Frame1, Frame5};
    for (int u = 0; u < 2; ++u) {
        unitsLabels_[u] =
            makeControl<QLabel>(unitFrames[u], QStringLiteral("lblUnits%1").arg(u),
                                QStringLiteral("Units"), normal, QStringLiteral("Units:"));
        unitcmb[u] = makeControl<Selector>(unitFrames[u], QStringLiteral("unitcmb(%1)").arg(u),
                                           QStringLiteral("Units"), normal);
        nameAfterLabel(*unitsLabels_[u], *unitcmb[u]);
    }

    // Both frames lay their rows out alike: a channel label, the SPL field
    // and its "dB" label, then the frame's own controls of the row. Created
    // frame by frame and row by row, which is also the order the Tab key
    // walks them.
    struct SplColumn {
        QGroupBox* frame;
        QString labelName; // lblNear(i), and lblNearDb(i) for the "dB" label
        QString fieldName;
        QString spokenName;
        // The arrays are held by reference, so the loop below fills the window's own members. The
        // addRest functions also capture locals by reference and must not outlive this method.
        std::array<QLabel*, kChannelCount>& channelLabels;
        std::array<EntryField*, kChannelCount>& fields;
        std::array<QLabel*, kChannelCount>& dbLabels;
        std::function<void(int row, const QString& index, const QString& channel)> addRest;
    };
    const SplColumn columns[] = {
        {Frame5, QStringLiteral("lblNear"), QStringLiteral("txtN"),
         QStringLiteral("Near field SPL "), nearChannelLabels_, txtN, nearUnitLabels_,
         [&](int row, const QString& index, const QString& channel) {
             Nearcmb[row] =
                 makeControl<Selector>(Frame5, QStringLiteral("Nearcmb") + index,
                                       QStringLiteral("Near field distance ") + channel, normal);
         }},
        {Frame1, QStringLiteral("lblSpot"), QStringLiteral("txtL"),
         QStringLiteral("Listening spot SPL "), spotChannelLabels_, txtL, spotUnitLabels_,
         [&](int row, const QString& index, const QString& channel) {
             txtList[row] = makeControl<EntryField>(Frame1, QStringLiteral("txtList") + index,
                                                    QStringLiteral("Listening distance ") + channel,
                                                    normal, kDefaultEntry);
             Label3[row] = makeControl<QLabel>(Frame1, QStringLiteral("Label3") + index,
                                               QStringLiteral("Listening distance unit ") + channel,
                                               normal, unitCaption(DistanceUnit::Feet));
             // The listening distance shows in the listening frame's unit,
             // which the near-field one always follows.
             pairUnitLabel(*Label3[row], *txtList[row]);
             // Needs unitcmb[SpotUnit], which the loop over unitFrames has already created.
             followUnitSelector(*unitcmb[SpotUnit], *Label3[row], *txtList[row]);
         }},
    };
    for (const SplColumn& column : columns) {
        for (int i = 0; i < kChannelCount; ++i) {
            const QString channel = codeText(kEntryOrder[i]);
            // The row number becomes part of the object name: row 0 of the near frame gets
            // "lblNear(0)", "txtN(0)", "lblNearDb(0)" and "Nearcmb(0)".
            const QString index = QStringLiteral("(%1)").arg(i);
            const QString caption = channel + QLatin1Char(':');
            column.channelLabels[i] = makeControl<QLabel>(column.frame, column.labelName + index,
                                                          caption, normal, caption);
            column.fields[i] =
                makeControl<EntryField>(column.frame, column.fieldName + index,
                                        column.spokenName + channel, normal, kDefaultEntry);
            column.channelLabels[i]->setBuddy(column.fields[i]);
            column.dbLabels[i] =
                makeControl<QLabel>(column.frame, column.labelName + QStringLiteral("Db") + index,
                                    QStringLiteral("dB"), normal, QStringLiteral("dB"));
            pairUnitLabel(*column.dbLabels[i], *column.fields[i]);
            column.addRest(i, index, channel);
        }
    }

    cmdHelp = makeControl<QPushButton>(this, QStringLiteral("cmdHelp"), QStringLiteral("Help"),
                                       normal, QStringLiteral("&Help"));
    cmdCancel =
        makeControl<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"),
                                 normal, QStringLiteral("C&ancel"));
    CmdOkay = makeControl<QPushButton>(this, QStringLiteral("CmdOkay"), QStringLiteral("Apply"),
                                       normal, QStringLiteral("&Apply"));

    // The Tab key walks the frames as they stand, left to right: each
    // frame's unit selector, then its rows; the buttons follow as created.
    QWidget* previous = chkAdvanced;
    // Each call puts one control right behind the previous one, so the calls have to be made in
    // the order the Tab key should follow.
    const auto next = [&previous](QWidget* control) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    };
    next(unitcmb[NearUnit]);
    for (int i = 0; i < kChannelCount; ++i) {
        next(txtN[i]);
        next(Nearcmb[i]);
    }
    next(unitcmb[SpotUnit]);
    for (int i = 0; i < kChannelCount; ++i) {
        next(txtL[i]);
        next(txtList[i]);
    }
    next(cmdHelp);
}

// Controls inside a frame are placed relative to that frame, which is why both frames can share
// the same column and row constants. The third column ends at 1680 + 1215 = 2895 for selectors and
// at 2400 + 495 = 2895 for the unit labels, inside the frame width of 3015.
void frmadvanced::placeControls() {
    layer_.place(*chkAdvanced, {120, 0, 6135, 495});
    layer_.place(*Frame5, {120, 480, 3015, 3855});
    layer_.place(*Frame1, {3240, 480, 3015, 3855});
    for (int u = 0; u < 2; ++u) {
        layer_.place(*unitsLabels_[u], {960, 360, 720, kSelectorHeight});
        layer_.place(*unitcmb[u], {1680, 360, kSelectorWidth, kSelectorHeight});
    }
    for (int i = 0; i < kChannelCount; ++i) {
        const int y = kFirstRowY + kRowStep * i;
        for (QLabel* label : {nearChannelLabels_[i], spotChannelLabels_[i]}) {
            layer_.place(*label, {kChannelLabelX, y, 360, kFieldHeight});
        }
        for (QLabel* label : {nearUnitLabels_[i], spotUnitLabels_[i]}) {
            layer_.place(*label, {kDbLabelX, y, 480, kFieldHeight});
        }
        layer_.place(*txtN[i], {kFieldX, y, kFieldWidth, kFieldHeight});
        layer_.place(*txtL[i], {kFieldX, y, kFieldWidth, kFieldHeight});
        layer_.place(*Nearcmb[i], {kThirdColumnX, y, kSelectorWidth, kSelectorHeight});
        layer_.place(*txtList[i], {kThirdColumnX, y, kFieldWidth, kFieldHeight});
        layer_.place(*Label3[i], {kLabel3X, y + 15, 495, 255});
    }
    layer_.place(*cmdHelp, {120, 4440, 1215, 375});
    layer_.place(*cmdCancel, {3720, 4440, 1215, 375});
    layer_.place(*CmdOkay, {5040, 4440, 1215, 375});
}

void frmadvanced::connectHandlers() {
    for (int i = 0; i < kChannelCount; ++i) {
        const Channel channel = kEntryOrder[i];
        for (const auto& pair : {std::pair(txtN[i], ReadingKind::NearField),
                                 std::pair(txtL[i], ReadingKind::ListeningSpot)}) {
            EntryField* field = pair.first;
            const ReadingKind kind = pair.second;
            // With this policy Qt emits customContextMenuRequested instead of opening the line
            // edit's own menu; showReadingMenu then builds that menu itself and extends it.
            field->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(field, &QWidget::customContextMenuRequested, this,
                    [this, field, channel, kind](const QPoint& position) {
                        showReadingMenu(*field, channel, kind, position);
                    });
        }
    }
    // toggled also fires when code changes the box, so readSetup gets the same handling as a
    // user's click.
    connect(chkAdvanced, &QCheckBox::toggled, this, [this] { chkAdvanced_Click(); });
    for (int u = 0; u < 2; ++u) {
        connect(unitcmb[u], &QComboBox::currentIndexChanged, this, [this, u] { unitcmb_Click(u); });
    }
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { help_.showHelpTopic(kAdvancedWindowHelpTopic); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(CmdOkay, &QPushButton::clicked, this, [this] { CmdOkay_Click(); });
    // Enter and Escape go through the buttons' click(), which does nothing while a button is
    // disabled.
    DialogKeys::install(
        *this, {.enter = [this] { CmdOkay->click(); }, .escape = [this] { cmdCancel->click(); }});
}

void frmadvanced::startUp() {
    nearListFeet_ = zelmora::nearListFeet();
    nearListMetric_ = zelmora::nearListMetric();
    fillUnitSelector(*unitcmb[NearUnit]);
    fillUnitSelector(*unitcmb[SpotUnit]);
    showUnit(*unitcmb[NearUnit], DistanceUnit::Feet);
    showUnit(*unitcmb[SpotUnit], DistanceUnit::Feet);
    // Called explicitly because a selector that already shows feet sends no change signal, and
    // then no handler would fill the lists.
    refillNearLists();
}

// Refreshes the window from the main window before showing it. SPL readings and the check box are
// not touched, so they appear as they were left.
void frmadvanced::open(QWidget& opener) {
    opener_ = &opener;
    const DistanceUnit unit = main_.distanceUnit();
    // If the main window's unit differs from the one shown here, this change runs unitcmb_Click,
    // which also moves the near selector and puts every near distance back to the first entry.
    // With an equal unit the chosen near distances stay.
    showUnit(*unitcmb[SpotUnit], unit);
    showUnit(*unitcmb[NearUnit], unit);
    // A box that was never ticked has sent no toggled signal, so chkAdvanced_Click has not yet
    // switched the frames off.
    if (!chkAdvanced->isChecked()) {
        Frame5->setEnabled(false);
        Frame1->setEnabled(false);
    }
    for (int i = 0; i < kChannelCount; ++i) {
        // The row's other controls follow its SPL field. isEnabledTo leaves the frame's own state
        // out, so a row in use keeps its controls ready for when the box is ticked.
        Nearcmb[i]->setEnabled(txtN[i]->isEnabledTo(Frame5));
        txtList[i]->setEnabled(txtL[i]->isEnabledTo(Frame1));
    }
    for (int i = 0; i < kChannelCount; ++i) {
        txtList[i]->setText(main_.listeningDistance(kEntryOrder[i]));
    }
    // Kept above the main window while it is shown.
    if (!windowHandle()) {
        // The transient parent is set on the native window, which a widget that has never been
        // shown does not have yet.
        create();
    }
    if (windowHandle() && main_.nativeWindow()) {
        windowHandle()->setTransientParent(main_.nativeWindow());
    }
    show();
    // putAway is the counterpart; a new way of closing this window must go through it, or the main
    // window stays without input.
    main_.setInputEnabled(false);
    const QPoint frameTopLeft =
        main_.outerTopLeft() + QPoint(layer_.toPixels(kOpenOffsetX), layer_.toPixels(kOpenOffsetY));
    desktop::placeFrame(*this, [frameTopLeft](const QSize&, const QRect&) { return frameTopLeft; });
    activateWindow();
}

void frmadvanced::followSpeakerCount(int speakerCount) {
    for (const auto& column : {txtN, txtL}) {
        // An array of EntryField pointers does not convert to an array of QLineEdit pointers, so
        // the pointers are copied over. Both arrays name the same widgets.
        std::array<QLineEdit*, kChannelCount> fields{};
        std::copy(column.begin(), column.end(), fields.begin());
        allowMulti(speakerCount, fields);
    }
}

// txtList is left out on purpose of this wiring: its texts reach the main window only through
// CmdOkay_Click.
void frmadvanced::connectDocument() {
    connect(chkAdvanced, &QCheckBox::toggled, this, [this](bool on) { session_.setAdvanced(on); });
    // Connecting the near selector is enough, because unitcmb_Click carries a change of the
    // listening selector over to it.
    connect(unitcmb[NearUnit], &QComboBox::currentIndexChanged, this,
            [this] { session_.setNearUnit(unit()); });
    // Read once and captured by value, so the field handlers keep using the mark that was in force
    // at construction.
    const char mark = session_.decimalMark();
    for (int i = 0; i < kChannelCount; ++i) {
        const Channel channel = kEntryOrder[i];
        // A list being refilled has no entry for a moment; the row keeps
        // the first distance then, which the list shows again at once.
        connect(Nearcmb[i], &QComboBox::currentIndexChanged, this,
                [this, channel](int index) { session_.setNearIndex(channel, std::max(index, 0)); });
        connect(txtN[i], &QLineEdit::textChanged, this, [this, mark, channel](const QString& text) {
            session_.setNearSpl(channel, setup::fileText(text.toStdString(), mark));
        });
        connect(txtL[i], &QLineEdit::textChanged, this, [this, mark, channel](const QString& text) {
            session_.setSpotSpl(channel, setup::fileText(text.toStdString(), mark));
        });
    }
}

// The Measure Levels window is kept after its first creation. A failed load leaves measure_ empty,
// so the next request tries again.
void frmadvanced::openMeasure(std::optional<Channel> channel, ReadingKind kind) {
    if (!measure_) {
        MeasureWindowLoad load = measureLibrary_.create(*this, layer_, help_);
        if (!load.window) {
            // Asked for from the main window's View menu while this window
            // is put away, the box belongs where the user asked.
            QWidget* asking = isVisible() ? this : QApplication::activeWindow();
            layer_.messageBox(asking != nullptr ? *asking : *this, load.error,
                              QStringLiteral("Measure Levels"), MessageBoxButtons::Ok,
                              MessageBoxIcon::Warning);
            return;
        }
        measure_ = std::move(load.window);
    }
    measure_->openOn(channel, kind);
}

bool frmadvanced::channelInUse(Channel channel) const {
    return rowInUse(entryIndex(channel));
}

QString frmadvanced::reading(Channel channel, ReadingKind kind) const {
    const int row = entryIndex(channel);
    return (kind == ReadingKind::NearField ? txtN : txtL)[row]->text();
}

// Rounds to one decimal: 87.46 is written as "87.5", or as "87,5" where the decimal mark is a
// comma. QString::number always writes a point, hence the replacement.
void frmadvanced::writeReading(Channel channel, ReadingKind kind, double dbSpl) {
    const int row = entryIndex(channel);
    EntryField* field = (kind == ReadingKind::NearField ? txtN : txtL)[row];
    QString text = QString::number(dbSpl, 'f', 1);
    text.replace(QLatin1Char('.'), QLatin1Char(session_.decimalMark()));
    // Through the field, so the window and the document say the same.
    session_.beginStep(QStringLiteral("Measured Level"));
    // setText emits textChanged, and the handler from connectDocument writes the document before
    // setText returns. The step therefore has to be open around this line.
    field->setText(text);
    session_.endStep();
}

void frmadvanced::showReadingMenu(EntryField& entry, Channel channel, ReadingKind kind,
                                  const QPoint& position) {
    // The field's own entries (undo, cut, copy, paste, …) stay first.
    QMenu* menu = entry.createStandardContextMenu();
    menu->setObjectName(QStringLiteral("menuReading"));
    // The caller owns the menu from createStandardContextMenu, and popup returns at once, so the
    // menu must live on and delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction* measure = menu->addAction(QStringLiteral("&Measure…"));
    measure->setObjectName(QStringLiteral("actionMeasureReading"));
    connect(measure, &QAction::triggered, this,
            [this, channel, kind] { openMeasure(channel, kind); });
    menu->popup(entry.mapToGlobal(position));
}

// With the box unticked Frame5 is disabled and isEnabled() would be false for every row;
// isEnabledTo(Frame5) still tells the rows apart. Apply therefore checks the rows in use even
// while the frames are off.
bool frmadvanced::rowInUse(int row) const {
    return txtN[row]->isEnabledTo(Frame5);
}

void frmadvanced::chkAdvanced_Click() {
    const bool ticked = chkAdvanced->isChecked();
    Frame5->setEnabled(ticked);
    Frame1->setEnabled(ticked);
    main_.setLossEntryEnabled(!ticked);
}

// The same index means different distances in the two lists: entry 0 is 1' 0" in one and 30 cm in
// the other. An old index is not carried over; each row starts again at the first entry, and that
// change reaches the document through connectDocument.
void frmadvanced::refillNearLists() {
    const QStringList& list = unit() == DistanceUnit::Feet ? nearListFeet_ : nearListMetric_;
    for (QComboBox* selector : Nearcmb) {
        WindowingLayer::fillSelector(*selector, list);
        selector->setCurrentIndex(0);
    }
}

// Keeps both selectors, the near lists, the unit labels and the main window on one unit. Say the
// listening selector goes from feet to metric: the first refill still uses feet, as unit() reads
// the near selector. The last line then switches the near selector, which calls this method again
// with NearUnit and refills with the metric list. That inner call finds the listening selector
// already right, no further signal comes, and the chain ends.
void frmadvanced::unitcmb_Click(int source) {
    const DistanceUnit unit = shownUnit(*unitcmb[source]);
    refillNearLists();
    for (QLabel* label : Label3) {
        label->setText(unitcmb[source]->currentText());
    }
    main_.setDistanceUnit(unit);
    showUnit(*unitcmb[source == NearUnit ? SpotUnit : NearUnit], unit);
}

// Drops the typed listening distances; open() reads them again from the main window. Unit, near
// distances and SPL readings are not rolled back, as they are already in the document.
void frmadvanced::cmdCancel_Click() {
    for (EntryField* distance : txtList) {
        distance->setText(kDefaultEntry);
    }
    putAway();
}

void frmadvanced::putAway() {
    // Enabled before this window hides: on Windows, hiding an active window whose owner is still
    // disabled can pass the activation to another program.
    main_.setInputEnabled(true);
    hide();
    // The guarded pointer is null if the window was never opened or if the opening control has
    // since been destroyed.
    if (!opener_) {
        return;
    }
    // Disabling the main window took the focus off its controls, and on its
    // next activation Qt would give it to the first control in Tab order:
    // the speaker count, where one arrow key or digit resets every entry.
    opener_->setFocus(Qt::OtherFocusReason);
    QWidget* mainWindow = opener_->window();
    // The style draws the focus ring only after the keyboard has moved the
    // focus; the user needs to see where the next key goes.
    mainWindow->setAttribute(Qt::WA_KeyboardFocusChange);
    mainWindow->activateWindow();
}

// While the program shuts down the close goes through. Otherwise it is handled as Cancel, and
// ignoring the event stops Qt from carrying out the close itself.
void frmadvanced::closeEvent(QCloseEvent* event) {
    if (programWindows_.isShuttingDown()) {
        event->accept();
        return;
    }
    // The close control only puts the window away; it keeps its state.
    cmdCancel_Click();
    event->ignore();
}

// Both selectors agree once unitcmb_Click has finished; during a change begun at the listening
// selector this one still shows the old unit.
DistanceUnit frmadvanced::unit() const {
    return shownUnit(*unitcmb[NearUnit]);
}

// Index and unit both come from the document, so they describe the same list.
double frmadvanced::nearDistance(int row) const {
    const setup::SetupDocument& doc = session_.document();
    return nearFieldDistance(doc.measurement(kEntryOrder[row]).nearIndex, doc.nearUnit());
}

// Brings the stored text into the user's decimal mark and parses it with that same mark. The
// result is empty when the text is not a number.
std::optional<double> frmadvanced::reading(const std::string& documentText) const {
    const char mark = session_.decimalMark();
    return parseNumber(setup::typedText(documentText, mark), mark);
}

// isEnabled() counts the frame's state too, unlike rowInUse. With the box unticked no field can
// take the focus, so it goes to the control that switches the fields on.
void frmadvanced::focusRow(int row) {
    if (txtN[row]->isEnabled()) {
        txtN[row]->setFocus(Qt::OtherFocusReason);
        // The message box may still hold the activation, so the field can get
        // its focus only when this window is active again, and then without
        // its entering rule: select its text here, so a corrected reading
        // replaces it.
        txtN[row]->selectForReplacement();
    } else {
        chkAdvanced->setFocus(Qt::OtherFocusReason);
    }
}

// Works in two passes over the rows in use: first every reading must be valid, then each doubtful
// loss is put to the user. Nothing is copied to the main window until both passes are through, so
// leaving early changes nothing there.
void frmadvanced::CmdOkay_Click() {
    // An access key clicks without moving the focus; the field being left
    // must get its leaving rule before its text is read.
    CmdOkay->setFocus(Qt::ShortcutFocusReason);
    const setup::SetupDocument& doc = session_.document();
    struct Reading {
        double nearSpl = 0;
        double spotSpl = 0;
    };
    // Rows not in use keep their zeros; the second pass skips the same rows and never reads them.
    std::array<Reading, kChannelCount> readings{};
    for (int i = 0; i < kChannelCount; ++i) {
        if (!rowInUse(i)) {
            continue;
        }
        const setup::SetupMeasurement& row = doc.measurement(kEntryOrder[i]);
        const auto nearSpl = reading(row.nearSpl);
        const auto spotSpl = reading(row.spotSpl);
        // The tests for a missing number come first, since the later ones read the values. 90 near
        // and 78 at the listening spot pass; 80 and 85 do not, because the spot cannot be louder
        // than the near field. Zero is refused, while equal readings pass here and are left to the
        // loss check.
        if (!nearSpl || !spotSpl || *spotSpl > *nearSpl || *nearSpl == 0 || *spotSpl == 0) {
            layer_.messageBox(*this, QStringLiteral("Please enter valid SPL levels"));
            focusRow(i);
            return;
        }
        readings[i] = {*nearSpl, *spotSpl};
    }
    for (int i = 0; i < kChannelCount; ++i) {
        if (!rowInUse(i)) {
            continue;
        }
        const Numeric loss = Vuvivoru::MeasuredDistanceLoss(
            nearDistance(i), readings[i].nearSpl, readings[i].spotSpl, unitCode(doc.nearUnit()));
        // A calculation that fails and a loss of zero or less are treated alike: the row is
        // questioned. ok() is tested before the value is used.
        if (loss.ok() && loss.value > 0) {
            continue;
        }
        const MessageBoxAnswer answer =
            layer_.messageBox(*this, faultyRowWarning(kEntryOrder[i]), QStringLiteral("Warning!"),
                              MessageBoxButtons::YesNo);
        // Yes moves on to the next row, which may raise its own question; with any other answer
        // the window stays open at this row.
        if (answer != MessageBoxAnswer::Yes) {
            focusRow(i);
            return;
        }
    }
    // One step encloses the copying of all rows, including those not in use, whose texts open()
    // had taken from the main window.
    session_.beginStep(QStringLiteral("Apply Advanced Properties"));
    for (int i = 0; i < kChannelCount; ++i) {
        main_.setListeningDistance(kEntryOrder[i], txtList[i]->text());
    }
    session_.endStep();
    putAway();
}

void frmadvanced::connectHelpKey() {
    // A shortcut's default context is its window, so F1 acts here only while this window is
    // active.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, cmdHelp, &QPushButton::click);
}

// Each setter sends its change signal when the value differs, so the handlers update the frames,
// the main window and the session's document along the way.
void frmadvanced::readSetup(const setup::SetupDocument& doc) {
    chkAdvanced->setChecked(doc.advanced);
    // The unit must come before the rows. A unit change refills the near lists and selects entry
    // 0, so an index of 5 set earlier would be lost.
    showUnit(*unitcmb[NearUnit], doc.unit);
    for (int i = 0; i < kChannelCount; ++i) {
        const setup::SetupMeasurement& row = doc.measurement(kEntryOrder[i]);
        Nearcmb[i]->setCurrentIndex(row.nearIndex);
        txtN[i]->setText(QString::fromStdString(row.nearSpl));
        txtL[i]->setText(QString::fromStdString(row.spotSpl));
    }
}

} // namespace zelmora
