/*
 * Walks the page text fragment by fragment and gives a new foreground to text that contrasts too
 * little with what lies behind it. For each fragment backgroundOf finds the colour behind,
 * pageContrast compares the two through their luminances, and a result below kPageReadableContrast
 * leads to a merge of the palette's text or base colour. The document itself is edited, so a
 * freshly loaded page needs its own call.
 */
#include "help/viewer/window/PageColours.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace zelmora::help {

namespace {

// Turns one sRGB component from 0 to 1 into linear light; luminance may only weigh linear values.
double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0. toRgb comes first because a QColor may
// hold another colour model.
double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

// What lies behind a text: its own background, its paragraph's, its table
// cell's, else the page's.
QColor backgroundOf(const QTextCharFormat& text, const QTextBlock& block,
                    const QTextDocument& document, const QColor& page) {
    if (text.background().style() != Qt::NoBrush) {
        return text.background().color();
    }
    if (block.blockFormat().background().style() != Qt::NoBrush) {
        return block.blockFormat().background().color();
    }
    // The cursor needs a non-const document but is only moved here, to learn which table holds the
    // block.
    QTextCursor at(const_cast<QTextDocument*>(&document));
    at.setPosition(block.position());
    if (const QTextTable* table = at.currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        if (cell.isValid() && cell.format().background().style() != Qt::NoBrush) {
            return cell.format().background().color();
        }
    }
    return page;
}

} // namespace

// The order of the arguments does not matter. Grey #808080 has luminance 0.216, so on white it
// gives 1.05 / 0.266, about 3.9: below 4.5, hence recoloured.
double pageContrast(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void keepPageReadable(QTextEdit& view) {
    QTextDocument& document = *view.document();
    const QPalette& palette = view.palette();
    const QColor page = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    QTextCursor cursor(&document);
    // One edit block groups the recolourings into a single change of the document.
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A link keeps the scheme's link colour, which the scheme makes
            // readable; a named place in the page is only text.
            if (!format.anchorHref().isEmpty()) {
                continue;
            }
            const QColor behind = backgroundOf(format, block, document, page);
            const QColor colour =
                format.foreground().style() != Qt::NoBrush ? format.foreground().color() : text;
            if (pageContrast(colour, behind) >= kPageReadableContrast) {
                continue;
            }
            // Holds a foreground and nothing else, so the merge leaves font, size and background
            // as they were. On a tie the text colour wins.
            QTextCharFormat readable;
            readable.setForeground(pageContrast(text, behind) >= pageContrast(page, behind) ? text
                                                                                            : page);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(readable);
        }
    }
    cursor.endEditBlock();
}

} // namespace zelmora::help
