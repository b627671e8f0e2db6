#include "app/windows/main/ResultTabStops.h"

#include "engine/ResultColumns.h"
#include "engine/ResultTexts.h"

#include <QString>

#include <algorithm>

namespace zelmora {

namespace {

QStringList cellsOf(const QString& line) {
    return line.split(QLatin1Char('\t'));
}

// Appends the cells of `titleLines` and the engine's widest texts column by column.
template <std::size_t N>
std::vector<QStringList> columnsOf(const QStringList& titleLines,
                                   const std::array<std::vector<std::string>, N>& widest) {
    std::vector<QStringList> columns(N);
    for (const QString& line : titleLines) {
        const QStringList cells = cellsOf(line);
        for (qsizetype i = 0; i < cells.size() && i < static_cast<qsizetype>(N); ++i) {
            columns[static_cast<std::size_t>(i)] << cells[i];
        }
    }
    for (std::size_t i = 0; i < N; ++i) {
        for (const std::string& text : widest[i]) {
            columns[i] << QString::fromStdString(text);
        }
    }
    return columns;
}

} // namespace

std::vector<QStringList> resultLineColumns() {
    const QString header = QString::fromStdString(headerText());
    return columnsOf(header.split(QStringLiteral("\r\n")), widestLineFieldTexts());
}

std::vector<QStringList> detailsColumns() {
    // The pane's first line holds its column titles.
    const QString details = QString::fromStdString(startupDetailsText());
    return columnsOf(QStringList{details.section(QStringLiteral("\r\n"), 0, 0)},
                     widestDetailsFieldTexts());
}

QList<qreal> columnStarts(const QFontMetricsF& metrics, const std::vector<QStringList>& columns,
                          qreal availableWidth) {
    if (columns.empty()) {
        return {};
    }
    std::vector<qreal> widths;
    qreal textWidth = 0;
    for (const QStringList& column : columns) {
        qreal widest = 0;
        for (const QString& text : column) {
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        widths.push_back(widest);
        textWidth += widest;
    }
    const auto gaps = static_cast<qreal>(columns.size() - 1);
    const qreal minimumGap = metrics.horizontalAdvance(QLatin1Char(' '));
    const qreal gap =
        gaps > 0 ? std::max(minimumGap, (availableWidth - textWidth) / gaps) : minimumGap;
    QList<qreal> starts;
    qreal x = 0;
    for (std::size_t i = 0; i + 1 < widths.size(); ++i) {
        x += widths[i] + gap;
        starts << x;
    }
    return starts;
}

QList<QTextOption::Tab> tabStops(const QList<qreal>& starts) {
    QList<QTextOption::Tab> stops;
    for (const qreal start : starts) {
        stops << QTextOption::Tab(start, QTextOption::LeftTab);
    }
    return stops;
}

} // namespace zelmora
