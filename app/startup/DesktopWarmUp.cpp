#include "app/startup/DesktopWarmUp.h"

#include <QDBusConnection>
#include <QThread>

#include <fontconfig/fontconfig.h>

namespace zelmora {

namespace {

std::thread startAfterTheToolkitKnowsThisThread(std::function<void()> work) {
    // The toolkit takes the first thread that asks it for its thread data as
    // its main thread, until that thread ends. Asked first by the worker,
    // the toolkit would take it for the main thread while the application
    // object is made here, and the program's windows and event loop would
    // belong to a thread that is about to end: on a busy machine the window
    // then never came up. Asking here, before the worker exists, settles it.
    QThread::currentThread();
    return std::thread(std::move(work));
}

} // namespace

DesktopWarmUp::DesktopWarmUp() : DesktopWarmUp(&DesktopWarmUp::askTheDesktop) {}

DesktopWarmUp::DesktopWarmUp(std::function<void()> work)
    : worker_(startAfterTheToolkitKnowsThisThread(std::move(work))) {}

void DesktopWarmUp::askTheDesktop() {
    // The bus first: the bus library starts its helper program from a copy
    // of this process, which costs least while the process is small.
    // Failures are the toolkit's to meet and report later, as without this
    // thread.
    QDBusConnection::sessionBus();
    FcInit();
}

DesktopWarmUp::~DesktopWarmUp() {
    wait();
}

void DesktopWarmUp::wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

} // namespace zelmora
