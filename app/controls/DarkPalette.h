// A dark colour scheme of the kind desktops offer (light text on dark grey
// faces, a blue selection), for the pictures of the windows and for the
// tests that check every control still reads under one.
#pragma once

#include <QPalette>

namespace zelmora {

QPalette darkPalette();

} // namespace zelmora
