// The program's window icon, from bitmaps rendered from its SVG picture when
// the program is built. Reading them needs only the toolkit's built-in PNG
// reader: no SVG or image plug-in is loaded to show a window.
#pragma once

#include <QIcon>

namespace zelmora {

QIcon programIcon();

} // namespace zelmora
