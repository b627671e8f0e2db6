#include "app/windows/report/QtReportDialogs.h"

#include "app/services/SaveFileChoice.h"

namespace zelmora {

namespace {

const QString kPngFilter = QStringLiteral("PNG image (*.png)");
const QString kSvgFilter = QStringLiteral("SVG drawing (*.svg)");
const QString kHtmlFilter = QStringLiteral("Web page (*.html *.htm)");
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");

} // namespace

std::optional<PlotExportTarget> QtReportDialogs::plotTarget(QWidget& owner,
                                                            const QString& suggested) {
    const auto chosen = chooseFileToSave(
        owner, QStringLiteral("Export Plot"), suggested,
        {{kPngFilter, QStringLiteral("png")}, {kSvgFilter, QStringLiteral("svg")}});
    if (!chosen) {
        return std::nullopt;
    }
    return PlotExportTarget{chosen->path, chosen->type == 1 ? PlotFormat::Svg : PlotFormat::Png};
}

std::optional<ReportExportTarget> QtReportDialogs::reportTarget(QWidget& owner,
                                                                const QString& suggested) {
    const auto chosen = chooseFileToSave(
        owner, QStringLiteral("Export Report"), suggested,
        {{kHtmlFilter, QStringLiteral("html")}, {kPdfFilter, QStringLiteral("pdf")}});
    if (!chosen) {
        return std::nullopt;
    }
    return ReportExportTarget{chosen->path,
                              chosen->type == 1 ? ReportFormat::Pdf : ReportFormat::Html};
}

} // namespace zelmora
