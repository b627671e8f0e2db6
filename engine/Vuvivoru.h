// The program's acoustic arithmetic: distance losses, decibel/watt
// conversions, the power sum of channel levels and whole-dB truncation.
// Pure functions of plain numbers. Where IEEE arithmetic would quietly give
// inf or nan (division by zero, logarithm of zero or a negative number,
// overflow), the functions return an error instead, which the caller turns
// into its one message.
#pragma once

#include <functional>
#include <string_view>

namespace zelmora {

enum class NumericError { None, DivisionByZero, LogarithmDomain, Overflow };

// A formula's result: a finite value, or the reason there is none.
struct Numeric {
    double value = 0;
    NumericError error = NumericError::None;

    bool ok() const { return error == NumericError::None; }
    static Numeric fail(NumericError e) { return {0, e}; }
};

// Receives the description of a RoundDown failure; the window shows it in a
// "Round Down" message box, the command line prints it.
using RoundDownSink = std::function<void(std::string_view description)>;

namespace Vuvivoru {

inline constexpr double kFeetPerMeter = 3.2808399;
// The loss-per-doubling law scales inverse-square loss by L / 6; exactly 6, not 6.02.
inline constexpr double kReferenceLossPerDoublingDb = 6;
inline constexpr char kRoundDownTitle[] = "Round Down";

// Unit code: 0 means feet, any other value meters (unitCode() of a DistanceUnit).

// Loss in dB from 1 m to `distance` under a law of `lossPerDoublingDb` per
// distance doubled. Distance 0 gives 0 without looking at the law. Fails on a
// negative distance (logarithm) and on a law of 0 with a distance (division).
Numeric DistanceLoss(double distance, double lossPerDoublingDb, int unitCode);

// Loss in dB from 1 m to the listening spot, from an SPL measured at
// `nearDistance` and one measured at the listening spot. Fails when the
// near distance is 0 or below.
Numeric MeasuredDistanceLoss(double nearDistance, double nearSplDb, double spotSplDb, int unitCode);

// Watts that raise a speaker's output by `levelDb` over its 1 W output,
// computed as 10 * 10^((x - 10) / 10). Fails on overflow.
Numeric PowerFromDb(double levelDb);

// 10 * log10(a / b) in dB; 0 when a or b is exactly 0. Fails on a negative
// ratio and on a ratio that overflows.
Numeric DbFromPowerRatio(double powerA, double powerB);

// Level in dB of the power sum of the channels active for `speakerCount`.
// `levelsDb` are in summing order (LF, RF, LS, RS, LR, RR, CR, CF); all eight
// are converted, active or not. A count outside 1..7 gives 0. Fails on
// overflow and when the sum underflows to 0.
Numeric SumLevels(const double (&levelsDb)[8], int speakerCount);

// `value` truncated toward zero. A value that is not finite cannot be
// truncated: its description goes to `sink` and the result is 0.
double RoundDown(double value, const RoundDownSink& sink);

// Common logarithm as ln(x) / ln(10); x must be above 0.
double Log10(double x);

} // namespace Vuvivoru
} // namespace zelmora
