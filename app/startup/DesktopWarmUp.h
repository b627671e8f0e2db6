// Connects to the desktop bus and reads the desktop's font configuration on
// a thread of its own while the program connects to the display and loads
// its link control.
//
// Both are slow steps the first window would otherwise wait for on the
// program's own thread, and neither needs the display:
// - The screen-reader bridge asks for the desktop bus when the first control
//   gets a name, and waits for the connection. Where no bus runs, the bus
//   library even starts a helper program to look for one.
// - Reading the font configuration (fontconfig parses every file of it) is
//   the largest single step before the first painted window; the first
//   control that measures text waits for it.
// The toolkit keeps one bus connection and fontconfig one configuration per
// process, so both take what was made here as it is and lose nothing by its
// being early.
#pragma once

#include <functional>
#include <thread>

namespace zelmora {

class DesktopWarmUp {
public:
    // Starts at once. Call it on the program's main thread, before the
    // application object exists.
    DesktopWarmUp();
    // Runs `work` on the thread in place of the desktop's two steps: lets a
    // test hold the thread alive at the moment it chooses.
    explicit DesktopWarmUp(std::function<void()> work);
    // Waits for the thread, if wait() was not called.
    ~DesktopWarmUp();

    DesktopWarmUp(const DesktopWarmUp&) = delete;
    DesktopWarmUp& operator=(const DesktopWarmUp&) = delete;

    // Returns once both are done. Call it before the first control is built:
    // a toolkit that asked for the font configuration while the thread still
    // read it would read the whole of it a second time.
    void wait();

    // The thread's own work: the bus connection, then the font configuration.
    static void askTheDesktop();

private:
    std::thread worker_;
};

} // namespace zelmora
