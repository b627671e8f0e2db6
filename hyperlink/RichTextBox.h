/*
 * RichTextBox.h - the rich-text box operations the Hyperlink control uses, on a
 * Qt rich-text editor the caller lends for one call.
 *
 * Positions here are the box's positions: zero-based, with a line break counted
 * as the two characters carriage return and line feed, exactly as Text() spells
 * it, so that box position p is character p + 1 of Text(). The adapter
 * translates them to and from the editor's own positions (one per line break).
 *
 * The text and the position translation come from the control's BoxTextCache,
 * fetched once per adapter, because the control only changes formats, never
 * text, while it holds the box. Selection changes are made on a private
 * cursor and handed to the editor when the adapter goes away (or on
 * applySelection), and format changes are gathered in one edit block, so
 * formatting a thousand ranges lays out and repaints the editor once.
 */
#pragma once

#include <QString>
#include <QTextCursor>

#include <cstdint>
#include <memory>

class QPoint;
class QTextEdit;

namespace zelmora::hyperlink {

class BoxTextCache;
class BoxTextIndex;

class RichTextBox {
public:
    RichTextBox(QTextEdit& box, BoxTextCache& texts);
    ~RichTextBox();
    RichTextBox(const RichTextBox&) = delete;
    RichTextBox& operator=(const RichTextBox&) = delete;

    const QString& Text();
    void setVisible(bool visible);
    // Case-insensitive search from start, ignoring word boundaries, selecting
    // nothing; the box position of the match or -1.
    int Find(const QString& text, int start);
    void setSelStart(int start);
    void setSelLength(int length);
    void setSelBold(bool bold);
    void setSelItalic(bool italic);
    void setSelUnderline(std::int16_t underline);
    // colour as 0x00BBGGRR
    void setSelColor(std::int32_t colour);
    // The character under a point given in pixels relative to the box's outer
    // top-left corner: its box position, or -1 for an empty box.
    int charFromPos(const QPoint& boxPixels);
    // Hands the selection made so far to the editor now rather than at the end.
    void applySelection();

private:
    const BoxTextIndex& index();
    void mergeIntoSelection(const class QTextCharFormat& format);

    QTextEdit& box_;
    BoxTextCache& texts_;
    std::shared_ptr<const BoxTextIndex> index_;
    QTextCursor selection_;
    bool selectionChanged_ = false;
    bool editing_ = false;
};

} // namespace zelmora::hyperlink
