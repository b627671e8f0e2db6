#include "RichTextBox.h"

#include "BoxTextCache.h"
#include "BoxTextIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QPoint>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

RichTextBox::RichTextBox(QTextEdit& box, BoxTextCache& texts)
    : m_box(box), m_texts(texts), m_selection(box.textCursor()) {}

RichTextBox::~RichTextBox() {
    applySelection();
}

void RichTextBox::applySelection() {
    if (m_editing) {
        m_editing = false;
        m_selection.endEditBlock();
    }
    if (!m_selectionChanged)
        return;
    m_selectionChanged = false;
    m_box.setTextCursor(m_selection);
}

const BoxTextIndex& RichTextBox::index() {
    if (m_index == nullptr)
        m_index = m_texts.indexOf(m_box);
    return *m_index;
}

const QString& RichTextBox::Text() {
    return index().text();
}

void RichTextBox::setVisible(bool visible) {
    m_box.setVisible(visible);
}

int RichTextBox::Find(const QString& text, int start) {
    if (start < 0)
        start = 0;
    return static_cast<int>(Text().indexOf(text, start, Qt::CaseInsensitive));
}

void RichTextBox::setSelStart(int start) {
    const int last = static_cast<int>(Text().size());
    m_selection.setPosition(index().toEditor(std::clamp(start, 0, last)));
    m_selectionChanged = true;
}

void RichTextBox::setSelLength(int length) {
    const BoxTextIndex& positions = index();
    const int anchorBox = positions.toBox(m_selection.anchor());
    const int last = static_cast<int>(positions.text().size());
    const int end = std::clamp(anchorBox + std::max(length, 0), 0, last);
    m_selection.setPosition(m_selection.anchor());
    m_selection.setPosition(positions.toEditor(end), QTextCursor::KeepAnchor);
    m_selectionChanged = true;
}

void RichTextBox::mergeIntoSelection(const QTextCharFormat& format) {
    if (!m_selection.hasSelection())
        return;
    // One edit block for all format changes: the editor lays the text out again
    // once instead of after every range, and one undo step takes them all back.
    if (!m_editing) {
        m_editing = true;
        m_selection.beginEditBlock();
    }
    m_selection.mergeCharFormat(format);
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
    if (m_box.document()->isEmpty())
        return -1;
    const QPoint inViewport = m_box.viewport()->mapFrom(&m_box, boxPixels);
    const QTextCursor hit = m_box.cursorForPosition(inViewport);
    int position = hit.position();
    // The editor answers the caret position nearest the point, which lies after
    // the character when the point is on its right half; the box answers the
    // character whose cell holds the point.
    if (position > 0 && inViewport.x() < m_box.cursorRect(hit).left())
        --position;
    return index().toBox(position);
}
