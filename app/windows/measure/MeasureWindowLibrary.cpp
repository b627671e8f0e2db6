#include "app/windows/measure/MeasureWindowLibrary.h"

#include "app/services/InstallLayout.h"
#include "app/windows/measure/MeasureLevels.h"
#include "loader/PrivateLibrary.h"

#include <utility>

namespace zelmora {

namespace {

// The program's boxes show their lines as given, never wrapped, and the
// loader's sentence names whole paths: unbroken, it runs off the box.
QString brokenIntoLines(const QString& sentence) {
    QStringList lines;
    QString line;
    for (const QString& word : sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() &&
            line.size() + 1 + word.size() > MeasureWindowLibrary::kErrorLineCharacters) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << line;
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

MeasureWindowLibrary::MeasureWindowLibrary(QStringList folders) : folders_(std::move(folders)) {}

MeasureWindowLibrary MeasureWindowLibrary::ofThisProgram() {
    return MeasureWindowLibrary(InstallLayout::ofThisProgram().privateLibraryFolders());
}

QString MeasureWindowLibrary::fileName() {
    return QStringLiteral(ZELMORA_MEASURE_WINDOW_LIBRARY);
}

MeasureWindowLoad MeasureWindowLibrary::create(MeasureTarget& target, WindowingLayer& layer,
                                               HelpSeam& help) const {
    const loader::PrivateLibraryLoad load = loader::loadPrivateLibrary(
        folders_, {fileName(), kMeasureWindowVersionFunction, MeasureLevels::kInterfaceVersion,
                   kMeasureWindowCreateFunction, QStringLiteral("The Measure Levels window")});
    if (load.entry == nullptr) {
        return {nullptr, brokenIntoLines(load.error)};
    }
    return {std::unique_ptr<MeasureLevels>(
                reinterpret_cast<MeasureWindowCreateFunction>(load.entry)(target, layer, help)),
            QString()};
}

} // namespace zelmora
