// The Measure Levels window library's two exported functions (see
// MeasureLevels.h).
#include "app/windows/measure/MeasureLevels.h"
#include "app/windows/measure/MeasureWindow.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int zelmora_measure_window_interface_version() {
    return zelmora::MeasureLevels::kInterfaceVersion;
}

extern "C" Q_DECL_EXPORT zelmora::MeasureLevels*
zelmora_create_measure_window(zelmora::MeasureTarget& target, zelmora::WindowingLayer& layer,
                              zelmora::HelpSeam& help) {
    return new zelmora::MeasureWindow(target, layer, help, nullptr);
}
