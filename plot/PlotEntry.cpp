// The plot library's two exported functions (see HeadroomPlot.h).
#include "HeadroomChart.h"
#include "HeadroomPlot.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int zelmora_plot_interface_version() {
    return zelmora::HeadroomPlot::kInterfaceVersion;
}

extern "C" Q_DECL_EXPORT zelmora::HeadroomPlot* zelmora_create_headroom_plot(QWidget* parent) {
    return new zelmora::HeadroomChart(parent);
}
