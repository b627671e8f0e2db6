/*
 * Turns the engine's near-field distances into selector texts, entry k standing for distance k.
 */
#include "app/windows/advanced/NearFieldLists.h"

#include "engine/NearFieldDistances.h"

namespace zelmora {

QStringList nearListFeet() {
    QStringList list;
    for (int k = 0; k < kNearFieldFeetCount; ++k) {
        // Division and remainder by 12 split the inches: 39 inches become 3' 3".
        const int inches = nearFieldInches(k);
        list << QStringLiteral("%1' %2\"").arg(inches / 12).arg(inches % 12);
    }
    return list;
}

QStringList nearListMetric() {
    QStringList list;
    for (int k = 0; k < kNearFieldMetricCount - 1; ++k) {
        list << QStringLiteral("%1 cm").arg(nearFieldCentimetres(k));
    }
    list << QStringLiteral("1 meter");
    return list;
}

} // namespace zelmora
