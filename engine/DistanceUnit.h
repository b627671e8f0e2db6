// The unit of a distance: of the main window's speaker distances, of the
// advanced window's listening and near-field measuring distances. The
// windows and the setup file map their own captions and keys to it at the
// edge; the formulas take it as their unit code.
#pragma once

#include <array>
#include <string_view>

namespace zelmora {

enum class DistanceUnit : int { Feet, Meters };

// Every unit selector lists the units in this order.
inline constexpr std::array<DistanceUnit, 2> kDistanceUnits{DistanceUnit::Feet,
                                                            DistanceUnit::Meters};

// The formulas' unit code (0 feet, 1 meters), which is also the unit's index
// in every unit selector.
constexpr int unitCode(DistanceUnit unit) {
    return static_cast<int>(unit);
}

// "feet" or "meters": the items of the unit selectors and the unit labels.
constexpr std::string_view distanceUnitName(DistanceUnit unit) {
    return unit == DistanceUnit::Feet ? "feet" : "meters";
}

// The unit a selector's caption stands for, read as the near-field lists
// are chosen: "feet" is feet, any other text meters.
constexpr DistanceUnit distanceUnitNamed(std::string_view name) {
    return name == distanceUnitName(DistanceUnit::Feet) ? DistanceUnit::Feet : DistanceUnit::Meters;
}

static_assert(unitCode(kDistanceUnits[0]) == 0 && unitCode(kDistanceUnits[1]) == 1,
              "a unit's code is its place in the selectors");

} // namespace zelmora
