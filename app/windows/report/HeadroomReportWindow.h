// The headroom report window: whether each channel reaches the target level
// at the seat, as a table and a plot, for the main window's latest
// calculation. Non-modal and owned by the main window; it follows every
// calculation, and a failed one leaves the calculation's own message in
// place of the table and the plot, so no number from an earlier run stays.
//
// Flow: CalculationSession::outcomeChanged -> refresh() -> headroomReport()
// with the target and margin last accepted here -> table, summary line and
// the plot (HeadroomPlot, from the plot library; without the library the
// window says why in the plot's place and reports without a picture). The
// target and margin are typed in the window, read with readReportTarget()
// when the field is left or Enter pressed; a refusal is shown beside the
// fields and the report keeps the values it had. Accepted values go into
// the session's document (saved with the setup) and the user's settings
// (the start for a setup that keeps none). The plot and the report are
// exported through the ReportDialogs seam.
#pragma once

#include "app/services/PlotLibrary.h"
#include "app/services/ReportDialogs.h"
#include "app/session/CalculationSession.h"
#include "engine/HeadroomReport.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace zelmora {

namespace plot {
class HeadroomPlot;
}

class HeadroomReportWindow : public QWidget {
    Q_OBJECT
public:
    // `session` is the main window's and `dialogs` its file dialogs; both
    // outlive this window. `plots` makes the plot once. The window shows the
    // session's latest calculation, successful or not, from then on.
    HeadroomReportWindow(CalculationSession& session, ReportDialogs& dialogs,
                         const PlotFactory& plots, QWidget* owner);

    // The target and margin the report now uses.
    const ReportTarget& target() const { return target_; }
    // The report on show; none while there is none (no run yet, or a
    // failed one).
    const std::optional<HeadroomReport>& report() const { return report_; }

    // Column order of the table.
    enum Column {
        ChannelColumn,
        SplColumn,
        WattsColumn,
        RatingColumn,
        MarginColumn,
        NeededColumn,
        VerdictColumn,
        ColumnCount
    };

    // The verdict cell's colours: a background that marks the verdict and a
    // foreground that reads on it, under any palette.
    static QColor verdictBackground(HeadroomVerdict verdict, const QPalette& palette);

private:
    void createControls(const PlotFactory& plots);
    void refresh();
    void fillTable(const HeadroomReport& report);
    void showMessage(const QString& message);
    void readTarget();
    // The target the session's document keeps, if it keeps one.
    std::optional<ReportTarget> keptTarget() const;
    // A target the document brings (a setup opened) replaces the one shown.
    void followDocument();
    void exportPlot();
    void exportReport();
    // The plot as the report's picture, at the size it has on screen.
    QImage plotImage() const;

    // The report's target is part of the setup: accepted here, it goes
    // into the session's document.
    CalculationSession& session_;
    ReportDialogs& dialogs_;
    // Made from the session's outcome with the target, kept while shown.
    std::optional<HeadroomReport> report_;
    ReportTarget target_;

    QLineEdit* targetEdit_ = nullptr;
    QLineEdit* marginEdit_ = nullptr;
    QLabel* targetError_ = nullptr;
    QLabel* outOfDate_ = nullptr;
    QLabel* summary_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QTableWidget* table_ = nullptr;
    plot::HeadroomPlot* plot_ = nullptr; // none without the plot library
    QLabel* message_ = nullptr;
    QPushButton* exportPlot_ = nullptr;
    QPushButton* exportReport_ = nullptr;
    QLabel* exportStatus_ = nullptr;
};

} // namespace zelmora
