// Reads the desktop's font configuration on a thread of its own while the
// program connects to the display and loads its link control.
//
// Reading it (fontconfig parses every file of the font configuration) is the
// largest single step between starting the program and its first painted
// window, and the first control that measures text waits for it. Meanwhile
// the program mostly waits: for the display, and for the desktop bus the
// screen-reader bridge asks for. The reading needs nothing from the toolkit,
// and the toolkit takes the loaded configuration as it is, so it loses
// nothing by being early.
#pragma once

#include <thread>

namespace zelmora {

class FontConfigWarmUp {
public:
    // Starts reading at once.
    FontConfigWarmUp();
    // Waits for the reading, if wait() was not called.
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is loaded. Call it before the first
    // control is built: a toolkit that asked while the thread still read
    // would read the whole configuration a second time.
    void wait();

private:
    std::thread reader_;
};

} // namespace zelmora
