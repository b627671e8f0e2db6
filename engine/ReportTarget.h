// The level a headroom report measures each channel against: a target at the
// listening position plus a safety margin kept in reserve. The report window
// reads both from entry fields and zelmora-calc from its options; both go
// through readReportTarget(), or checkReportTarget() when they already hold
// numbers, so the ranges and the messages are the same everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zelmora {

// Reference level: 105 dB peaks per channel at the seat.
inline constexpr double kDefaultTargetDb = 105;
inline constexpr double kDefaultSafetyMarginDb = 3;

// Both ranges include their ends.
inline constexpr double kMinTargetDb = 0;
inline constexpr double kMaxTargetDb = 150;
inline constexpr double kMinSafetyMarginDb = 0;
inline constexpr double kMaxSafetyMarginDb = 20;

struct ReportTarget {
    double targetDb = kDefaultTargetDb;             // dB SPL at the listening position
    double safetyMarginDb = kDefaultSafetyMarginDb; // dB kept above the target

    // The level each channel has to reach: target plus safety margin, dB.
    double requiredDb() const { return targetDb + safetyMarginDb; }
};

// Whether each value is a finite number within its range (ends included).
bool isTargetInRange(double targetDb);
bool isSafetyMarginInRange(double safetyMarginDb);

// The message for the first value out of range or not a finite number,
// naming that value and its range; none when both are usable.
std::optional<std::string> checkReportTarget(const ReportTarget& target);

// Reads the two values as typed (see parseNumber for the accepted forms)
// and checks them. A refusal quotes the text as it was typed.
std::variant<ReportTarget, std::string>
readReportTarget(std::string_view targetText, std::string_view safetyMarginText, char decimalMark);

} // namespace zelmora
