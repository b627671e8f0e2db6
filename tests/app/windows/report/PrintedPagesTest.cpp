// The print library's pages, from the library itself as the program loads
// it: a document with a picture made into a PDF and rendered by pdftoppm.
// A figure (a picture wider than half the page) fills the page's width
// without crossing a margin, a wide one on a landscape page and a tall one
// on a portrait page; a small picture keeps its size, and text alone stays
// portrait.
#include "app/windows/report/PrintLibrary.h"
#include "print/DocumentPrinter.h"
#include "tests/support/PdfPages.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

namespace zelmora::testing {
namespace {

struct PageCase {
    const char* name;
    QSize picture; // in pixels; empty for a page of text alone
    bool landscape;
    // The share of the width inside the margins the picture takes, at least
    // and at most.
    double leastWidthShare;
    double mostWidthShare;
};
void PrintTo(const PageCase& row, std::ostream* out) {
    *out << row.name;
}

const PageCase kPages[] = {
    {"WideFigure", {1600, 900}, true, 0.9, 1.0},
    {"TallFigure", {900, 1600}, false, 0.0, 1.0},
    {"ScreenWideFigure", {700, 400}, true, 0.9, 1.0},
    {"SmallPicture", {60, 40}, false, 0.0, 0.15},
    {"TextAlone", {}, false, 0.0, 1.0},
};

class PrintedPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(PrintedPages, HoldTheWholePictureInsideTheMargins) {
    const PageCase& row = GetParam();
    const PrinterLoad load = PrintLibrary({QCoreApplication::applicationDirPath()}).printer();
    ASSERT_NE(load.printer, nullptr) << load.error.toStdString();

    QTextDocument page;
    QTextCursor cursor(&page);
    cursor.insertText(QStringLiteral("Peak SPL"));
    if (!row.picture.isEmpty()) {
        QImage picture(row.picture, QImage::Format_RGB32);
        picture.fill(Qt::black);
        page.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture.png")),
                         picture);
        cursor.insertBlock();
        QTextImageFormat image;
        image.setName(QStringLiteral("picture.png"));
        cursor.insertImage(image);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(load.printer->pdfBytes(page, QStringLiteral("Page")));
    }

    // A point a pixel; the library keeps margins of 15 mm, 42 points.
    constexpr int kMargin = 42;
    const std::vector<QImage> pages = pdfPageImages(path, 72);
    ASSERT_EQ(pages.size(), 1u) << "the picture was split or pushed to a page of its own";
    const QImage& rendered = pages.front();
    EXPECT_EQ(rendered.width() > rendered.height(), row.landscape)
        << rendered.width() << "x" << rendered.height();
    const QRect printable = rendered.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QRect ink = inkedArea(rendered);
    EXPECT_TRUE(printable.adjusted(-2, -2, 2, 2).contains(ink))
        << "inked out to (" << ink.left() << ", " << ink.top() << ")-(" << ink.right() << ", "
        << ink.bottom() << ") on " << rendered.width() << "x" << rendered.height();
    if (row.picture.isEmpty()) {
        return;
    }
    // The picture stands below the line of text, past the first blank rows.
    const auto blankRow = [&rendered](int y) {
        return inkedArea(rendered.copy(0, y, rendered.width(), 1)).isEmpty();
    };
    int y = ink.top();
    while (y <= ink.bottom() && !blankRow(y)) {
        ++y;
    }
    while (y <= ink.bottom() && blankRow(y)) {
        ++y;
    }
    const QRect picture =
        inkedArea(rendered.copy(0, y, rendered.width(), rendered.height() - y)).translated(0, y);
    ASSERT_FALSE(picture.isEmpty()) << "no picture below the text";
    const double share = double(picture.width()) / printable.width();
    EXPECT_GE(share, row.leastWidthShare);
    EXPECT_LE(share, row.mostWidthShare);
    // It keeps its shape: as much wider than tall as the image, to a point
    // or two of rounding.
    const double wanted = double(row.picture.width()) / row.picture.height();
    EXPECT_NEAR(double(picture.width()) / picture.height(), wanted, wanted * 0.05)
        << picture.width() << "x" << picture.height();
}

INSTANTIATE_TEST_SUITE_P(Pictures, PrintedPages, ::testing::ValuesIn(kPages),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
