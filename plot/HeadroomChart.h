// The headroom report's plot: the level at the listening position of each
// channel in use, up to its first clipping line, where a mark shows it
// clips, and of all speakers together across the result lines; the limiting
// channel drawn thicker, the level the report asks for as a horizontal line
// and the full-power line as a vertical one. Every channel and All Spkrs
// has a colour of its own that reads on the scheme's background, light or
// dark, also for readers with a colour-vision deficiency.
//
// Flow: HeadroomReportWindow hands it each new report (setReport) or, after
// a failed run, empties it (clear), through HeadroomPlot. Every value comes
// from the report's own series, never from the list's texts.
#pragma once

#include "engine/HeadroomReport.h"
#include "plot/HeadroomPlot.h"

#include <QChartView>

#include <optional>
#include <utility>
#include <vector>

class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace zelmora::plot {

class HeadroomChart : public QChartView, public HeadroomPlot {
    Q_OBJECT
public:
    explicit HeadroomChart(QWidget* parent);

    QWidget& widget() override { return *this; }
    void setReport(const HeadroomReport& report) override;
    void clear() override;
    QByteArray pngBytes() override;
    QByteArray svgBytes() override;

    // The series' names, as the legend shows them.
    static QString allSpeakersName() { return QStringLiteral("All Spkrs"); }
    static QString clippingName() { return QStringLiteral("Clipping point"); }
    static QString targetName() { return QStringLiteral("Target + margin"); }
    static QString fullPowerName() { return QStringLiteral("Full power"); }

protected:
    void changeEvent(QEvent* event) override;

private:
    // The chart follows the window's palette, light or dark.
    void applyPalette();
    void removeSeries();
    // Axes and empty series for these channels, in this order.
    void buildSeries(const std::vector<Channel>& channels);

    QChart* chart_ = nullptr;
    QValueAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
    std::vector<std::pair<Channel, QLineSeries*>> channelSeries_;
    QLineSeries* allSeries_ = nullptr;
    QLineSeries* targetSeries_ = nullptr;
    QScatterSeries* clippingSeries_ = nullptr;
    QLineSeries* fullPowerSeries_ = nullptr;
    // Drawn again when the palette changes: a theme resets the pens.
    std::optional<HeadroomReport> report_;
};

} // namespace zelmora::plot
