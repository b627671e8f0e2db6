#include "QtDocumentDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zelmora {

namespace {

const QString kSetupFilter = QStringLiteral("Zelmora setups (*.json)");
const QString kCsvFilter = QStringLiteral("CSV for spreadsheets (*.csv)");
const QString kHtmlFilter = QStringLiteral("Web page (*.html *.htm)");

// The dialog does not add the suffix of the chosen filter on every
// desktop; a name without one gets it, so the file opens in the right
// program.
QString withSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + QLatin1Char('.') + suffix;
}

} // namespace

QString QtDocumentDialogs::setupToOpen(QWidget& owner, const QString& folder) {
    return QFileDialog::getOpenFileName(&owner, QStringLiteral("Open Setup"), folder, kSetupFilter);
}

QString QtDocumentDialogs::setupToSave(QWidget& owner, const QString& suggested) {
    return withSuffix(QFileDialog::getSaveFileName(&owner, QStringLiteral("Save Setup As"),
                                                   suggested, kSetupFilter),
                      QStringLiteral("json"));
}

std::optional<ExportTarget> QtDocumentDialogs::exportTarget(QWidget& owner,
                                                            const QString& suggested) {
    QString filter = kCsvFilter;
    const QString path =
        QFileDialog::getSaveFileName(&owner, QStringLiteral("Export Results"), suggested,
                                     kCsvFilter + QStringLiteral(";;") + kHtmlFilter, &filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const bool html = filter == kHtmlFilter;
    return ExportTarget{withSuffix(path, html ? QStringLiteral("html") : QStringLiteral("csv")),
                        html ? ExportFormat::Html : ExportFormat::Csv};
}

void QtDocumentDialogs::previewPrint(QWidget& owner, const std::function<void(QPrinter&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &owner);
    preview.setWindowTitle(QStringLiteral("Print Results"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}

} // namespace zelmora
