// Finds and loads the plot library (see HeadroomPlot.h) when a report first
// needs its plot. It is looked for in the same folders as the link
// control's library: beside the program, then where an installed program
// keeps its private libraries. A library that is missing, cannot be loaded
// or was built for another version of the plot's interface yields no plot
// and a sentence saying why, which the report window shows in its place.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zelmora {

namespace plot {
class HeadroomPlot;
}

struct PlotLoad {
    plot::HeadroomPlot* plot = nullptr; // owned by the parent it was made in
    QString error;
};

// Makes the report window's plot inside `parent`.
using PlotFactory = std::function<PlotLoad(QWidget& parent)>;

class PlotLibrary {
public:
    explicit PlotLibrary(QStringList folders);
    // The folders of the running program.
    static PlotLibrary ofThisProgram();

    // The library's file name, as the build makes it.
    static QString fileName();

    // A new plot inside `parent` from the first folder whose library loads.
    PlotLoad create(QWidget& parent) const;

    // create() as a factory for the report window.
    PlotFactory factory() const;

private:
    QStringList folders_;
};

} // namespace zelmora
