// The whole headroom report out of the window (the line above the table,
// the table, the plot) as a web page or a PDF file; the plot alone comes
// as bytes from the plot itself (HeadroomPlot). Every export file is
// written through the atomic writer (writeExportFile): a failure leaves an
// old file as it was and is reported as one. A null plot image leaves the
// picture out.
#pragma once

#include "engine/HeadroomReport.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zelmora {

// The report as one HTML page; `plotSource` is the <img> source of the
// plot, and empty for a report without one.
QString headroomReportHtml(const HeadroomReport& report, const QString& plotSource,
                           char decimalMark);

// Replaces `path` with `bytes` all at once; true once they are on disk. No
// bytes at all is a failure: an export that drew nothing wrote nothing.
bool writeExportFile(const QString& path, const QByteArray& bytes);

bool writeReportHtml(const HeadroomReport& report, const QImage& plot, const QString& path,
                     char decimalMark);
bool writeReportPdf(const HeadroomReport& report, const QImage& plot, const QString& path,
                    char decimalMark);

} // namespace zelmora
