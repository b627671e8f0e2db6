#include "QtDocumentPrinter.h"

#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace zelmora {

void QtDocumentPrinter::previewPrint(QWidget& owner, const QString& title,
                                     const std::function<void(QPagedPaintDevice&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &owner);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}

bool QtDocumentPrinter::writePdf(QTextDocument& page, const QString& path, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    page.print(&printer);
    return printer.printerState() != QPrinter::Error && QFileInfo(path).size() > 0;
}

} // namespace zelmora
