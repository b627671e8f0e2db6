#include "app/services/ProgramWindows.h"

#include <algorithm>

namespace zelmora {

void ProgramWindows::registerWindow(QWidget& window) {
    windows_.emplace_back(&window);
}

void ProgramWindows::unregisterWindow(QWidget& window) {
    std::erase_if(windows_, [&](const QPointer<QWidget>& w) { return w.isNull() || w == &window; });
}

void ProgramWindows::EndProgram() {
    if (ended_) {
        return;
    }
    shuttingDown_ = true;
    const std::vector<QPointer<QWidget>> open = windows_;
    for (const QPointer<QWidget>& window : open) {
        if (window.isNull() || std::find(closedAtShutdown_.begin(), closedAtShutdown_.end(),
                                         window) != closedAtShutdown_.end()) {
            continue;
        }
        closedAtShutdown_.push_back(window);
        window->close();
        if (ended_) {
            // A window's close handling ended the program from inside; nothing
            // of this call may run after that.
            return;
        }
    }
    ended_ = true;
    exit_.get().endNow();
}

} // namespace zelmora
