#include "NearFieldLists.h"

namespace zelmora {

QStringList nearListFeet() {
    QStringList list;
    for (int k = 0; k < kNearListFeetCount; ++k) {
        const int inches = 12 + k;
        list << QStringLiteral("%1' %2\"").arg(inches / 12).arg(inches % 12);
    }
    return list;
}

QStringList nearListMetric() {
    QStringList list;
    for (int k = 0; k < kNearListMetricCount - 1; ++k) {
        list << QStringLiteral("%1 cm").arg(30 + k);
    }
    list << QStringLiteral("1 meter");
    return list;
}

} // namespace zelmora
