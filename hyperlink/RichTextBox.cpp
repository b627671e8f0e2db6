#include "hyperlink/RichTextBox.h"

#include "hyperlink/BoxTextCache.h"
#include "hyperlink/BoxTextIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QPoint>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace zelmora::hyperlink {

RichTextBox::RichTextBox(QTextEdit& box, BoxTextCache& texts)
    : box_(box), texts_(texts), selection_(box.textCursor()) {}

RichTextBox::~RichTextBox() {
    applySelection();
}

void RichTextBox::applySelection() {
    if (editing_) {
        editing_ = false;
        selection_.endEditBlock();
    }
    if (!selectionChanged_)
        return;
    selectionChanged_ = false;
    box_.setTextCursor(selection_);
}

const BoxTextIndex& RichTextBox::index() {
    if (index_ == nullptr)
        index_ = texts_.indexOf(box_);
    return *index_;
}

const QString& RichTextBox::Text() {
    return index().text();
}

void RichTextBox::setVisible(bool visible) {
    box_.setVisible(visible);
}

int RichTextBox::Find(const QString& text, int start) {
    if (start < 0)
        start = 0;
    return static_cast<int>(Text().indexOf(text, start, Qt::CaseInsensitive));
}

void RichTextBox::setSelStart(int start) {
    const int last = static_cast<int>(Text().size());
    selection_.setPosition(index().toEditor(std::clamp(start, 0, last)));
    selectionChanged_ = true;
}

void RichTextBox::setSelLength(int length) {
    const BoxTextIndex& positions = index();
    const int anchorBox = positions.toBox(selection_.anchor());
    const int last = static_cast<int>(positions.text().size());
    const int end = std::clamp(anchorBox + std::max(length, 0), 0, last);
    selection_.setPosition(selection_.anchor());
    selection_.setPosition(positions.toEditor(end), QTextCursor::KeepAnchor);
    selectionChanged_ = true;
}

void RichTextBox::mergeIntoSelection(const QTextCharFormat& format) {
    if (!selection_.hasSelection())
        return;
    // One edit block for all format changes: the editor lays the text out again
    // once instead of after every range, and one undo step takes them all back.
    if (!editing_) {
        editing_ = true;
        selection_.beginEditBlock();
    }
    selection_.mergeCharFormat(format);
}

void RichTextBox::setSelBold(bool bold) {
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeIntoSelection(format);
}

void RichTextBox::setSelItalic(bool italic) {
    QTextCharFormat format;
    format.setFontItalic(italic);
    mergeIntoSelection(format);
}

void RichTextBox::setSelUnderline(std::int16_t underline) {
    QTextCharFormat format;
    format.setFontUnderline(underline != 0);
    mergeIntoSelection(format);
}

void RichTextBox::setSelColor(std::int32_t colour) {
    const auto bgr = static_cast<std::uint32_t>(colour);
    QTextCharFormat format;
    format.setForeground(QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                                static_cast<int>((bgr >> 16) & 0xFFu)));
    mergeIntoSelection(format);
}

int RichTextBox::charFromPos(const QPoint& boxPixels) {
    if (box_.document()->isEmpty())
        return -1;
    const QPoint inViewport = box_.viewport()->mapFrom(&box_, boxPixels);
    const QTextCursor hit = box_.cursorForPosition(inViewport);
    int position = hit.position();
    // The editor answers the caret position nearest the point, which lies after
    // the character when the point is on its right half; the box answers the
    // character whose cell holds the point.
    if (position > 0 && inViewport.x() < box_.cursorRect(hit).left())
        --position;
    return index().toBox(position);
}

} // namespace zelmora::hyperlink
