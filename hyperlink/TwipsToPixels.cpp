#include "TwipsToPixels.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace zelmora::hyperlink {

namespace {

std::optional<std::int32_t> roundToInt32(float value) {
    // nearbyint honours the default rounding mode, which rounds ties to even.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

} // namespace

Pixels twipsToPixels(float twips, float twipsPerPixel) {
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
