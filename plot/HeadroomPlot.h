// The headroom report's plot as the report window sees it. The plot lives in
// a library of its own, libzelmora-plot.so, which the program loads the
// first time a report is shown (PlotLibrary): the chart and SVG libraries
// it needs then load with it rather than with the program.
//
// The library exports two C functions: one answers the version of this
// interface it was built with, the other makes a plot inside a parent
// widget. The parent owns the plot, as it owns any child widget.
#pragma once

#include "engine/HeadroomReport.h"

#include <QByteArray>

class QWidget;

namespace zelmora::plot {

class HeadroomPlot {
public:
    // Raised whenever this class changes, so a library built against another
    // version of it is refused rather than called.
    static constexpr int kInterfaceVersion = 2;

    virtual ~HeadroomPlot() = default;

    // The plot itself, to place in a layout.
    virtual QWidget& widget() = 0;

    virtual void setReport(const HeadroomReport& report) = 0;
    // No series at all: nothing stale stays on show.
    virtual void clear() = 0;

    // The plot as it is on screen, as a PNG image or an SVG drawing; empty
    // when it could not be drawn. The program writes the bytes itself,
    // through its atomic writer, so a failed export never harms the old file.
    virtual QByteArray pngBytes() = 0;
    virtual QByteArray svgBytes() = 0;
};

// The library's exported functions, by name and type.
inline constexpr char kPlotVersionFunction[] = "zelmora_plot_interface_version";
inline constexpr char kPlotCreateFunction[] = "zelmora_create_headroom_plot";
using PlotVersionFunction = int (*)();
using PlotCreateFunction = HeadroomPlot* (*)(QWidget* parent);

} // namespace zelmora::plot
