// The program's window icon, from bitmaps rendered from its SVG picture when
// the program is built and kept as bare pixels: no SVG or image plug-in is
// loaded to show a window, and nothing is decoded.
#pragma once

#include <QIcon>

namespace zelmora {

QIcon programIcon();

} // namespace zelmora
