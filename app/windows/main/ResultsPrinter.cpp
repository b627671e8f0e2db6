#include "app/windows/main/ResultsPrinter.h"

#include "app/windows/report/PrintLibrary.h"
#include "engine/ResultTexts.h"
#include "print/DocumentPrinter.h"
#include "setup/ResultsHtml.h"

#include <QPagedPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace zelmora {

namespace {

// The export's page styles itself for browsers, with custom properties and
// media queries that Qt's rich-text engine does not read; the printed page
// gets the same look in the CSS that engine does read. Black on white
// whatever the desktop's scheme: the page is for paper.
const QString kPrintStyle =
    QStringLiteral("body { color: #000000; background-color: #ffffff; }"
                   "table { border-collapse: collapse; margin-top: 4px; margin-bottom: 12px; }"
                   "th, td { border: 1px solid #808080; padding: 1px 7px; }"
                   "td { text-align: right; }"
                   "td.clipped { color: #b00020; font-style: italic; }");

// What the printed full-power line says at its end, in words, so it shows
// on a printer without colour.
const QString kFullPowerMark = QStringLiteral("full power");

QString firstField(std::string_view line) {
    const auto fields = setup::tabFields(line);
    return fields.empty() ? QString()
                          : QString::fromStdString(std::string(setup::trimmedField(fields[0])));
}

// The result table of the page: the one with a row for each result line
// below its header rows, its first cells the lines' first fields.
QTextTable* resultTable(QTextDocument& page, const setup::ResultsExport& results, int headerRows) {
    for (QTextFrame* frame : page.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr ||
            table->rows() != headerRows + static_cast<int>(results.lines.size())) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; same && i < results.lines.size(); ++i) {
            const QTextTableCell cell = table->cellAt(headerRows + static_cast<int>(i), 0);
            QTextCursor text = cell.firstCursorPosition();
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            same = text.selectedText() == firstField(results.lines[i]);
        }
        if (same) {
            return table;
        }
    }
    return nullptr;
}

// The full-power line as the export marks it, shaded and bold, and with
// its mark in words in a column of its own after the line's values.
void markFullPowerLine(QTextDocument& page, const setup::ResultsExport& results) {
    if (results.fullPowerLine < 0 ||
        static_cast<std::size_t>(results.fullPowerLine) >= results.lines.size()) {
        return;
    }
    const int headerRows = static_cast<int>(setup::textLines(results.header).size());
    QTextTable* table = resultTable(page, results, headerRows);
    if (table == nullptr) {
        return;
    }
    table->appendColumns(1);
    const int row = headerRows + results.fullPowerLine;
    // The mark's column is empty but for the mark: no ruled boxes down it.
    const int markColumn = table->columns() - 1;
    for (int other = 0; other < table->rows(); ++other) {
        if (other == row) {
            continue;
        }
        QTextTableCell cell = table->cellAt(other, markColumn);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setTopBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setRightBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_None);
        cell.setFormat(format);
    }
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setBackground(QColor(0xe0, 0xe0, 0xe0));
    for (int column = 0; column < table->columns(); ++column) {
        QTextTableCell cell = table->cellAt(row, column);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setBackground(marked.background());
        cell.setFormat(format);
        QTextCursor text = cell.firstCursorPosition();
        text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        text.mergeCharFormat(marked);
    }
    QTextCursor mark = table->cellAt(row, markColumn).firstCursorPosition();
    QTextBlockFormat left = mark.blockFormat();
    left.setAlignment(Qt::AlignLeft);
    mark.setBlockFormat(left);
    mark.insertText(kFullPowerMark, marked);
}

} // namespace

void printResults(QPagedPaintDevice& pages, const setup::ResultsExport& results,
                  const setup::SetupDocument& setup) {
    QTextDocument page;
    page.setDefaultStyleSheet(kPrintStyle);
    page.setHtml(QString::fromStdString(setup::resultsHtml(results, setup)));
    markFullPowerLine(page, results);
    const PrinterLoad load = PrintLibrary::ofThisProgram().printer();
    if (load.printer != nullptr) {
        load.printer->printDocument(page, pages);
    } else {
        // The preview came from the print library, so it is loaded; this
        // is only the page should it ever be drawn without it.
        page.print(&pages);
    }
}

} // namespace zelmora
