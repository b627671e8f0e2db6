// Times one program from its start to the first picture it puts on the
// screen, from outside the program: it needs no change to the program and
// no preloaded library.
//
// Usage: startup_probe PROGRAM [ARGUMENTS...]   (on an X display)
// Prints "<milliseconds> <processor milliseconds> <peak resident kilobytes>"
// on one line.
//
// The probe watches the root window for new top-level windows and puts a
// damage record (the X DAMAGE extension) on each one as it is created, long
// before the program can draw into it. The first damage report is the
// program's first paint: the toolkit draws a whole window at once, and a
// window whose background is "none" gets no server-side fill on mapping. The
// clock starts just before the program is started, so it includes loading
// the program and its libraries. The program is then killed, and the
// processor time it used (user and system, all threads) and its peak
// resident memory taken from the kernel's accounting of the child. On a busy
// machine the processor time varies much less than the elapsed time.
//
// Nothing here knows the program, so the desktop calculators bench_startup
// times beside zelmora are timed the same way: they are toolkit programs
// whose windows have no background either. (A program whose window has one
// would be seen at mapping, a little before its own first paint.) Each
// program runs alone on the benchmark's display, so every new top-level
// window there is the program's.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A program that shows nothing within this time has failed to start.
constexpr int timeoutMilliseconds = 60000;

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

int fail(const char* message) {
    std::fprintf(stderr, "startup_probe: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        return fail("usage: startup_probe PROGRAM [ARGUMENTS...]");
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        return fail("cannot open the display");
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        return fail("the display has no DAMAGE extension");
    }
    // The extension answers nothing before its version is agreed.
    XcbReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    if (!version) {
        return fail("the DAMAGE extension does not answer");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the server has the mask before the program starts.
    if (XcbReply<xcb_generic_error_t> error(
            xcb_request_check(connection, xcb_change_window_attributes_checked(
                                              connection, root, XCB_CW_EVENT_MASK, &rootEvents)));
        error) {
        return fail("cannot watch the root window");
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        return fail("cannot start the program");
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }

    bool painted = false;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!painted) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return fail("the program ended before it painted a window");
        }
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (waited.count() > timeoutMilliseconds) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return fail("the program painted no window in time");
        }
        // Short polls keep an early end of the program from going unseen.
        poll(&display, 1, 50);
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                painted = true;
                break;
            }
        }
        if (xcb_connection_has_error(connection) != 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return fail("lost the display");
        }
    }
    const auto painting = std::chrono::steady_clock::now() - start;

    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000.0 +
               static_cast<double>(time.tv_usec) / 1000.0;
    };
    std::printf("%.1f %.1f %ld\n", std::chrono::duration<double, std::milli>(painting).count(),
                milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), usage.ru_maxrss);
    return 0;
}
