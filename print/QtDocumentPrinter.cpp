#include "print/QtDocumentPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace zelmora::print {

namespace {

// A rich-text document measures in pixels of 1/96 inch when it is laid out
// on no paint device.
constexpr qreal kDocumentUnitsPerPoint = 96.0 / 72.0;

// Paper printed to the edge loses what a printer cannot reach. The PDF's
// page keeps at least these margins; a printer's page without any gets them
// too, while margins the user set stay as they are.
const QMarginsF kLeastMarginsMillimetres(15, 15, 15, 15);

constexpr qreal kLargestFigureScale = 2;

struct PlacedImage {
    int position = 0; // of the image's character in the document
    QTextImageFormat format;
    QSizeF natural; // in document units
};

// The size an image is drawn at when nothing scales it: the width and height
// the markup gives, else the resource's own.
QSizeF naturalSize(const QTextDocument& page, const QTextImageFormat& format) {
    const QImage image =
        page.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    QSizeF size = image.isNull() ? QSizeF() : QSizeF(image.size());
    if (format.width() > 0 && format.height() > 0) {
        return {format.width(), format.height()};
    }
    if (size.isEmpty()) {
        return {};
    }
    if (format.width() > 0) {
        return {format.width(), size.height() * format.width() / size.width()};
    }
    if (format.height() > 0) {
        return {size.width() * format.height() / size.height(), format.height()};
    }
    return size;
}

std::vector<PlacedImage> imagesOf(const QTextDocument& page) {
    std::vector<PlacedImage> images;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat()) {
                continue;
            }
            const QTextImageFormat image = format.toImageFormat();
            const QSizeF natural = naturalSize(page, image);
            if (!natural.isEmpty()) {
                images.push_back({fragment.fragment().position(), image, natural});
            }
        }
    }
    return images;
}

// The room a picture has on a page of `paint` (the page inside its margins,
// in document units): the document's own margin and the paragraph's
// spacing stand around it.
QSizeF roomForImages(const QTextDocument& page, QSizeF paint) {
    const qreal frame = 2 * page.documentMargin();
    // The line a picture stands on takes a little more than the picture.
    constexpr qreal kLineSlack = 24;
    return {std::max(1.0, paint.width() - frame),
            std::max(1.0, paint.height() - frame - kLineSlack)};
}

// The scale that makes every picture fit `room`: below 1 when one must
// shrink, above it by how much the tightest could grow.
qreal fitScale(const std::vector<PlacedImage>& images, QSizeF room) {
    qreal scale = 1e9;
    for (const PlacedImage& image : images) {
        scale = std::min(
            {scale, room.width() / image.natural.width(), room.height() / image.natural.height()});
    }
    return scale;
}

QSizeF paintSize(const QPageLayout& layout) {
    return layout.paintRect(QPageLayout::Point).size() * kDocumentUnitsPerPoint;
}

// Lays `page` out on pages of `layout`'s paint area: each picture that
// does not fit is given a size that does, its shape kept.
void fitToPage(QTextDocument& page, const QPageLayout& layout) {
    const QSizeF paint = paintSize(layout);
    const QSizeF room = roomForImages(page, paint);
    for (const PlacedImage& image : imagesOf(page)) {
        qreal scale = fitScale({image}, room);
        // A figure (a picture wider than half the page, such as a plot
        // grabbed from the screen) is drawn as large as the page allows, up
        // to twice its size; a small picture keeps its size beside the text.
        if (scale > 1 && image.natural.width() * 2 > room.width()) {
            scale = std::min(scale, kLargestFigureScale);
        } else if (scale >= 1) {
            continue;
        }
        QTextImageFormat fitted = image.format;
        fitted.setWidth(image.natural.width() * scale);
        fitted.setHeight(image.natural.height() * scale);
        QTextCursor cursor(&page);
        cursor.setPosition(image.position);
        cursor.setPosition(image.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fitted);
    }
    // A page size makes the document paginated: print() then keeps this
    // layout and only scales it to the device, rather than laying it out
    // anew with margins of its own.
    page.setPageSize(paint);
}

// `layout` with each margin at least `least`.
QPageLayout withMargins(QPageLayout layout, const QMarginsF& least) {
    const QMarginsF now = layout.margins(QPageLayout::Millimeter);
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(
        QMarginsF(std::max(now.left(), least.left()), std::max(now.top(), least.top()),
                  std::max(now.right(), least.right()), std::max(now.bottom(), least.bottom())));
    return layout;
}

// Landscape when the document's pictures come out larger on the paper
// turned; portrait otherwise, as text reads best.
QPageLayout betterOrientation(const QTextDocument& page, QPageLayout layout) {
    const std::vector<PlacedImage> images = imagesOf(page);
    layout.setOrientation(QPageLayout::Portrait);
    const qreal portrait =
        std::min(kLargestFigureScale, fitScale(images, roomForImages(page, paintSize(layout))));
    QPageLayout turned = layout;
    turned.setOrientation(QPageLayout::Landscape);
    const qreal landscape =
        std::min(kLargestFigureScale, fitScale(images, roomForImages(page, paintSize(turned))));
    return landscape > portrait ? turned : layout;
}

} // namespace

void QtDocumentPrinter::previewPrint(QWidget& owner, const QString& title,
                                     const std::function<void(QPagedPaintDevice&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &owner);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}

void QtDocumentPrinter::printDocument(QTextDocument& page, QPagedPaintDevice& pages) {
    if (pages.pageLayout().margins().isNull()) {
        pages.setPageLayout(withMargins(pages.pageLayout(), kLeastMarginsMillimetres));
    }
    const QPageLayout layout = pages.pageLayout();
    fitToPage(page, layout);
    page.print(&pages);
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
    pdf.setPageLayout(
        betterOrientation(page, withMargins(printer.pageLayout(), kLeastMarginsMillimetres)));
    pdf.setResolution(printer.resolution());
    pdf.setTitle(title);
    printDocument(page, pdf);
    buffer.close();
    return bytes.startsWith("%PDF") ? bytes : QByteArray();
}

} // namespace zelmora::print
