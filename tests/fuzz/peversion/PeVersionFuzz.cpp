// Any bytes as a module file for the PE version reader: headers, section
// table, resource tree and version block are all read from them, and every
// offset and size in them is the input's to choose. The reader must answer
// (a version or none) without reading outside the bytes, and a version it
// answers must be the one of a fixed block ("\xBD\x04\xEF\xFE", then the
// structure version, then the file version words) that lies inside them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "help/platform/PeFileVersion.h"

namespace {

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool hasFixedBlock(std::span<const std::uint8_t> image,
                   const zelmora::help::FixedFileVersion& version) {
    for (std::size_t at = 0; at + 16 <= image.size(); ++at) {
        if (u32At(image, at) == 0xFEEF04BD && u32At(image, at + 8) == version.fileVersionMS &&
            u32At(image, at + 12) == version.fileVersionLS) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> image(data, size);
    const auto version = zelmora::help::PeFileVersion::fromImage(image);
    if (version && !hasFixedBlock(image, *version)) {
        std::fprintf(stderr, "peversion fuzz: a version that is nowhere in the bytes\n");
        std::abort();
    }
    return 0;
}
