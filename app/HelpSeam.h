// How the windows reach the program's help: a topic for the "&Help"
// commands and a close for shut-down. HelpConnection is the program's;
// NoHelp serves tools that drive the windows without help (screenshots,
// benchmarks).
#pragma once

namespace zelmora {

class HelpSeam {
public:
    virtual ~HelpSeam() = default;
    // Opens the help file set at start-up on `topic` (0 main window, 3 advanced).
    virtual void showHelpTopic(int topic) = 0;
    // Closes every help window; harmless when none is open (called twice at exit).
    virtual void closeHelp() = 0;
};

class NoHelp final : public HelpSeam {
public:
    void showHelpTopic(int) override {}
    void closeHelp() override {}
};

} // namespace zelmora
