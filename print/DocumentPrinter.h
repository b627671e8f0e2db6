// Printing as the windows see it: the print preview the user prints from,
// and a rich-text page made into a PDF document. Printing lives in a library
// of its own, libzelmora-print.so, which the program loads the first time
// something is printed (PrintLibrary): Qt's printing library then loads
// with it rather than with every start.
//
// The library exports two C functions: one answers the version of this
// interface it was built with, the other gives the library's one printer.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace zelmora::print {

class DocumentPrinter {
public:
    // Raised whenever this class changes, so a library built against another
    // version of it is refused rather than called.
    static constexpr int kInterfaceVersion = 3;

    virtual ~DocumentPrinter() = default;

    // A preview, owned by `owner` and captioned `title`, of what `paint`
    // draws; the user prints from there (to paper or, through the printer
    // dialog, to a PDF file) or closes it.
    virtual void previewPrint(QWidget& owner, const QString& title,
                              const std::function<void(QPagedPaintDevice&)>& paint) = 0;

    // `page` laid out on the pages of `pages` and drawn there: every
    // picture scaled down, its shape kept, until it fits inside the page's
    // margins, so nothing runs off the paper.
    virtual void printDocument(QTextDocument& page, QPagedPaintDevice& pages) = 0;

    // `page` as a PDF document named `title`, laid out as printDocument lays
    // it on the paper a printer would use, turned to landscape when its
    // pictures show larger that way; empty when it could not be made. The
    // program writes the bytes through its atomic writer, so a failed export
    // never harms an old file.
    virtual QByteArray pdfBytes(QTextDocument& page, const QString& title) = 0;
};

// The library's exported functions, by name and type.
inline constexpr char kPrintVersionFunction[] = "zelmora_print_interface_version";
inline constexpr char kPrinterFunction[] = "zelmora_document_printer";
using PrintVersionFunction = int (*)();
using PrinterFunction = DocumentPrinter* (*)();

} // namespace zelmora::print
