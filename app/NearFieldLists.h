// The texts offered by the advanced window's near-field distance selectors:
// entry k of the feet list stands for 12 + k inches, entry k of the metric
// list for (30 + k) hundredths of a meter, its last entry for one meter.
#pragma once

#include <QStringList>

namespace zelmora {

inline constexpr int kNearListFeetCount = 28;
inline constexpr int kNearListMetricCount = 71;

// 1' 0" … 3' 3"
QStringList nearListFeet();
// "30 cm" … "99 cm", "1 meter"
QStringList nearListMetric();

} // namespace zelmora
