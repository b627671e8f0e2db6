#include "engine/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <locale.h>

namespace zelmora {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars reports both overflow and underflow as out of range; strtod_l in
// the "C" locale tells them apart (and never looks at the process locale,
// which the toolkit sets from the environment).
double parseOutOfRange(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

} // namespace

std::optional<double> parseNumber(std::string_view text, char decimalMark) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    if (begin == end) {
        return std::nullopt;
    }

    // Validate the whole grammar ourselves, so nothing the converter would
    // also accept (inf, nan, hex) slips through, and copy it out with "."
    // as the decimal mark.
    std::string plain;
    plain.reserve(end - begin);
    std::size_t i = begin;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (negative) {
        plain.push_back('-');
    }
    int mantissaDigits = 0;
    while (i < end && isDigit(text[i])) {
        plain.push_back(text[i++]);
        ++mantissaDigits;
    }
    if (i < end && text[i] == decimalMark) {
        plain.push_back('.');
        ++i;
        while (i < end && isDigit(text[i])) {
            plain.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            plain.push_back(text[i++]);
        }
        int exponentDigits = 0;
        while (i < end && isDigit(text[i])) {
            plain.push_back(text[i++]);
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != end) {
        return std::nullopt;
    }

    double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        value = parseOutOfRange(plain);
    } else if (ec != std::errc() || ptr != plain.data() + plain.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

constexpr std::array<std::uint64_t, 4> kPow10{1, 10, 100, 1000};

void appendDigits(std::string& out, std::string_view digits, int minimumWidth) {
    for (int pad = minimumWidth - static_cast<int>(digits.size()); pad > 0; --pad) {
        out.push_back('0');
    }
    out.append(digits);
}

// Writes `units` counts of 10^-decimals as "<integer digits>.<decimals>".
void appendUnits(std::string& out, std::string_view units, NumberPattern pattern) {
    const auto d = static_cast<std::size_t>(pattern.decimals);
    std::string_view integerPart;
    std::string fraction;
    if (units.size() > d) {
        integerPart = units.substr(0, units.size() - d);
        fraction = std::string(units.substr(units.size() - d));
    } else {
        fraction = std::string(d - units.size(), '0') + std::string(units);
    }
    while (integerPart.size() > 1 && integerPart.front() == '0') {
        integerPart.remove_prefix(1);
    }
    if (integerPart == "0") {
        integerPart = {};
    }
    appendDigits(out, integerPart, pattern.integerDigits);
    if (d > 0) {
        out.push_back('.');
        out.append(fraction);
    }
}

// Exact decimal rounding of the value as it reads at 15 significant digits.
// Returns the count of 10^-decimals units as a digit string.
enum class Tie { AwayFromZero, ToEven };

std::string unitsFromSignificantDigits(double magnitude, int decimals, Tie tie) {
    char buf[32];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    // buf: d.ddddddddddddddde[+-]xx
    std::string digits;
    digits.push_back(buf[0]);
    digits.append(buf + 2, buf + 16);
    // The exponent follows 'e' and its sign; to_chars writes no terminator.
    const char* exponentDigits = buf + 18;
    int exponent = 0;
    std::from_chars(exponentDigits, res.ptr, exponent);
    if (buf[17] == '-') {
        exponent = -exponent;
    }

    // Digits of the 15 that lie at or above the last kept decimal.
    const int keep = exponent + 1 + decimals;
    if (keep < 0) {
        return "0";
    }
    std::string units;
    if (keep >= static_cast<int>(digits.size())) {
        units = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
        return units;
    }
    units = digits.substr(0, static_cast<std::size_t>(keep));
    const char first = digits[static_cast<std::size_t>(keep)];
    bool up = first >= '5';
    if (tie == Tie::ToEven && first == '5' &&
        digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) == std::string::npos) {
        const char last = units.empty() ? '0' : units.back();
        up = (last - '0') % 2 == 1;
    }
    if (up) {
        // Carry upward on the magnitude.
        int pos = static_cast<int>(units.size()) - 1;
        while (pos >= 0 && units[static_cast<std::size_t>(pos)] == '9') {
            units[static_cast<std::size_t>(pos)] = '0';
            --pos;
        }
        if (pos < 0) {
            units.insert(units.begin(), '1');
        } else {
            ++units[static_cast<std::size_t>(pos)];
        }
    }
    return units.empty() ? "0" : units;
}

} // namespace

void appendPattern(std::string& out, double value, NumberPattern pattern) {
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * static_cast<double>(kPow10[pattern.decimals]);

    // Fast path: away from a decimal tie, rounding the binary value and
    // rounding its 15-digit reading agree, so plain integer arithmetic
    // gives the digits. The margin covers the 15-digit reading's error.
    if (scaled < 4.0e15) {
        // Truncation is floor here (scaled >= 0) and needs no library call.
        const double whole = static_cast<double>(static_cast<std::uint64_t>(scaled));
        const double fraction = scaled - whole;
        const double margin = 1e-14 * (scaled > 1 ? scaled : 1);
        if (std::fabs(fraction - 0.5) > margin) {
            const auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            const std::uint64_t unit = kPow10[pattern.decimals];
            std::uint64_t integerPart = units / unit;
            std::uint64_t fractionPart = units % unit;

            // Written right to left into one buffer, appended once.
            char buf[48];
            char* p = buf + sizeof buf;
            for (int k = 0; k < pattern.decimals; ++k) {
                *--p = static_cast<char>('0' + fractionPart % 10);
                fractionPart /= 10;
            }
            if (pattern.decimals > 0) {
                *--p = '.';
            }
            // Two digits per step from a pair table: half the divisions.
            static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                             "25262728293031323334353637383940414243444546474849"
                                             "50515253545556575859606162636465666768697071727374"
                                             "75767778798081828384858687888990919293949596979899";
            char* const integerEnd = p;
            while (integerPart >= 10) {
                const auto pair = static_cast<std::size_t>(integerPart % 100) * 2;
                integerPart /= 100;
                *--p = kPairs[pair + 1];
                *--p = kPairs[pair];
            }
            if (integerPart != 0) {
                *--p = static_cast<char>('0' + integerPart);
            }
            while (integerEnd - p < pattern.integerDigits) {
                *--p = '0';
            }
            if (value < 0) {
                *--p = '-';
            }
            out.append(pattern.prefix);
            out.append(p, static_cast<std::size_t>(buf + sizeof buf - p));
            return;
        }
    }
    out.append(pattern.prefix);
    const std::string units =
        unitsFromSignificantDigits(magnitude, pattern.decimals, Tie::AwayFromZero);
    if (value < 0) {
        out.push_back('-');
    }
    appendUnits(out, units, pattern);
}

double roundedUnitsAtTie(double value, int decimals) {
    const std::string digits = unitsFromSignificantDigits(std::fabs(value), decimals, Tie::ToEven);
    double units = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), units);
    return value < 0 ? -units : units;
}

std::string formatPattern(double value, NumberPattern pattern) {
    std::string out;
    appendPattern(out, value, pattern);
    return out;
}

} // namespace zelmora
