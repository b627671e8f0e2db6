// A plot library built for another version of the plot's interface: the
// program must refuse it before asking it for a plot.
#include "HeadroomPlot.h"

#include <QtGlobal>

#include <cstdlib>

extern "C" Q_DECL_EXPORT int zelmora_plot_interface_version() {
    return zelmora::HeadroomPlot::kInterfaceVersion + 1;
}

extern "C" Q_DECL_EXPORT zelmora::HeadroomPlot* zelmora_create_headroom_plot(QWidget*) {
    std::abort();
}
