// A PDF file as a reader sees it: its pages rendered to pictures by
// pdftoppm and its text laid out by pdftotext -layout, the tools a user's
// viewer is built on. The suite that includes this defines ZELMORA_PDFTOPPM
// and ZELMORA_PDFTOTEXT, the tools' paths.
#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace zelmora::testing {

inline QByteArray runPdfTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ": " << tool.readAllStandardError().toStdString();
        return {};
    }
    return tool.readAllStandardOutput();
}

// Every page of `pdf` at `dpi` pixels an inch, first page first.
inline std::vector<QImage> pdfPageImages(const QString& pdf, int dpi) {
    QTemporaryDir folder;
    runPdfTool(QStringLiteral(ZELMORA_PDFTOPPM),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                folder.filePath(QStringLiteral("page"))});
    std::vector<QImage> pages;
    // pdftoppm numbers the pages with as many digits as the last one needs.
    for (const QString& name :
         QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name)) {
        pages.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

// The text of every page, laid out as on the page: columns apart stay apart.
inline QString pdfLayoutText(const QString& pdf) {
    return QString::fromUtf8(runPdfTool(QStringLiteral(ZELMORA_PDFTOTEXT),
                                        {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

// The smallest rectangle holding every pixel of `page` that is not near white.
inline QRect inkedArea(const QImage& page) {
    QRect area;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(line[x]) < 235) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

} // namespace zelmora::testing
