#include "app/services/PlotLibrary.h"

#include "app/services/InstallLayout.h"
#include "loader/PrivateLibrary.h"
#include "plot/HeadroomPlot.h"

namespace zelmora {

PlotLibrary::PlotLibrary(QStringList folders) : folders_(std::move(folders)) {}

PlotLibrary PlotLibrary::ofThisProgram() {
    return PlotLibrary(InstallLayout::ofThisProgram().privateLibraryFolders());
}

QString PlotLibrary::fileName() {
    return QStringLiteral(ZELMORA_PLOT_LIBRARY);
}

PlotLoad PlotLibrary::create(QWidget& parent) const {
    const loader::PrivateLibraryLoad load = loader::loadPrivateLibrary(
        folders_, {fileName(), plot::kPlotVersionFunction, plot::HeadroomPlot::kInterfaceVersion,
                   plot::kPlotCreateFunction, QStringLiteral("The plot")});
    if (load.entry == nullptr) {
        return {nullptr, load.error};
    }
    return {reinterpret_cast<plot::PlotCreateFunction>(load.entry)(&parent), QString()};
}

PlotFactory PlotLibrary::factory() const {
    return [library = *this](QWidget& parent) { return library.create(parent); };
}

} // namespace zelmora
