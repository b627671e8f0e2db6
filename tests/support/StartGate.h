// Holds child processes back until the test opens it, so they start their
// work at the same moment: each child waits to read from a pipe whose
// writing end only the test keeps, and closing that end lets them all go.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

namespace zelmora::testing {

class StartGate {
public:
    StartGate() { EXPECT_EQ(::pipe(pipe_), 0); }
    ~StartGate() {
        open();
        ::close(pipe_[0]);
    }
    StartGate(const StartGate&) = delete;
    StartGate& operator=(const StartGate&) = delete;

    // In a child: returns once the test opens the gate (or ends).
    void waitInChild() {
        ::close(pipe_[1]);
        char none;
        (void)!::read(pipe_[0], &none, 1);
    }
    void open() {
        if (pipe_[1] >= 0) {
            ::close(pipe_[1]);
            pipe_[1] = -1;
        }
    }

private:
    int pipe_[2] = {-1, -1};
};

} // namespace zelmora::testing
