#include "app/windows/report/QtReportDialogs.h"

#include "app/services/SaveFileChoice.h"

namespace zelmora {

namespace {

// Each in the order of its format's enum.
const QList<FileType> kPlotTypes{{QStringLiteral("PNG image"), {QStringLiteral("png")}},
                                 {QStringLiteral("SVG drawing"), {QStringLiteral("svg")}}};
const QList<FileType> kReportTypes{
    {QStringLiteral("Web page"), {QStringLiteral("html"), QStringLiteral("htm")}},
    {QStringLiteral("PDF document"), {QStringLiteral("pdf")}}};

} // namespace

std::optional<PlotExportTarget> QtReportDialogs::plotTarget(QWidget& owner,
                                                            const QString& suggested) {
    const auto chosen =
        chooseExportFile(owner, QStringLiteral("Export Plot"), suggested, kPlotTypes);
    if (!chosen) {
        return std::nullopt;
    }
    return PlotExportTarget{chosen->path, static_cast<PlotFormat>(chosen->type)};
}

std::optional<ReportExportTarget> QtReportDialogs::reportTarget(QWidget& owner,
                                                                const QString& suggested) {
    const auto chosen =
        chooseExportFile(owner, QStringLiteral("Export Report"), suggested, kReportTypes);
    if (!chosen) {
        return std::nullopt;
    }
    return ReportExportTarget{chosen->path, static_cast<ReportFormat>(chosen->type)};
}

} // namespace zelmora
