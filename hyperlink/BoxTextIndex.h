/*
 * BoxTextIndex.h - one reading of a rich-text box's text, spelled as the box
 * spells it, and the translation between box and editor positions.
 *
 * The box counts a line break as the two characters carriage return and line
 * feed; the editor counts it as one position. The index keeps the box's text and
 * the editor positions of the line breaks, so that either translation is one
 * binary search. It is read from the document once and never changes; whoever
 * holds it decides how long it stays true (see BoxTextCache).
 */
#pragma once

#include <QString>

#include <vector>

class QTextDocument;

namespace zelmora::hyperlink {

class BoxTextIndex {
public:
    explicit BoxTextIndex(const QTextDocument& document);

    const QString& text() const { return text_; }
    int toEditor(int boxPosition) const;
    int toBox(int editorPosition) const;

private:
    QString text_;
    // Editor positions of the line breaks, ascending.
    std::vector<int> lineBreaks_;
};

} // namespace zelmora::hyperlink
