#include "app/windows/main/QtDocumentDialogs.h"

#include "app/services/SaveFileChoice.h"
#include "app/windows/report/PrintLibrary.h"
#include "print/DocumentPrinter.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zelmora {

namespace {

const FileType kSetupType{QStringLiteral("Zelmora setups"), {QStringLiteral("json")}};
// In the order of ExportFormat.
const QList<FileType> kExportTypes{
    {QStringLiteral("CSV for spreadsheets"), {QStringLiteral("csv")}},
    {QStringLiteral("Web page"), {QStringLiteral("html"), QStringLiteral("htm")}}};

} // namespace

QString QtDocumentDialogs::setupToOpen(QWidget& owner, const QString& folder) {
    return QFileDialog::getOpenFileName(&owner, QStringLiteral("Open Setup"), folder,
                                        kSetupType.filter());
}

QString QtDocumentDialogs::setupToSave(QWidget& owner, const QString& suggested) {
    const auto chosen =
        chooseFileToSave(owner, QStringLiteral("Save Setup As"), suggested, kSetupType);
    return chosen ? chosen->path : QString();
}

std::optional<ExportTarget> QtDocumentDialogs::exportTarget(QWidget& owner,
                                                            const QString& suggested) {
    const auto chosen =
        chooseExportFile(owner, QStringLiteral("Export Results"), suggested, kExportTypes);
    if (!chosen) {
        return std::nullopt;
    }
    return ExportTarget{chosen->path, static_cast<ExportFormat>(chosen->type)};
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
