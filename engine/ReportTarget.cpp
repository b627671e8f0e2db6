#include "engine/ReportTarget.h"

#include "engine/NumberText.h"

#include <charconv>
#include <cmath>

namespace zelmora {

namespace {

bool inRange(double value, double low, double high) {
    // Written so that nan fails both comparisons and so the range.
    return value >= low && value <= high;
}

// Shortest text that reads back as `value`, independent of the locale.
std::string shortestText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// "The target level must be a number from 0 to 150 dB, not 'abc'."
std::string refusal(std::string_view what, double low, double high, std::string_view quoted) {
    return "The " + std::string(what) + " must be a number from " + shortestText(low) + " to " +
           shortestText(high) + " dB, not " + std::string(quoted) + ".";
}

std::string targetRefusal(std::string_view quoted) {
    return refusal("target level", kMinTargetDb, kMaxTargetDb, quoted);
}

std::string marginRefusal(std::string_view quoted) {
    return refusal("safety margin", kMinSafetyMarginDb, kMaxSafetyMarginDb, quoted);
}

} // namespace

bool isTargetInRange(double targetDb) {
    return inRange(targetDb, kMinTargetDb, kMaxTargetDb);
}

bool isSafetyMarginInRange(double safetyMarginDb) {
    return inRange(safetyMarginDb, kMinSafetyMarginDb, kMaxSafetyMarginDb);
}

std::optional<std::string> checkReportTarget(const ReportTarget& target) {
    if (!isTargetInRange(target.targetDb)) {
        return targetRefusal(shortestText(target.targetDb));
    }
    if (!isSafetyMarginInRange(target.safetyMarginDb)) {
        return marginRefusal(shortestText(target.safetyMarginDb));
    }
    return std::nullopt;
}

std::variant<ReportTarget, std::string>
readReportTarget(std::string_view targetText, std::string_view safetyMarginText, char decimalMark) {
    const auto quoted = [](std::string_view text) { return "'" + std::string(text) + "'"; };
    const std::optional<double> targetDb = parseNumber(targetText, decimalMark);
    if (!targetDb || !isTargetInRange(*targetDb)) {
        return targetRefusal(quoted(targetText));
    }
    const std::optional<double> marginDb = parseNumber(safetyMarginText, decimalMark);
    if (!marginDb || !isSafetyMarginInRange(*marginDb)) {
        return marginRefusal(quoted(safetyMarginText));
    }
    return ReportTarget{*targetDb, *marginDb};
}

} // namespace zelmora
