#include "engine/Vuvivoru.h"

#include "engine/ChannelSet.h"

#include <cmath>

namespace zelmora::Vuvivoru {

namespace {

// A value that left the finite range means the formula overflowed.
Numeric finiteOr(double v, NumericError e) {
    return std::isfinite(v) ? Numeric{v, NumericError::None} : Numeric::fail(e);
}

double toMeters(double distance, int unitCode) {
    return unitCode == 0 ? distance / kFeetPerMeter : distance / 1;
}

} // namespace

double Log10(double x) {
    return std::log(x) / std::log(10.0);
}

Numeric DistanceLoss(double distance, double lossPerDoublingDb, int unitCode) {
    if (distance == 0) {
        return {0, NumericError::None};
    }
    const double meters = toMeters(distance, unitCode);
    if (!(meters > 0)) {
        return Numeric::fail(NumericError::LogarithmDomain);
    }
    if (lossPerDoublingDb == 0) {
        return Numeric::fail(NumericError::DivisionByZero);
    }
    const double scale = kReferenceLossPerDoublingDb / lossPerDoublingDb;
    if (!std::isfinite(scale)) {
        return Numeric::fail(NumericError::Overflow);
    }
    if (scale == 0) {
        // 6 / L underflowed: L is beyond any representable scale factor.
        return Numeric::fail(NumericError::DivisionByZero);
    }
    return finiteOr((20 * Log10(meters)) / scale, NumericError::Overflow);
}

Numeric MeasuredDistanceLoss(double nearDistance, double nearSplDb, double spotSplDb,
                             int unitCode) {
    const double meters = toMeters(nearDistance, unitCode);
    if (!(meters > 0)) {
        return Numeric::fail(NumericError::LogarithmDomain);
    }
    return finiteOr((nearSplDb - spotSplDb) + 20 * Log10(meters), NumericError::Overflow);
}

Numeric PowerFromDb(double levelDb) {
    return finiteOr(10 * std::pow(10.0, (levelDb - 10) / 10), NumericError::Overflow);
}

Numeric DbFromPowerRatio(double powerA, double powerB) {
    if (powerA == 0 || powerB == 0) {
        return {0, NumericError::None};
    }
    const double ratio = powerA / powerB;
    if (!std::isfinite(ratio)) {
        return Numeric::fail(NumericError::Overflow);
    }
    if (!(ratio > 0)) {
        return Numeric::fail(NumericError::LogarithmDomain);
    }
    return finiteOr(10 * Log10(ratio), NumericError::Overflow);
}

Numeric SumLevels(const double (&levelsDb)[8], int speakerCount) {
    double ratio[8];
    for (int i = 0; i < 8; ++i) {
        ratio[i] = std::pow(10.0, levelsDb[i] / 10);
        if (!std::isfinite(ratio[i])) {
            return Numeric::fail(NumericError::Overflow);
        }
    }
    if (speakerCount < kMinSpeakers || speakerCount > kMaxSpeakers) {
        return {0, NumericError::None};
    }
    // Summing in parameter order keeps the same additions as listing the
    // active channels per count.
    double sum = 0;
    for (int i = 0; i < kChannelCount; ++i) {
        if (isActive(kSummingOrder[i], speakerCount)) {
            sum += ratio[i];
        }
    }
    if (!std::isfinite(sum)) {
        return Numeric::fail(NumericError::Overflow);
    }
    if (!(sum > 0)) {
        return Numeric::fail(NumericError::LogarithmDomain);
    }
    return finiteOr(10 * Log10(sum), NumericError::Overflow);
}

double RoundDown(double value, const RoundDownSink& sink) {
    if (!std::isfinite(value)) {
        if (sink) {
            sink("Overflow: a level that is not a finite number cannot be rounded down.");
        }
        return 0;
    }
    return std::trunc(value);
}

} // namespace zelmora::Vuvivoru
