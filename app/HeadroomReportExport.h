// The whole headroom report out of the window (the line above the table,
// the table, the plot) as a web page or a PDF file; the plot alone is
// written by the plot itself (HeadroomPlot). Each writer says whether the
// file was written; an HTML file is replaced only once it is complete. A
// null plot image leaves the picture out.
#pragma once

#include "HeadroomReport.h"

#include <QImage>
#include <QString>

namespace zelmora {

// The report as one HTML page; `plotSource` is the <img> source of the
// plot, and empty for a report without one.
QString headroomReportHtml(const HeadroomReport& report, const QString& plotSource,
                           char decimalMark);

bool writeReportHtml(const HeadroomReport& report, const QImage& plot, const QString& path,
                     char decimalMark);
bool writeReportPdf(const HeadroomReport& report, const QImage& plot, const QString& path,
                    char decimalMark);

} // namespace zelmora
