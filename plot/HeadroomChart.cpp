#include "plot/HeadroomChart.h"

#include "desktop/ColourContrast.h"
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
#include <array>
#include <cmath>
#include <string_view>

namespace zelmora::plot {

namespace {

// The limiting channel's line stands out by its width, so it reads without
// colour too.
constexpr qreal kLineWidth = 2;
constexpr qreal kLimitingLineWidth = 4;
// All Spkrs is drawn in the scheme's text colour, dashed and thicker than a
// channel, so it is never taken for one; the target is dotted and the
// full-power line thin and solid, in the same colour.
constexpr qreal kAllSpeakersLineWidth = 2.5;
constexpr qreal kTargetLineWidth = 2;
constexpr qreal kFullPowerLineWidth = 1;
constexpr qreal kClippingMarkSize = 14;

// The colours of Okabe and Ito's palette, chosen to stay apart for readers
// with any of the common colour-vision deficiencies: M. Okabe and K. Ito,
// "Color Universal Design (CUD): How to make figures and presentations that
// are friendly to colorblind people" (2008), https://jfly.uni-koeln.de/color/
// Its eighth colour, black, is the scheme's text colour here (All Spkrs and
// the marks). One colour per channel in report order (LF RF CF LS RS LR RR
// CR): CR plays only with 6 speakers and LR only with 7, so they share one.
constexpr std::array<QRgb, kChannelCount> kChannelColours{
    0x0072B2, // blue
    0xD55E00, // vermillion
    0x009E73, // bluish green
    0xE69F00, // orange
    0x56B4E9, // sky blue
    0xCC79A7, // reddish purple
    0xF0E442, // yellow
    0xCC79A7, // reddish purple
};

// Lines and marks are graphics, which the accessibility guidelines ask to
// stand 3:1 against what is behind them (WCAG 2.1, 1.4.11).
constexpr double kGraphicContrast = 3;

// `colour`'s hue made darker on a light background, or lighter on a dark
// one, until it stands out enough: the palette's orange, sky blue and
// yellow are too pale for white, its blue too deep for some dark schemes.
QColor readableHue(const QColor& background, QColor colour) {
    // Above 0.18 black stands out more than white does.
    const bool lightBackground = desktop::relativeLuminance(background) > 0.18;
    const qreal step = lightBackground ? -0.01 : 0.01;
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    colour.getHslF(&hue, &saturation, &lightness);
    while (desktop::contrastRatio(colour, background) < kGraphicContrast && lightness > 0 &&
           lightness < 1) {
        lightness = std::clamp(static_cast<float>(lightness + step), 0.0F, 1.0F);
        colour = QColor::fromHslF(hue, saturation, lightness);
    }
    return colour;
}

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
    fullPowerSeries_ = nullptr;
}

void HeadroomChart::buildSeries(const std::vector<Channel>& channels) {
    removeSeries();
    xAxis_ = new QValueAxis;
    xAxis_->setTitleText(QStringLiteral("Volume compared with full power (dB)"));
    xAxis_->setLabelFormat(QStringLiteral("%.0f"));
    // Ticks on whole multiples of 5 dB, with 0 (full power) among them.
    xAxis_->setTickType(QValueAxis::TicksDynamic);
    xAxis_->setTickAnchor(0);
    xAxis_->setTickInterval(5);
    yAxis_ = new QValueAxis;
    yAxis_->setTitleText(QStringLiteral("Loudness at your seat (dB SPL)"));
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
    // A star, which no line's legend entry resembles.
    clippingSeries_->setMarkerShape(QScatterSeries::MarkerShapeStar);
    clippingSeries_->setMarkerSize(kClippingMarkSize);
    attach(clippingSeries_);
    fullPowerSeries_ = new QLineSeries;
    fullPowerSeries_->setName(fullPowerName());
    attach(fullPowerSeries_);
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

    // Across, how much louder or quieter than full power a line plays: the
    // full-power line at 0, where the limiting channel reaches its rating,
    // louder lines to the right.
    const double fullPowerOffsetDb = report.lines.at(kFullPowerLine).offsetDb;
    const auto across = [fullPowerOffsetDb](const HeadroomSeriesLine& line) {
        return line.offsetDb - fullPowerOffsetDb;
    };
    double minX = across(report.lines.front());
    double maxX = minX;
    double minY = report.target.requiredDb();
    double maxY = minY;
    auto include = [&](double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };

    const QColor background = palette().color(QPalette::Base);
    const QColor textColour = palette().color(QPalette::Text);
    QList<QPointF> clippingPoints;
    for (const auto& [code, series] : channelSeries_) {
        const int c = reportIndex(code);
        const auto channel = std::find_if(
            report.channels.begin(), report.channels.end(),
            [code = code](const ChannelHeadroom& entry) { return entry.channel == code; });
        // A channel cannot play louder than where it clips: its line stops
        // at the clipping mark. Lines run from loud to quiet, so the ones it
        // can play are those from its first clipping line on.
        std::size_t first = 0;
        if (channel != report.channels.end() && channel->clipLine) {
            first = static_cast<std::size_t>(*channel->clipLine);
            const HeadroomSeriesLine& line = report.lines.at(first);
            if (line.channelSplDb[c]) {
                clippingPoints.append({across(line), *line.channelSplDb[c]});
            }
        }
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(report.lines.size() - first));
        for (std::size_t i = first; i < report.lines.size(); ++i) {
            const HeadroomSeriesLine& line = report.lines[i];
            if (line.channelSplDb[c]) {
                points.append({across(line), *line.channelSplDb[c]});
            }
        }
        // The axes still span every line, so the plots of two setups line up.
        for (const HeadroomSeriesLine& line : report.lines) {
            if (line.channelSplDb[c]) {
                include(across(line), *line.channelSplDb[c]);
            }
        }
        series->replace(points);
        QPen pen(readableHue(background, QColor(kChannelColours[static_cast<std::size_t>(c)])));
        pen.setWidthF(code == report.limitingChannel ? kLimitingLineWidth : kLineWidth);
        series->setPen(pen);
    }

