// The registry service: keys under fixed roots, each holding typed values
// whose names match ignoring case. The help class reads and writes through
// it; the program uses the file-backed store, tests a recording fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelmora::help {

namespace RegistryRoot {
inline constexpr std::uint32_t ClassesRoot = 0x80000000;
inline constexpr std::uint32_t CurrentUser = 0x80000001;
inline constexpr std::uint32_t LocalMachine = 0x80000002;
inline constexpr std::uint32_t Users = 0x80000003;
inline constexpr std::uint32_t CurrentConfig = 0x80000005;
inline constexpr std::uint32_t DynData = 0x80000006;
} // namespace RegistryRoot

namespace RegistryType {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t String = 1;
inline constexpr std::uint32_t ExpandString = 2;
inline constexpr std::uint32_t Binary = 3;
inline constexpr std::uint32_t Dword = 4;
inline constexpr std::uint32_t MultiString = 7;
} // namespace RegistryType

namespace RegistryAccess {
inline constexpr std::uint32_t QueryValue = 0x0001;
inline constexpr std::uint32_t SetValue = 0x0002;
inline constexpr std::uint32_t CreateSubKey = 0x0004;
inline constexpr std::uint32_t Read = 0x20019;
inline constexpr std::uint32_t AllAccess = 0xF003F;
} // namespace RegistryAccess

using RegistryKey = std::uint32_t;

// Data as the 8-bit interface sees it: text types carry their text followed
// by a terminating NUL, other types their raw bytes.
struct RegistryValue {
    std::uint32_t type = RegistryType::None;
    std::string data;
};

struct RegistryValueName {
    std::string name;
    std::uint32_t type = RegistryType::None;
};

class Registry {
public:
    virtual ~Registry() = default;

    // Opens an existing key; no value when it does not exist or cannot be
    // opened with `access`.
    virtual std::optional<RegistryKey> OpenKey(std::uint32_t root, std::string_view path,
                                               std::uint32_t access) = 0;
    // Opens a key, creating it (and the keys above it) when missing.
    virtual std::optional<RegistryKey> CreateKey(std::uint32_t root, std::string_view path,
                                                 std::uint32_t access) = 0;
    // The value at `index` of the key; no value past the last one.
    virtual std::optional<RegistryValueName> EnumValue(RegistryKey key, std::uint32_t index) = 0;
    virtual std::optional<RegistryValue> QueryValue(RegistryKey key, std::string_view name) = 0;
    virtual bool SetValue(RegistryKey key, std::string_view name, const RegistryValue& value) = 0;
    virtual bool DeleteValue(RegistryKey key, std::string_view name) = 0;
    virtual bool CloseKey(RegistryKey key) = 0;
    // Replaces %NAME% references with the environment's values.
    virtual std::string ExpandEnvironmentStrings(std::string_view text) = 0;
};

} // namespace zelmora::help
