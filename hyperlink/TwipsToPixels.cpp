#include "hyperlink/TwipsToPixels.h"

#include "hyperlink/VariantConversion.h"

#include <cstdint>
#include <limits>

namespace zelmora::hyperlink {

Pixels twipsToPixels(float twips, float twipsPerPixel) {
    // Both operands become integers as a float argument becomes a 32-bit
    // integer anywhere on the control's surface.
    const auto dividend = roundToInt32(twips);
    const auto divisor = roundToInt32(twipsPerPixel);
    if (!dividend || !divisor)
        return {0, PixelError::Overflow};
    if (*divisor == 0)
        return {0, PixelError::DivisionByZero};
    if (*dividend == std::numeric_limits<std::int32_t>::min() && *divisor == -1)
        return {0, PixelError::Overflow};
    return {*dividend / *divisor, PixelError::None};
}

} // namespace zelmora::hyperlink
