#include "HeadroomChart.h"

#include "EngineTexts.h"

#include <QChart>
#include <QEvent>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace zelmora {

namespace {

// The limiting channel's line stands out by its width, so it reads without
// colour too.
constexpr qreal kLineWidth = 1.5;
constexpr qreal kLimitingLineWidth = 4;

} // namespace

HeadroomChart::HeadroomChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("chartHeadroom"));
    setAccessibleName(QStringLiteral("Headroom plot"));
    // Antialiased lines took five times the 60 Hz frame to redraw after
    // each calculation; the straight lines read well enough without.
    setRenderHint(QPainter::Antialiasing, false);
    chart_ = new QChart;
    chart_->legend()->setVisible(true);
    chart_->legend()->setAlignment(Qt::AlignRight);
    setChart(chart_);
    setMinimumSize(420, 280);
    applyPalette();
}

void HeadroomChart::clear() {
    report_.reset();
    removeSeries();
}

void HeadroomChart::removeSeries() {
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
}

void HeadroomChart::setReport(const HeadroomReport& report) {
    removeSeries();
    report_ = report;
    if (report.lines.empty()) {
        return;
    }
    auto* xAxis = new QValueAxis;
    xAxis->setTitleText(QStringLiteral("Level offset of the result line (dB)"));
    xAxis->setLabelFormat(QStringLiteral("%.0f"));
    // Ticks on whole multiples of 5 dB, with 0 (no offset) among them.
    xAxis->setTickType(QValueAxis::TicksDynamic);
    xAxis->setTickAnchor(0);
    xAxis->setTickInterval(5);
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(QStringLiteral("SPL at the seat (dB)"));
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(xAxis, Qt::AlignBottom);
    chart_->addAxis(yAxis, Qt::AlignLeft);

    double minX = report.lines.front().offsetDb;
    double maxX = minX;
    double minY = report.target.requiredDb();
    double maxY = minY;
    auto include = [&](double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    auto attach = [&](QXYSeries* series) {
        chart_->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    };

    auto* clipping = new QScatterSeries;
    clipping->setName(clippingName());
    clipping->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    clipping->setMarkerSize(10);
    for (const ChannelHeadroom& channel : report.channels) {
        if (!channel.figures) {
            continue;
        }
        const int c = reportIndex(channel.channel);
        auto* series = new QLineSeries;
        series->setName(codeText(channel.channel));
        for (const HeadroomSeriesLine& line : report.lines) {
            if (line.channelSplDb[c]) {
                series->append(line.offsetDb, *line.channelSplDb[c]);
                include(line.offsetDb, *line.channelSplDb[c]);
            }
        }
        attach(series);
        QPen pen = series->pen();
        pen.setWidthF(channel.channel == report.limitingChannel ? kLimitingLineWidth : kLineWidth);
        series->setPen(pen);
        if (channel.clipLine) {
            const HeadroomSeriesLine& line = report.lines.at(*channel.clipLine);
            if (line.channelSplDb[c]) {
                clipping->append(line.offsetDb, *line.channelSplDb[c]);
            }
        }
    }
    auto* all = new QLineSeries;
    all->setName(allSpeakersName());
    for (const HeadroomSeriesLine& line : report.lines) {
        all->append(line.offsetDb, line.allSpeakersSplDb);
        include(line.offsetDb, line.allSpeakersSplDb);
    }
    attach(all);
    QPen allPen = all->pen();
    allPen.setStyle(Qt::DashLine);
    allPen.setWidthF(kLineWidth);
    all->setPen(allPen);

    auto* target = new QLineSeries;
    target->setName(targetName());
    target->append(minX, report.target.requiredDb());
    target->append(maxX, report.target.requiredDb());
    attach(target);
    QPen targetPen(palette().color(QPalette::WindowText));
    targetPen.setStyle(Qt::DotLine);
    targetPen.setWidthF(2);
    target->setPen(targetPen);

    attach(clipping);
    clipping->setColor(palette().color(QPalette::WindowText));

    xAxis->setRange(minX, maxX);
    yAxis->setRange(std::floor(minY / 10) * 10, std::ceil(maxY / 10) * 10);
    yAxis->applyNiceNumbers();
}

void HeadroomChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && chart_ != nullptr) {
        applyPalette();
        if (report_) {
            const HeadroomReport report = *report_;
            setReport(report);
        }
    }
    QChartView::changeEvent(event);
}

void HeadroomChart::applyPalette() {
    // A light theme under a light palette and a dark one under a dark
    // palette; the theme gives the series colours that read on its own
    // background.
    const QPalette& colours = palette();
    const bool dark = colours.color(QPalette::Window).lightness() < 128;
    chart_->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart_->setBackgroundBrush(colours.color(QPalette::Base));
    chart_->legend()->setLabelColor(colours.color(QPalette::Text));
}

} // namespace zelmora
