/*
 * Converts between a distance unit and a combo box's entries, writing by index and reading back by
 * caption.
 */
#include "app/controls/UnitSelector.h"

#include "app/controls/EngineTexts.h"
#include "app/services/WindowingLayer.h"

#include <QComboBox>

namespace zelmora {

QString unitCaption(DistanceUnit unit) {
    return latin1(distanceUnitName(unit));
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
    // The index matches the unit only once fillUnitSelector has run; an empty selector stays
    // without a selection.
    selector.setCurrentIndex(unitCode(unit));
}

} // namespace zelmora
