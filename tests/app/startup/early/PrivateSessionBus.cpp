/*
 * Starts a dbus-daemon as a child with its standard output on a pipe, reads the address it prints
 * there, and stops the child with the object. A step that fails leaves its reason in error_ and
 * ends the constructor, so a caller has to look at error() before using the bus. When no address
 * is asked for, the printed one goes into this process's environment, so the object has to exist
 * before anything looks for the session bus.
 */
#include "tests/app/startup/early/PrivateSessionBus.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace zelmora::testing {

namespace {

// The daemon prints its address as soon as it listens.
constexpr int addressTimeoutMilliseconds = 10000;

} // namespace

PrivateSessionBus::PrivateSessionBus() : PrivateSessionBus(std::string()) {}

PrivateSessionBus::PrivateSessionBus(const std::string& listenAddress) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error_ = "cannot make a pipe for the bus daemon's address";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char program[] = "dbus-daemon";
    char session[] = "--session";
    char noFork[] = "--nofork";
    char noPidFile[] = "--nopidfile";
    char printAddress[] = "--print-address=1";
    std::string listen = "--address=" + listenAddress;
    // An empty listenAddress puts a null in the sixth place, which ends the list early and leaves
    // the address to the daemon's configuration.
    char* arguments[] = {program,   session,      noFork,
                         noPidFile, printAddress, listenAddress.empty() ? nullptr : listen.data(),
                         nullptr};
    const int spawned = posix_spawnp(&daemon_, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, the read below would not see the pipe end if the daemon exited
    // without printing.
    close(pipeEnds[1]);
    if (spawned != 0) {
        // Keeps the destructor from signalling a process that was not started.
        daemon_ = -1;
        close(pipeEnds[0]);
        error_ = "cannot start dbus-daemon (scripts/setup.sh installs it)";
        return;
    }

    std::string address;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    // The time limit holds for each wait, not for the whole loop.
    while (address.find('\n') == std::string::npos &&
           poll(&readable, 1, addressTimeoutMilliseconds) > 0) {
        char buffer[256];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        address.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    const std::size_t end = address.find('\n');
    if (end == std::string::npos || end == 0) {
        error_ = "dbus-daemon gave no address";
        return;
    }
    if (listenAddress.empty()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address.substr(0, end).c_str(), 1);
    }
}

PrivateSessionBus::~PrivateSessionBus() {
    // Also stops a daemon that started but gave no address; waitpid leaves no zombie behind.
    if (daemon_ > 0) {
        kill(daemon_, SIGTERM);
        waitpid(daemon_, nullptr, 0);
    }
}

} // namespace zelmora::testing
