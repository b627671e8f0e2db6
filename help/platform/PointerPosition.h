// The pointer-position service: where the mouse pointer is on the screen.
#pragma once

#include <cstdint>

namespace zelmora::help {

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class PointerPosition {
public:
    virtual ~PointerPosition() = default;
    virtual ScreenPoint GetCursorPos() = 0;
};

} // namespace zelmora::help
