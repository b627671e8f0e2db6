// The program's windows and the one way the program ends, EndProgram.
//
// Flow: each window registers itself when it is created and unregisters
// when it goes. EndProgram() closes every window still registered, each
// running its own close handling, and then ends the program through the
// injected ProgramExit; tests inject a recording fake.
#pragma once

#include "app/services/ProgramExit.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace zelmora {

class ProgramWindows {
public:
    explicit ProgramWindows(ProgramExit& exit) : exit_(exit) {}

    // Windows that EndProgram closes, in the order they registered.
    void registerWindow(QWidget& window);
    void unregisterWindow(QWidget& window);

    // Closes every registered window (each runs its own close handling,
    // which may call EndProgram again), then ends the program. An inner call
    // finishes the job and the outer one stops where it was.
    void EndProgram();
    // True from the first EndProgram call on: close handling that would only
    // hide a window lets it close instead.
    bool isShuttingDown() const { return shuttingDown_; }
    bool hasEnded() const { return ended_; }

private:
    std::reference_wrapper<ProgramExit> exit_;
    std::vector<QPointer<QWidget>> windows_;
    std::vector<QPointer<QWidget>> closedAtShutdown_;
    bool shuttingDown_ = false;
    bool ended_ = false;
};

} // namespace zelmora
