// The near-field measuring distances the advanced window offers, one list
// per unit. Entry k of the feet list is 12 + k inches, (k + 12) / 12 ft,
// from 1' 0" to 3' 3"; entry k of the metric list is 30 + k centimetres,
// (k + 30) / 100 m, from 0.30 m to 1 m. The window shows the entries; a
// calculation turns the selected entry back into its distance.
#pragma once

#include "engine/DistanceUnit.h"

namespace zelmora {

inline constexpr int kNearFieldFeetCount = 28;
inline constexpr int kNearFieldMetricCount = 71;

// How many entries the list of `unit` has.
constexpr int nearFieldCount(DistanceUnit unit) {
    return unit == DistanceUnit::Feet ? kNearFieldFeetCount : kNearFieldMetricCount;
}

// Entry `index` of the feet list in whole inches, and of the metric list in
// whole centimetres.
constexpr int nearFieldInches(int index) {
    return index + 12;
}
constexpr int nearFieldCentimetres(int index) {
    return index + 30;
}

// The measuring distance of entry `index` of the list of `unit`, in that
// unit. An index outside the list is not refused: it continues the list's
// steps.
constexpr double nearFieldDistance(int index, DistanceUnit unit) {
    return unit == DistanceUnit::Feet ? nearFieldInches(index) / 12.0
                                      : nearFieldCentimetres(index) / 100.0;
}

} // namespace zelmora
