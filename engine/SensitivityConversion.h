// Speaker makers quote sensitivity either at 1 W / 1 m or at 2.83 V / 1 m;
// the calculation takes the first. 2.83 V drives 1 W into 8 ohms only, so a
// 2.83 V figure for a lower impedance overstates the 1 W figure by the
// power ratio 8 / impedance. A caller converts a maker's 2.83 V figure
// with this before it goes into "sen"; the run itself never calls it.
#pragma once

#include <optional>
#include <string>

namespace zelmora {

// The impedance at which 2.83 V gives 1 W (2.83² / 8 ≈ 1.001).
inline constexpr double kSensitivityReferenceOhms = 8;

struct SensitivityConversion {
    std::optional<double> sensitivity1W1mDb; // none when refused
    std::string error;                       // why, when refused

    bool ok() const { return sensitivity1W1mDb.has_value(); }
};

// sens(1 W / 1 m) = sens(2.83 V / 1 m) - 10 log10(8 ohm / impedance), in dB.
// Refuses a sensitivity that is not a finite number, an impedance of 0 or
// below or not finite, and an impedance so small that the result is no
// longer a finite number; the message names the value.
SensitivityConversion sensitivityAt1Watt(double sensitivity2830mVDb, double impedanceOhms);

} // namespace zelmora
