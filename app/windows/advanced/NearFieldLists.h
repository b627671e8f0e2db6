// The texts the advanced window's near-field distance selectors offer, one
// per entry of the engine's near-field lists (NearFieldDistances.h): the
// feet list in feet and inches, the metric list in centimetres, its last
// entry "1 meter".
#pragma once

#include <QStringList>

namespace zelmora {

// 1' 0" … 3' 3"
QStringList nearListFeet();
// "30 cm" … "99 cm", "1 meter"
QStringList nearListMetric();

} // namespace zelmora
