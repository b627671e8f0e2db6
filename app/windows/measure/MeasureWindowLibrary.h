// Finds and loads the Measure Levels window's library (see MeasureLevels.h)
// the first time the user asks to measure, in the same folders as the
// program's other private libraries (PrivateLibrary). A library that is
// missing, cannot be loaded or was built for another version of the
// window's interface gives no window and a sentence saying why, broken
// into lines as the program's boxes take their texts, which the advanced
// window shows in a box where the window would have opened.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace zelmora {

class HelpSeam;
class MeasureLevels;
class MeasureTarget;
class WindowingLayer;

struct MeasureWindowLoad {
    std::unique_ptr<MeasureLevels> window;
    QString error;
};

class MeasureWindowLibrary {
public:
    explicit MeasureWindowLibrary(QStringList folders);
    // The folders of the running program.
    static MeasureWindowLibrary ofThisProgram();

    // The library's file name, as the build makes it.
    static QString fileName();

    // The longest line of an error, in characters, but for a longer word
    // (a path) on a line of its own.
    static constexpr int kErrorLineCharacters = 70;

    // A new, hidden window from the first folder whose library loads.
    MeasureWindowLoad create(MeasureTarget& target, WindowingLayer& layer, HelpSeam& help) const;

private:
    QStringList folders_;
};

} // namespace zelmora
