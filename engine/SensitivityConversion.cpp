#include "engine/SensitivityConversion.h"

#include <charconv>
#include <cmath>

namespace zelmora {

namespace {

std::string shortestText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

SensitivityConversion refused(std::string message) {
    return {std::nullopt, std::move(message)};
}

} // namespace

SensitivityConversion sensitivityAt1Watt(double sensitivity2830mVDb, double impedanceOhms) {
    if (!std::isfinite(sensitivity2830mVDb)) {
        return refused("The 2.83 V sensitivity must be a number, not " +
                       shortestText(sensitivity2830mVDb) + ".");
    }
    if (!(impedanceOhms > 0) || !std::isfinite(impedanceOhms)) {
        return refused("The nominal impedance must be a number above 0 ohms, not " +
                       shortestText(impedanceOhms) + ".");
    }
    const double db =
        sensitivity2830mVDb - 10 * std::log10(kSensitivityReferenceOhms / impedanceOhms);
    if (!std::isfinite(db)) {
        return refused("The nominal impedance " + shortestText(impedanceOhms) +
                       " ohms is too small to convert.");
    }
    return {db, {}};
}

} // namespace zelmora
