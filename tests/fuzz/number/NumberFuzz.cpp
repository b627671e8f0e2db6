// Typed numbers and the result patterns. The first byte picks the decimal
// mark and a pattern; the rest is the text a user typed. Whatever is read
// must write back through every pattern without overflowing the
// rounding's limits, and the writing must read back to within its rounding.
#include "engine/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr zelmora::NumberPattern kPatterns[] = {
    zelmora::kTotalWattsPattern, zelmora::kPowerSharePattern, zelmora::kSplPattern,
    zelmora::kChannelWattsPattern, zelmora::kChannelSharePattern};

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char mark = (data[0] & 1) ? ',' : '.';
    const auto& pattern = kPatterns[(data[0] >> 1) % std::size(kPatterns)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto value = zelmora::parseNumber(text, mark);
    if (!value) {
        return 0;
    }
    check(std::isfinite(*value));
    // The rounding is exact only below 4e15 units; the result texts never
    // write larger values through the patterns.
    if (std::fabs(*value) * 1000 >= 4e15) {
        return 0;
    }
    const std::string written = zelmora::formatPattern(*value, pattern);
    check(written.compare(0, pattern.prefix.size(), pattern.prefix) == 0);
    const auto reread = zelmora::parseNumber(written, '.');
    check(reread.has_value());
    const double step = std::pow(10.0, -pattern.decimals);
    check(std::fabs(*reread - *value) <= step / 2 + std::fabs(*value) * 1e-14);
    return 0;
}
