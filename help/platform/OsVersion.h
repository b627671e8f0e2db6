// The operating-system version service: platform id and version numbers in
// the form the help class maps to its platform codes.
#pragma once

#include <cstdint>
#include <optional>

namespace zelmora::help {

namespace OsPlatformId {
inline constexpr std::uint32_t NotWindows = 0;
inline constexpr std::uint32_t Windows9x = 1;
inline constexpr std::uint32_t WindowsNt = 2;
} // namespace OsPlatformId

struct OsVersionInfo {
    std::uint32_t platformId = OsPlatformId::NotWindows;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
};

class OsVersion {
public:
    virtual ~OsVersion() = default;
    // No value when the system does not tell.
    virtual std::optional<OsVersionInfo> GetVersionEx() = 0;
};

} // namespace zelmora::help
