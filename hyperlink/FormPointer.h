/*
 * FormPointer.h - the mouse pointer of a window the caller lends to the control:
 * its pointer image (MouseIcon) and its pointer kind (MousePointer: 0 default,
 * 99 the custom image).
 *
 * Both are kept as dynamic properties of the window, so a host can read back
 * what the control set. The kind is applied to the window and to the rich-text
 * box's viewport, which has a pointer of its own that would otherwise hide the
 * window's while the mouse is over the text.
 */
#pragma once

#include <QCursor>

class QTextEdit;
class QWidget;

namespace zelmora::hyperlink {

namespace FormPointer {

inline constexpr const char* kMouseIconProperty = "MouseIcon";
inline constexpr const char* kMousePointerProperty = "MousePointer";
inline constexpr int kDefault = 0;
inline constexpr int kCustom = 99;

void setMouseIcon(QWidget& window, const QCursor& icon);
void setMousePointer(QWidget& window, QTextEdit& box, int kind);

} // namespace FormPointer

} // namespace zelmora::hyperlink
