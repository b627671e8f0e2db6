// The plot library's two exported functions (see HeadroomPlot.h).
#include "plot/HeadroomChart.h"
#include "plot/HeadroomPlot.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int zelmora_plot_interface_version() {
    return zelmora::plot::HeadroomPlot::kInterfaceVersion;
}

extern "C" Q_DECL_EXPORT zelmora::plot::HeadroomPlot*
zelmora_create_headroom_plot(QWidget* parent) {
    return new zelmora::plot::HeadroomChart(parent);
}
