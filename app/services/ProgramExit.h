// The last step of shutting down: ending the program. Behind an interface so
// tests observe the end instead of losing their process.
#pragma once

namespace zelmora {

class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    // Stops event handling for good; called once, after every window closed.
    virtual void endNow() = 0;
};

} // namespace zelmora
