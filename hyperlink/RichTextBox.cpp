#include "RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QPoint>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

RichTextBox::RichTextBox(QTextEdit& box) : m_box(box), m_selection(box.textCursor()) {}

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

void RichTextBox::loadText() {
    if (m_textLoaded)
        return;
    m_textLoaded = true;
    // toPlainText gives one '\n' per editor line break (paragraph or line
    // separator) and keeps every other character in place, so counting '\n'
    // lines the editor's positions up with ours.
    const QString plain = m_box.toPlainText();
    for (qsizetype at = plain.indexOf(QLatin1Char('\n')); at >= 0;
         at = plain.indexOf(QLatin1Char('\n'), at + 1))
        m_lineBreaks.push_back(static_cast<int>(at));
    if (m_lineBreaks.empty()) {
        m_text = plain;
        return;
    }
    // Copied piecewise between the known line breaks: far quicker on long texts
    // than a search-and-replace.
    m_text.reserve(plain.size() + static_cast<qsizetype>(m_lineBreaks.size()));
    qsizetype from = 0;
    for (const int lineFeed : m_lineBreaks) {
        m_text.append(plain.constData() + from, lineFeed - from);
        m_text.append(QLatin1String("\r\n"));
        from = lineFeed + 1;
    }
    m_text.append(plain.constData() + from, plain.size() - from);
}

const QString& RichTextBox::Text() {
    loadText();
    return m_text;
}

int RichTextBox::toEditor(int boxPosition) const {
    // The n-th line break (zero-based) has its line feed at box position
    // editorPosition + n + 1; every line feed before boxPosition is one extra
    // character the editor does not count.
    int low = 0;
    int high = static_cast<int>(m_lineBreaks.size());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_lineBreaks[middle] + middle + 1 < boxPosition)
            low = middle + 1;
        else
            high = middle;
    }
    return boxPosition - low;
}

int RichTextBox::toBox(int editorPosition) const {
    const auto before = std::lower_bound(m_lineBreaks.begin(), m_lineBreaks.end(), editorPosition) -
                        m_lineBreaks.begin();
    return editorPosition + static_cast<int>(before);
}

void RichTextBox::setVisible(bool visible) {
    m_box.setVisible(visible);
}

int RichTextBox::Find(const QString& text, int start) {
    loadText();
    if (start < 0)
        start = 0;
    return static_cast<int>(m_text.indexOf(text, start, Qt::CaseInsensitive));
}

void RichTextBox::setSelStart(int start) {
    loadText();
    const int last = static_cast<int>(m_text.size());
    m_selection.setPosition(toEditor(std::clamp(start, 0, last)));
    m_selectionChanged = true;
}

void RichTextBox::setSelLength(int length) {
    loadText();
    const int anchorBox = toBox(m_selection.anchor());
    const int last = static_cast<int>(m_text.size());
    const int end = std::clamp(anchorBox + std::max(length, 0), 0, last);
    m_selection.setPosition(m_selection.anchor());
    m_selection.setPosition(toEditor(end), QTextCursor::KeepAnchor);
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
    loadText();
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
    return toBox(position);
}
