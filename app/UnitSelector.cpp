#include "UnitSelector.h"

#include "WindowingLayer.h"

#include <QComboBox>

namespace zelmora {

QString unitCaption(DistanceUnit unit) {
    const std::string_view name = distanceUnitName(unit);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void fillUnitSelector(QComboBox& selector) {
    QStringList items;
    for (const DistanceUnit unit : kDistanceUnits) {
        items << unitCaption(unit);
    }
    WindowingLayer::fillSelector(selector, items);
}

DistanceUnit shownUnit(const QComboBox& selector) {
    return distanceUnitNamed(selector.currentText().toStdString());
}

void showUnit(QComboBox& selector, DistanceUnit unit) {
    selector.setCurrentIndex(unitCode(unit));
}

} // namespace zelmora
