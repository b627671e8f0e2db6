#include "app/windows/main/QtDocumentDialogs.h"

#include "app/services/SaveFileChoice.h"
#include "app/windows/report/PrintLibrary.h"
#include "print/DocumentPrinter.h"

#include <QFileDialog>
#include <QMessageBox>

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
    const auto chosen = chooseFileToSave(owner, QStringLiteral("Save Setup As"), suggested,
                                         {{kSetupFilter, QStringLiteral("json")}});
    return chosen ? chosen->path : QString();
}

std::optional<ExportTarget> QtDocumentDialogs::exportTarget(QWidget& owner,
                                                            const QString& suggested) {
    const auto chosen = chooseFileToSave(
        owner, QStringLiteral("Export Results"), suggested,
        {{kCsvFilter, QStringLiteral("csv")}, {kHtmlFilter, QStringLiteral("html")}});
    if (!chosen) {
        return std::nullopt;
    }
    return ExportTarget{chosen->path, chosen->type == 1 ? ExportFormat::Html : ExportFormat::Csv};
}

void QtDocumentDialogs::previewPrint(QWidget& owner,
                                     const std::function<void(QPagedPaintDevice&)>& paint) {
    const QString title = QStringLiteral("Print Results");
    const PrinterLoad load = PrintLibrary::ofThisProgram().printer();
    if (load.printer == nullptr) {
        QMessageBox::warning(&owner, title, load.error);
        return;
    }
    load.printer->previewPrint(owner, title, paint);
}

} // namespace zelmora
