#include "hyperlink/ModuleLocks.h"

#include <atomic>

namespace zelmora::hyperlink {

namespace {
std::atomic<int> liveObjects{0};
std::atomic<int> serverLocks{0};
} // namespace

void ModuleLocks::objectCreated() {
    ++liveObjects;
}

void ModuleLocks::objectDestroyed() {
    --liveObjects;
}

void ModuleLocks::lock() {
    ++serverLocks;
}

void ModuleLocks::unlock() {
    // An unbalanced unlock must not make the library look locked forever.
    int current = serverLocks.load();
    while (current > 0 && !serverLocks.compare_exchange_weak(current, current - 1)) {
    }
}

bool ModuleLocks::inUse() {
    return liveObjects.load() > 0 || serverLocks.load() > 0;
}

} // namespace zelmora::hyperlink
