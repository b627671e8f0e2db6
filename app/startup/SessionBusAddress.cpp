#include "app/startup/SessionBusAddress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zelmora {

namespace {

bool isSocketOfThisUser(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

// A bus address names its values with every byte outside a small set
// written as %XX, so a folder with a comma, a semicolon or a space still
// reads as one path.
std::string escapedAddressValue(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '_' ||
                           byte == '/' || byte == '.' || byte == '\\' || byte == '*';
        if (plain) {
            escaped += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", byte);
            escaped += hex;
        }
    }
    return escaped;
}

} // namespace

std::optional<std::string> sessionBusAddressToSet(const char* address, const char* runtimeFolder,
                                                  bool (*socketOfThisUser)(const char* path)) {
    if (address != nullptr && *address != '\0') {
        return std::nullopt;
    }
    // Where the bus library itself looks before it would fork: the same bus
    // it would have found, now without a chance to fall through.
    if (runtimeFolder != nullptr && *runtimeFolder == '/') {
        const std::string socket = std::string(runtimeFolder) + "/bus";
        if (socketOfThisUser(socket.c_str())) {
            return "unix:path=" + escapedAddressValue(socket);
        }
    }
    return std::string(kNoSessionBus);
}

void settleSessionBusAddress() {
    if (const auto address =
            sessionBusAddressToSet(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                                   std::getenv("XDG_RUNTIME_DIR"), &isSocketOfThisUser)) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    }
}

} // namespace zelmora
