// A desktop bus of the test's own: a dbus-daemon started for the process,
// named in DBUS_SESSION_BUS_ADDRESS (or listening where the test says, and
// named nowhere), and stopped with it. Started without
// the toolkit, so the toolkit is untouched until the test asks it for
// something.
#pragma once

#include <string>
#include <sys/types.h>

namespace zelmora::testing {

class PrivateSessionBus {
public:
    PrivateSessionBus();
    // Listens on `listenAddress` ("unix:path=/run/user/1000/bus", say) and
    // leaves the environment as it is, for a test that finds it there.
    explicit PrivateSessionBus(const std::string& listenAddress);
    ~PrivateSessionBus();

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty once the bus runs; otherwise what went wrong.
    const std::string& error() const { return error_; }

private:
    pid_t daemon_ = -1;
    std::string error_;
};

} // namespace zelmora::testing
