#include "print/QtDocumentPrinter.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace zelmora::print {

void QtDocumentPrinter::previewPrint(QWidget& owner, const QString& title,
                                     const std::function<void(QPagedPaintDevice&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &owner);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}

QByteArray QtDocumentPrinter::pdfBytes(QTextDocument& page, const QString& title) {
    // A PDF printer writes only to a named file; the PDF writer takes a
    // buffer. The printer still gives the page: its size (the locale's
    // paper), margins and resolution, so the document looks as printed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setResolution(printer.resolution());
    pdf.setTitle(title);
    page.print(&pdf);
    buffer.close();
    return bytes.startsWith("%PDF") ? bytes : QByteArray();
}

} // namespace zelmora::print
