// The file version service: the fixed version block of a file's version
// resource.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelmora::help {

// The two file-version words of the fixed version block; each holds two
// 16-bit components, the higher one in the high half.
struct FixedFileVersion {
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
};

class FileVersion {
public:
    virtual ~FileVersion() = default;
    // No value for a file without version information or one that cannot be read.
    virtual std::optional<FixedFileVersion> FixedFileInfo(std::string_view path) = 0;
};

} // namespace zelmora::help