    QList<QPointF> allPoints;
    allPoints.reserve(static_cast<qsizetype>(report.lines.size()));
    for (const HeadroomSeriesLine& line : report.lines) {
        allPoints.append({across(line), line.allSpeakersSplDb});
        include(across(line), line.allSpeakersSplDb);
    }
    allSeries_->replace(allPoints);
    QPen allPen(textColour);
    allPen.setStyle(Qt::DashLine);
    allPen.setWidthF(kAllSpeakersLineWidth);
    allSeries_->setPen(allPen);

    targetSeries_->replace(
        {{minX, report.target.requiredDb()}, {maxX, report.target.requiredDb()}});
    QPen targetPen(textColour);
    targetPen.setStyle(Qt::DotLine);
    targetPen.setWidthF(kTargetLineWidth);
    targetSeries_->setPen(targetPen);

    clippingSeries_->replace(clippingPoints);
    clippingSeries_->setColor(textColour);
    clippingSeries_->setBorderColor(textColour);

    xAxis_->setRange(minX, maxX);
    yAxis_->setRange(std::floor(minY / 10) * 10, std::ceil(maxY / 10) * 10);
    yAxis_->applyNiceNumbers();

    // The full-power line from the bottom of the plot to its top.
    fullPowerSeries_->replace({{0, yAxis_->min()}, {0, yAxis_->max()}});
    QPen fullPowerPen(textColour);
    fullPowerPen.setWidthF(kFullPowerLineWidth);
    fullPowerSeries_->setPen(fullPowerPen);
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
    // Each legend entry drawn as its series is: a stretch of the line with
    // its colour and dashes, the clipping points' own mark.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
}

} // namespace zelmora::plot
