#include "QtDocumentDialogs.h"

#include "SaveFileChoice.h"

#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zelmora {

namespace {

const QString kSetupFilter = QStringLiteral("Zelmora setups (*.json)");
const QString kCsvFilter = QStringLiteral("CSV for spreadsheets (*.csv)");
const QString kHtmlFilter = QStringLiteral("Web page (*.html *.htm)");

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
    const auto chosen = chooseFileToSave(owner, QStringLiteral("Export Results"), suggested,
                                         {kCsvFilter, QStringLiteral("csv")},
                                         {kHtmlFilter, QStringLiteral("html")});
    if (!chosen) {
        return std::nullopt;
    }
    return ExportTarget{chosen->path, chosen->secondType ? ExportFormat::Html : ExportFormat::Csv};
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
