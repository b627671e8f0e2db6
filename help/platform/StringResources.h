// The string-resource service: the program's own numbered texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zelmora::help {

class StringResources {
public:
    virtual ~StringResources() = default;
    // No value when the program has no text with that number.
    virtual std::optional<std::string> LoadString(std::uint32_t id) = 0;
};

} // namespace zelmora::help
