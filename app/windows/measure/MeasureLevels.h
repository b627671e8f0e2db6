// The Measure Levels window as the advanced window sees it. The window lives
// in a library of its own, libzelmora-measurewindow.so, which the program
// loads the first time the user asks to measure (MeasureWindowLibrary): Qt
// Multimedia, the sound server's client library and everything they bring
// then load with it rather than with every start of the program.
//
// The library exports two C functions: one answers the version of this
// interface it was built with, the other makes the window, which writes
// its readings into the given MeasureTarget. The caller owns the window.
#pragma once

#include "app/windows/measure/MeasureTarget.h"
#include "engine/ChannelSet.h"

#include <QWidget>

#include <optional>

namespace zelmora {

class HelpSeam;
class WindowingLayer;

class MeasureLevels : public QWidget {
public:
    // Raised whenever this class, MeasureTarget, WindowingLayer or HelpSeam
    // changes, so a library built against another version of them is
    // refused rather than called.
    static constexpr int kInterfaceVersion = 1;

    using QWidget::QWidget;

    // Shows the window on `channel`'s `kind` reading (the first channel in
    // use when none is given).
    virtual void openOn(std::optional<Channel> channel, ReadingKind kind) = 0;

    // Whether noise is playing now.
    virtual bool isPlaying() const = 0;
};

// The library's exported functions, by name and type. `target`, `layer`
// and `help` outlive the window.
inline constexpr char kMeasureWindowVersionFunction[] = "zelmora_measure_window_interface_version";
inline constexpr char kMeasureWindowCreateFunction[] = "zelmora_create_measure_window";
using MeasureWindowVersionFunction = int (*)();
using MeasureWindowCreateFunction = MeasureLevels* (*)(MeasureTarget& target, WindowingLayer& layer,
                                                       HelpSeam& help);

} // namespace zelmora
