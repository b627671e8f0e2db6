// Whether the window system the toolkit is about to use can be reached at
// all. Without a display the toolkit ends the program with an abort and a
// core dump; the program says what is missing in one line instead.
//
// Only the plain case is decided here: X11 or Wayland, named or chosen by
// default, with its display variable unset. Any other platform (offscreen,
// minimal, vnc, ...) needs no display or is one this check does not know,
// and is left to the toolkit.
#pragma once

#include <QString>

#include <optional>

namespace zelmora {

struct DisplayEnvironment {
    QString qpaPlatform;    // QT_QPA_PLATFORM
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY

    static DisplayEnvironment ofThisProcess();
};

// Why no display can be opened, or nothing when one may be. `platformOption`
// and `displayOption` are the values of -platform and -display, empty when
// not given; -platform takes the place of QT_QPA_PLATFORM.
std::optional<QString> missingDisplay(const QString& platformOption, const QString& displayOption,
                                      const DisplayEnvironment& environment);

} // namespace zelmora
