// The headroom report out of the window: the plot as a PNG image or an SVG
// drawing, and the whole report (the line above the table, the table, the
// plot) as a web page or a PDF file. Each writer says whether the file was
// written; an HTML file is replaced only once it is complete.
#pragma once

#include "HeadroomReport.h"

#include <QImage>
#include <QString>

class QChartView;

namespace zelmora {

bool writePlotPng(QChartView& plot, const QString& path);
bool writePlotSvg(QChartView& plot, const QString& path);

// The report as one HTML page; `plotSource` is the <img> source of the plot.
QString headroomReportHtml(const HeadroomReport& report, const QString& plotSource,
                           char decimalMark);

bool writeReportHtml(const HeadroomReport& report, const QImage& plot, const QString& path,
                     char decimalMark);
bool writeReportPdf(const HeadroomReport& report, const QImage& plot, const QString& path,
                    char decimalMark);

} // namespace zelmora
