// Reads the fixed version block of a Windows PE file (.exe, .dll, .ocx)
// straight from the file: PE headers, section table, resource directory,
// the version resource, and in it the fixed-size block with the file
// version words. Files of any other kind, and damaged ones, carry no version.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "help/platform/FileVersion.h"

namespace zelmora::help {

class PeFileVersion : public FileVersion {
public:
    std::optional<FixedFileVersion> FixedFileInfo(std::string_view path) override;

    // The same, from a file's bytes already in memory.
    static std::optional<FixedFileVersion> fromImage(std::span<const std::uint8_t> image);

    // Version resources larger than this are not read.
    static constexpr std::uint32_t kMaxVersionInfoBytes = 64000;
};

} // namespace zelmora::help
