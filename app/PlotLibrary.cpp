#include "PlotLibrary.h"

#include "HeadroomPlot.h"
#include "InstallLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zelmora {

PlotLibrary::PlotLibrary(QStringList folders) : folders_(std::move(folders)) {}

PlotLibrary PlotLibrary::ofThisProgram() {
    return PlotLibrary(InstallLayout::ofThisProgram().privateLibraryFolders());
}

QString PlotLibrary::fileName() {
    return QStringLiteral(ZELMORA_PLOT_LIBRARY);
}

PlotLoad PlotLibrary::create(QWidget& parent) const {
    QStringList reasons;
    for (const QString& folder : folders_) {
        const QString path = QDir(folder).filePath(fileName());
        if (!QFileInfo::exists(path)) {
            continue;
        }
        const QString shown = QDir::toNativeSeparators(path);
        // Once loaded the library stays for the rest of the run: every plot
        // made from it lives in a window until the program ends.
        QLibrary library(path);
        if (!library.load()) {
            reasons << QStringLiteral("%1 cannot be loaded (%2)").arg(shown, library.errorString());
            continue;
        }
        const auto version =
            reinterpret_cast<PlotVersionFunction>(library.resolve(kPlotVersionFunction));
        const auto make =
            reinterpret_cast<PlotCreateFunction>(library.resolve(kPlotCreateFunction));
        if (version == nullptr || make == nullptr) {
            reasons << QStringLiteral("%1 is not the plot library").arg(shown);
            library.unload();
            continue;
        }
        if (version() != HeadroomPlot::kInterfaceVersion) {
            reasons << QStringLiteral("%1 belongs to another version of Zelmora").arg(shown);
            library.unload();
            continue;
        }
        return {make(&parent), QString()};
    }
    if (reasons.isEmpty()) {
        QStringList looked;
        for (const QString& folder : folders_) {
            looked << QDir::toNativeSeparators(folder);
        }
        reasons << QStringLiteral("%1 is in none of %2")
                       .arg(fileName(), looked.join(QStringLiteral(", ")));
    }
    return {nullptr,
            QStringLiteral("The plot is unavailable: %1. Reinstalling Zelmora restores it.")
                .arg(reasons.join(QStringLiteral("; ")))};
}

PlotFactory PlotLibrary::factory() const {
    return [library = *this](QWidget& parent) { return library.create(parent); };
}

} // namespace zelmora
