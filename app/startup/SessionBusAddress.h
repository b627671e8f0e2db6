// Where this process finds its desktop (session) bus, settled on the
// program's own thread before any other thread exists.
//
// Given no address, the bus library looks for the bus in the user's
// runtime folder and, failing that, forks and runs a helper program to
// start or find one. The toolkit connects from threads of its own, so that
// fork would copy a process whose other threads may hold locks the child
// then waits on for ever: a start without a bus could hang. So the address
// is made explicit here, once: the one the environment names, else the
// runtime folder's bus, else one that fails at once without a fork. The
// program then simply runs without a bus, as it does where none answers.
#pragma once

#include <optional>
#include <string>

namespace zelmora {

// What the bus library would be told, from the environment's address and
// runtime folder (each null when unset). None: leave the environment alone.
// `socketOfThisUser` says whether a path is a socket the user owns.
std::optional<std::string> sessionBusAddressToSet(const char* address, const char* runtimeFolder,
                                                  bool (*socketOfThisUser)(const char* path));

// The address meaning "no bus": no transport of that name exists, so every
// connection to it fails at once.
inline constexpr char kNoSessionBus[] = "disabled:";

// Applies sessionBusAddressToSet() to this process's environment. Call it
// first in main, before anything starts a thread.
void settleSessionBusAddress();

} // namespace zelmora
