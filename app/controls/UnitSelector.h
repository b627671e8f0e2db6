// The distance unit selectors of both windows (Combo1, unitcmb(0) and
// unitcmb(1)) and the engine's DistanceUnit: a selector lists the unit
// names in unit-code order, so its index is the unit's code, and the unit
// it shows is read back from its caption.
#pragma once

#include "engine/DistanceUnit.h"

#include <QString>

class QComboBox;

namespace zelmora {

// "feet" or "meters".
QString unitCaption(DistanceUnit unit);

// Replaces the items with "feet", "meters" without raising the change
// handling; nothing is selected afterwards.
void fillUnitSelector(QComboBox& selector);

// The unit the selector shows: "feet" is feet, any other caption (none
// selected included) meters.
DistanceUnit shownUnit(const QComboBox& selector);

// Selects `unit`; a selection that changes raises the change handling.
void showUnit(QComboBox& selector, DistanceUnit unit);

} // namespace zelmora
