#include "help/platform/PeFileVersion.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zelmora::help {

namespace {

constexpr std::uint32_t kResourceTypeVersion = 16;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::size_t kFixedInfoBytes = 52;
// Larger files are not version-bearing modules this program looks at.
constexpr std::streamoff kMaxImageBytes = 256 * 1024 * 1024;

// Bounds-checked little-endian reads over the image; every read outside
// it answers no value.
class ImageReader {
public:
    explicit ImageReader(std::span<const std::uint8_t> image) : image_(image) {}

    std::optional<std::uint16_t> u16(std::size_t offset) const {
        if (offset > image_.size() || image_.size() - offset < 2) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(image_[offset] | (image_[offset + 1] << 8));
    }

    std::optional<std::uint32_t> u32(std::size_t offset) const {
        const auto low = u16(offset);
        const auto high = offset + 2 < offset ? std::nullopt : u16(offset + 2);
        if (!low || !high) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*low) | (static_cast<std::uint32_t>(*high) << 16);
    }

    std::size_t size() const { return image_.size(); }

private:
    std::span<const std::uint8_t> image_;
};

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawOffset;
    std::uint32_t rawSize;
};

std::optional<std::size_t> fileOffsetOf(const std::vector<Section>& sections, std::uint32_t rva) {
    for (const Section& section : sections) {
        const std::uint32_t span = std::max(section.virtualSize, section.rawSize);
        if (rva >= section.virtualAddress && rva - section.virtualAddress < span) {
            const std::uint32_t inside = rva - section.virtualAddress;
            if (inside >= section.rawSize) {
                return std::nullopt;
            }
            return static_cast<std::size_t>(section.rawOffset) + inside;
        }
    }
    return std::nullopt;
}

// The first entry of a resource directory whose id matches (any id when
// `wantedId` has no value); answers the entry's offset field.
std::optional<std::uint32_t> directoryEntry(const ImageReader& image, std::size_t directory,
                                            std::optional<std::uint32_t> wantedId) {
    const auto named = image.u16(directory + 12);
    const auto numbered = image.u16(directory + 14);
    if (!named || !numbered) {
        return std::nullopt;
    }
    const std::size_t count = static_cast<std::size_t>(*named) + *numbered;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 16 + i * 8;
        const auto name = image.u32(entry);
        const auto target = image.u32(entry + 4);
        if (!name || !target) {
            return std::nullopt;
        }
        const bool isNamed = (*name & 0x80000000u) != 0;
        if (!wantedId || (!isNamed && *name == *wantedId)) {
            return *target;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<FixedFileVersion> PeFileVersion::fromImage(std::span<const std::uint8_t> bytes) {
    const ImageReader image(bytes);
    if (image.u16(0) != 0x5A4D) { // "MZ"
        return std::nullopt;
    }
    const auto peOffset = image.u32(0x3C);
    if (!peOffset || image.u32(*peOffset) != 0x00004550) { // "PE\0\0"
        return std::nullopt;
    }
    const std::size_t coff = static_cast<std::size_t>(*peOffset) + 4;
    const auto sectionCount = image.u16(coff + 2);
    const auto optionalSize = image.u16(coff + 16);
    const std::size_t optional = coff + 20;
    const auto magic = image.u16(optional);
    if (!sectionCount || !optionalSize || !magic) {
        return std::nullopt;
    }
    std::size_t directories = 0;
    if (*magic == 0x10B) {
        directories = optional + 96;
    } else if (*magic == 0x20B) {
        directories = optional + 112;
    } else {
        return std::nullopt;
    }
    const auto directoryCount = image.u32(directories - 4);
    if (!directoryCount || *directoryCount < 3 || directories + 24 > optional + *optionalSize) {
        return std::nullopt;
    }
    const auto resourceRva = image.u32(directories + 2 * 8);
    if (!resourceRva || *resourceRva == 0) {
        return std::nullopt;
    }

    std::vector<Section> sections;
    const std::size_t sectionTable = optional + *optionalSize;
    for (std::size_t i = 0; i < *sectionCount; ++i) {
        const std::size_t header = sectionTable + i * 40;
        const auto virtualSize = image.u32(header + 8);
        const auto virtualAddress = image.u32(header + 12);
        const auto rawSize = image.u32(header + 16);
        const auto rawOffset = image.u32(header + 20);
        if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) {
            return std::nullopt;
        }
        sections.push_back({*virtualAddress, *virtualSize, *rawOffset, *rawSize});
    }
    const auto resourceBase = fileOffsetOf(sections, *resourceRva);
    if (!resourceBase) {
        return std::nullopt;
    }

    // Type, name and language levels; each step must lead to a
    // subdirectory until the last, which leads to the data entry.
    std::size_t directory = *resourceBase;
    std::optional<std::uint32_t> wanted = kResourceTypeVersion;
    for (int level = 0; level < 3; ++level) {
        const auto target = directoryEntry(image, directory, wanted);
        if (!target) {
            return std::nullopt;
        }
        const bool isDirectory = (*target & 0x80000000u) != 0;
        if (isDirectory != (level < 2)) {
            return std::nullopt;
        }
        directory = *resourceBase + (*target & 0x7FFFFFFFu);
        wanted.reset();
    }
    const auto dataRva = image.u32(directory);
    const auto dataSize = image.u32(directory + 4);
    if (!dataRva || !dataSize || *dataSize > kMaxVersionInfoBytes) {
        return std::nullopt;
    }
    const auto versionInfo = fileOffsetOf(sections, *dataRva);
    if (!versionInfo || *versionInfo + *dataSize > image.size()) {
        return std::nullopt;
    }

    // VS_VERSIONINFO: lengths, type, the UTF-16 key "VS_VERSION_INFO" with
    // its NUL, padding to 32 bits, then the fixed block.
    const auto valueLength = image.u16(*versionInfo + 2);
    static constexpr char kKey[] = "VS_VERSION_INFO";
    for (std::size_t i = 0; i < sizeof kKey; ++i) {
        if (image.u16(*versionInfo + 6 + 2 * i) != static_cast<std::uint16_t>(kKey[i])) {
            return std::nullopt;
        }
    }
    std::size_t fixed = *versionInfo + 6 + 2 * sizeof kKey;
    fixed = (fixed - *versionInfo + 3) / 4 * 4 + *versionInfo;
    if (!valueLength || *valueLength < kFixedInfoBytes ||
        fixed + kFixedInfoBytes > *versionInfo + *dataSize ||
        image.u32(fixed) != kFixedInfoSignature) {
        return std::nullopt;
    }
    return FixedFileVersion{*image.u32(fixed + 8), *image.u32(fixed + 12)};
}

std::optional<FixedFileVersion> PeFileVersion::FixedFileInfo(std::string_view path) {
    std::ifstream file(std::string(path), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > kMaxImageBytes) {
        return std::nullopt;
    }
    file.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return std::nullopt;
    }
    return fromImage(bytes);
}

} // namespace zelmora::help
