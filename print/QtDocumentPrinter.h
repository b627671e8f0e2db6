// The printer of the print library: Qt's print preview dialog and its PDF
// writer.
#pragma once

#include "print/DocumentPrinter.h"

namespace zelmora::print {

class QtDocumentPrinter final : public DocumentPrinter {
public:
    void previewPrint(QWidget& owner, const QString& title,
                      const std::function<void(QPagedPaintDevice&)>& paint) override;
    void printDocument(QTextDocument& page, QPagedPaintDevice& pages) override;
    QByteArray pdfBytes(QTextDocument& page, const QString& title) override;
};

} // namespace zelmora::print
