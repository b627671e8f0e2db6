#include "QtReportDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace zelmora {

namespace {

const QString kPngFilter = QStringLiteral("PNG image (*.png)");
const QString kSvgFilter = QStringLiteral("SVG drawing (*.svg)");
const QString kHtmlFilter = QStringLiteral("Web page (*.html *.htm)");
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");

// Not every desktop's dialog adds the chosen filter's suffix; a name
// without one gets it, so the file opens in the right program.
QString withSuffix(const QString& path, const QString& suffix) {
    if (!QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + QLatin1Char('.') + suffix;
}

} // namespace

std::optional<PlotExportTarget> QtReportDialogs::plotTarget(QWidget& owner,
                                                            const QString& suggested) {
    QString filter = kPngFilter;
    const QString path =
        QFileDialog::getSaveFileName(&owner, QStringLiteral("Export Plot"), suggested,
                                     kPngFilter + QStringLiteral(";;") + kSvgFilter, &filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const bool svg = filter == kSvgFilter;
    return PlotExportTarget{withSuffix(path, svg ? QStringLiteral("svg") : QStringLiteral("png")),
                            svg ? PlotFormat::Svg : PlotFormat::Png};
}

std::optional<ReportExportTarget> QtReportDialogs::reportTarget(QWidget& owner,
                                                                const QString& suggested) {
    QString filter = kHtmlFilter;
    const QString path =
        QFileDialog::getSaveFileName(&owner, QStringLiteral("Export Report"), suggested,
                                     kHtmlFilter + QStringLiteral(";;") + kPdfFilter, &filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const bool pdf = filter == kPdfFilter;
    return ReportExportTarget{
        withSuffix(path, pdf ? QStringLiteral("pdf") : QStringLiteral("html")),
        pdf ? ReportFormat::Pdf : ReportFormat::Html};
}

} // namespace zelmora
