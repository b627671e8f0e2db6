// Placing a top-level window by its outer frame, fully on its screen, and
// bringing a frame saved in an earlier run back onto the screens there are.
//
// A window's frame (title bar and borders) belongs to the window manager and
// its size is known only once the window manager has framed the window, which
// happens after the window is first shown. placeFrame() places the window
// with what is known at once and, when the window is not on the screen yet,
// once more on its first exposure, when the frame is known. Either time the
// target is worked out afresh from the frame's size and kept within the
// available area of the window's screen (the screen less panels and docks).
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace zelmora::desktop {

// Where the outer frame's top-left corner should go, given the frame's size
// and the available area of the screen, both in screen pixels.
using FrameTarget = std::function<QPoint(const QSize& frameSize, const QRect& available)>;

// Places `window`, a top-level widget that is shown or about to be, with its
// outer frame at `target`, moved only as far as needed to lie fully within
// the available area. A resizable window too large for the area is made
// smaller first; a frame that is still larger keeps its top-left corner (the
// title bar) within the area. A later call replaces a placement still
// waiting.
void placeFrame(QWidget& window, FrameTarget target);

// The same, made when `window` is first shown.
void placeFrameWhenFirstShown(QWidget& window, FrameTarget target);

// A frame of this size at `frameTopLeft`, moved into `available`.
QPoint keptWithin(const QRect& available, const QSize& frameSize, QPoint frameTopLeft);

// The frame of this size centred in `available`.
QPoint centredIn(const QRect& available, const QSize& frameSize);

// Where a frame saved in an earlier run goes now, given the available areas
// of today's screens (`primary` indexes the primary one): where it was when
// it lies fully within one of them; otherwise moved, and made smaller when
// it is too large, into the area it overlaps most, or into the primary
// one's when it overlaps none (a screen since unplugged).
QRect fittedOnScreens(const QRect& frame, const QList<QRect>& availableAreas, qsizetype primary);

} // namespace zelmora::desktop
