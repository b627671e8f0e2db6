#include "plot/HeadroomChart.h"

#include "engine/ChannelSet.h"

#include <QBuffer>
#include <QChart>
#include <QEvent>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zelmora::plot {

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

QByteArray HeadroomChart::pngBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!grab().save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

QByteArray HeadroomChart::svgBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size());
    svg.setViewBox(rect());
    svg.setTitle(QStringLiteral("Headroom plot"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return {};
    }
    render(&painter);
    if (!painter.end()) {
        return {};
    }
    return bytes;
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
    xAxis_ = nullptr;
    yAxis_ = nullptr;
    channelSeries_.clear();
    allSeries_ = nullptr;
    targetSeries_ = nullptr;
    clippingSeries_ = nullptr;
}

void HeadroomChart::buildSeries(const std::vector<Channel>& channels) {
    removeSeries();
    xAxis_ = new QValueAxis;
    xAxis_->setTitleText(QStringLiteral("Level offset of the result line (dB)"));
    xAxis_->setLabelFormat(QStringLiteral("%.0f"));
    // Ticks on whole multiples of 5 dB, with 0 (no offset) among them.
    xAxis_->setTickType(QValueAxis::TicksDynamic);
    xAxis_->setTickAnchor(0);
    xAxis_->setTickInterval(5);
    yAxis_ = new QValueAxis;
    yAxis_->setTitleText(QStringLiteral("SPL at the seat (dB)"));
    yAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);

    const auto attach = [this](QXYSeries* series) {
        chart_->addSeries(series);
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis_);
    };
    for (Channel channel : channels) {
        auto* series = new QLineSeries;
        const std::string_view code = channelCode(channel);
        series->setName(QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
        attach(series);
        channelSeries_.emplace_back(channel, series);
    }
    allSeries_ = new QLineSeries;
    allSeries_->setName(allSpeakersName());
    attach(allSeries_);
    targetSeries_ = new QLineSeries;
    targetSeries_->setName(targetName());
    attach(targetSeries_);
    clippingSeries_ = new QScatterSeries;
    clippingSeries_->setName(clippingName());
    clippingSeries_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    clippingSeries_->setMarkerSize(10);
    attach(clippingSeries_);
}

void HeadroomChart::setReport(const HeadroomReport& report) {
    report_ = report;
    if (report.lines.empty()) {
        removeSeries();
        return;
    }
    std::vector<Channel> plotted;
    for (const ChannelHeadroom& channel : report.channels) {
        if (channel.figures) {
            plotted.push_back(channel.channel);
        }
    }
    // Series, axes and legend are rebuilt only when the channels change:
    // building them again took longer than a 60 Hz frame, while new points
    // in the same series redraw within one.
    const bool sameChannels =
        xAxis_ != nullptr &&
        std::equal(plotted.begin(), plotted.end(), channelSeries_.begin(), channelSeries_.end(),
                   [](Channel channel, const auto& entry) { return channel == entry.first; });
    if (!sameChannels) {
        buildSeries(plotted);
    }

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

    QList<QPointF> clippingPoints;
    for (const auto& [code, series] : channelSeries_) {
        const int c = reportIndex(code);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(report.lines.size()));
        for (const HeadroomSeriesLine& line : report.lines) {
            if (line.channelSplDb[c]) {
                points.append({line.offsetDb, *line.channelSplDb[c]});
                include(line.offsetDb, *line.channelSplDb[c]);
            }
        }
        series->replace(points);
        QPen pen = series->pen();
        pen.setWidthF(code == report.limitingChannel ? kLimitingLineWidth : kLineWidth);
        series->setPen(pen);
        const auto channel = std::find_if(
            report.channels.begin(), report.channels.end(),
            [code = code](const ChannelHeadroom& entry) { return entry.channel == code; });
        if (channel != report.channels.end() && channel->clipLine) {
            const HeadroomSeriesLine& line = report.lines.at(*channel->clipLine);
            if (line.channelSplDb[c]) {
                clippingPoints.append({line.offsetDb, *line.channelSplDb[c]});
            }
        }
    }

    QList<QPointF> allPoints;
    allPoints.reserve(static_cast<qsizetype>(report.lines.size()));
    for (const HeadroomSeriesLine& line : report.lines) {
        allPoints.append({line.offsetDb, line.allSpeakersSplDb});
        include(line.offsetDb, line.allSpeakersSplDb);
    }
    allSeries_->replace(allPoints);
    QPen allPen = allSeries_->pen();
    allPen.setStyle(Qt::DashLine);
    allPen.setWidthF(kLineWidth);
    allSeries_->setPen(allPen);

    targetSeries_->replace(
        {{minX, report.target.requiredDb()}, {maxX, report.target.requiredDb()}});
    QPen targetPen(palette().color(QPalette::WindowText));
    targetPen.setStyle(Qt::DotLine);
    targetPen.setWidthF(2);
    targetSeries_->setPen(targetPen);

    clippingSeries_->replace(clippingPoints);
    clippingSeries_->setColor(palette().color(QPalette::WindowText));

    xAxis_->setRange(minX, maxX);
    yAxis_->setRange(std::floor(minY / 10) * 10, std::ceil(maxY / 10) * 10);
    yAxis_->applyNiceNumbers();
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

} // namespace zelmora::plot
