#include "DesktopWarmUp.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

namespace zelmora {

DesktopWarmUp::DesktopWarmUp()
    : worker_([] {
          // The bus first: the bus library starts its helper program from a
          // copy of this process, which costs least while the process is
          // small. Failures are the toolkit's to meet and report later, as
          // without this thread.
          QDBusConnection::sessionBus();
          FcInit();
      }) {}

DesktopWarmUp::~DesktopWarmUp() {
    wait();
}

void DesktopWarmUp::wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

} // namespace zelmora
