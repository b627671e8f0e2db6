// The viewer window's frame as kept between runs in the program's settings:
// the outer frame, the client size within it and whether the window was
// maximised, written when the window closes and read back when the next one
// opens, then brought onto the screens there are then (fittedOnScreens). A
// settings file is outside input: values no window on any screen can have
// are dropped, and every size and edge is worked out without overflow.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

class QSettings;

namespace zelmora::help {

struct ViewerFrame {
    QRect frame;  // outer frame, in screen pixels
    QSize client; // the window less its title bar and borders
    bool maximized = false;
};

void saveViewerFrame(QSettings& settings, const ViewerFrame& frame);

// The frame saved in `settings`; nothing when there is none, or when it is
// not a window's: an empty or negative size, one larger than any screen
// layout, a client larger than its frame, or edges past what a screen's
// coordinates reach.
std::optional<ViewerFrame> savedViewerFrame(const QSettings& settings);

// Where `saved` goes on screens with these available areas (`primary`
// indexes the primary one): the frame fitted onto one of them, and the
// client shrunk with it and kept at least 1 x 1.
ViewerFrame restoredViewerFrame(const ViewerFrame& saved, const QList<QRect>& availableAreas,
                                qsizetype primary);

} // namespace zelmora::help
