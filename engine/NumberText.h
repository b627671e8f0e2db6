// Numbers as the user types them and as the result area writes them.
// Reading takes the decimal mark from the caller (the window passes its
// locale's); writing follows the fixed digit patterns of the result texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmora {

// Reads a number typed into an entry field: blanks around it, an optional
// sign, digits with at most one `decimalMark`, an optional exponent.
// Refuses empty and blank-only text, nan/inf spellings, hex, a second mark,
// thousands separators and values that overflow to infinity.
std::optional<double> parseNumber(std::string_view text, char decimalMark);

// A digit pattern such as "00000.0": a literal prefix, the minimum number of
// integer digits (zero-filled) and the exact number of decimals.
struct NumberPattern {
    std::string_view prefix;
    int integerDigits;
    int decimals;
};

inline constexpr NumberPattern kTotalWattsPattern{"", 5, 1};     // "00000.0"
inline constexpr NumberPattern kPowerSharePattern{"", 3, 2};     // "000.00"
inline constexpr NumberPattern kSplPattern{"", 3, 1};            // "000.0"
inline constexpr NumberPattern kChannelWattsPattern{"", 4, 2};   // "0000.00"
inline constexpr NumberPattern kChannelSharePattern{"  ", 3, 1}; // "  000.0"

// Appends `value` written with `pattern`: rounded half away from zero as the
// number reads at 15 significant digits (so 0.15 gives "000.2"), more
// integer digits when needed, "-" before every negative value (so -0.04
// gives "-000.0"). `value` must be finite.
void appendPattern(std::string& out, double value, NumberPattern pattern);
std::string formatPattern(double value, NumberPattern pattern);

// round(value * 10^decimals) for the value as it reads at 15 significant
// digits, ties to even: 12.345 (stored a little below) and 12.345000000000004
// both give 1234. |value| * 10^decimals must stay below 4e15; decimals 0..3.
// Inline, as it runs for every channel of every result line; ties take the
// exact path.
double roundedUnitsAtTie(double value, int decimals);

inline double roundedUnitsHalfEven(double value, int decimals) {
    constexpr double kScale[] = {1, 10, 100, 1000};
    const double magnitude = value < 0 ? -value : value;
    const double scaled = magnitude * kScale[decimals];
    const double whole = static_cast<double>(static_cast<unsigned long long>(scaled));
    const double fraction = scaled - whole;
    const double margin = 1e-14 * (scaled > 1 ? scaled : 1);
    const double offTie = fraction - 0.5;
    if (offTie > margin || offTie < -margin) {
        // Away from a tie the binary value and its 15-digit reading agree.
        const double units = offTie > 0 ? whole + 1 : whole;
        return value < 0 ? -units : units;
    }
    return roundedUnitsAtTie(value, decimals);
}

} // namespace zelmora
