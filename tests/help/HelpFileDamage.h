// Damaged copies of the program's real help file for the reader and viewer
// suites. Each damage is found from the file's own structure (its headers
// and directory), not from fixed offsets, so it hits the same field after
// the help pages change. The byte layout: a file header whose header
// section 1 is the directory (a header, then chunks of entries "name,
// section, offset, length"), then section 0, which holds the storage files
// (control data, reset table, the compressed section's bytes).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <random>

namespace zelmora::testing {

class HelpFileLayout {
public:
    explicit HelpFileLayout(const QByteArray& bytes) : bytes_(bytes) {}

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    qint64 directoryOffset() const { return static_cast<qint64>(number(0x48, 8)); }
    qint64 sectionZeroOffset() const { return static_cast<qint64>(number(0x58, 8)); }
    qint64 chunkSize() const { return static_cast<qint64>(number(directoryOffset() + 0x10, 4)); }
    std::uint32_t firstListingChunk() const {
        return static_cast<std::uint32_t>(number(directoryOffset() + 0x20, 4));
    }
    std::uint32_t lastListingChunk() const {
        return static_cast<std::uint32_t>(number(directoryOffset() + 0x24, 4));
    }
    std::uint32_t chunkCount() const {
        return static_cast<std::uint32_t>(number(directoryOffset() + 0x2C, 4));
    }
    // Where directory chunk `chunk` starts; listing chunks begin "PMGL".
    qint64 chunkOffset(std::uint32_t chunk) const {
        return directoryOffset() + kDirectoryHeaderBytes + chunk * chunkSize();
    }
    qint64 firstListingOffset() const { return chunkOffset(firstListingChunk()); }

    struct Entry {
        qint64 sectionByte = 0; // where the entry's section number is
        std::uint64_t section = 0;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    // The directory entry of the inner file `name`.
    std::optional<Entry> entry(const QByteArray& name) const {
        const qint64 nameAt = bytes_.indexOf(name, firstListingOffset());
        if (nameAt < 0) {
            return std::nullopt;
        }
        Entry found;
        qint64 pos = nameAt + name.size();
        found.sectionByte = pos;
        found.section = encodedNumber(pos);
        found.offset = encodedNumber(pos);
        found.length = encodedNumber(pos);
        return found;
    }
    // Where a section 0 file's bytes start in the help file.
    qint64 sectionZeroFileOffset(const QByteArray& name) const {
        const auto found = entry(name);
        return found ? sectionZeroOffset() + static_cast<qint64>(found->offset) : -1;
    }

private:
    static constexpr qint64 kDirectoryHeaderBytes = 0x54;

    std::uint64_t number(qint64 offset, int bytes) const {
        std::uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(bytes_.at(offset + i));
        }
        return value;
    }
    // Directory numbers carry 7 bits a byte, the top bit saying more follow.
    std::uint64_t encodedNumber(qint64& pos) const {
        std::uint64_t value = 0;
        unsigned char byte = 0;
        do {
            byte = static_cast<unsigned char>(bytes_.at(pos++));
            value = (value << 7) | (byte & 0x7F);
        } while (byte & 0x80);
        return value;
    }

    const QByteArray& bytes_;
};

inline void setNumber(QByteArray& bytes, qint64 offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

inline const QByteArray kControlDataName = "::DataSpace/Storage/MSCompressed/ControlData";
inline const QByteArray kContentName = "::DataSpace/Storage/MSCompressed/Content";
inline const QByteArray kResetTableName =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";

// The control data (window size, reset interval) said to lie in a section
// that does not exist: one byte.
inline QByteArray controlDataInUnknownSection(QByteArray bytes) {
    const auto control = HelpFileLayout(bytes).entry(kControlDataName);
    bytes[control->sectionByte] = 0x08;
    return bytes;
}

// The first directory chunk names itself as the chunk after it.
inline QByteArray directoryChunkNamesItselfAsNext(QByteArray bytes) {
    const HelpFileLayout layout(bytes);
    setNumber(bytes, layout.firstListingOffset() + 0x10, layout.firstListingChunk());
    return bytes;
}

// The control data's entry no longer names it ("…ControlDatb"), and a new
// listing chunk after the last one leads back to the first: the directory's
// next-chunk links go round in a circle that holds no control data.
inline QByteArray directoryChunksInACircleWithoutControlData(QByteArray bytes) {
    const HelpFileLayout layout(bytes);
    const auto control = layout.entry(kControlDataName);
    bytes[control->sectionByte - 1] = 'b';
    const std::uint32_t added = layout.chunkCount();
    QByteArray chunk(layout.chunkSize(), '\0');
    chunk.replace(0, 4, "PMGL");
    setNumber(chunk, 0x04, 2); // free space at the end: the entry count
    setNumber(chunk, 0x0C, layout.lastListingChunk());
    setNumber(chunk, 0x10, layout.firstListingChunk());
    chunk.replace(0x14, 6, QByteArray("\x02/a\x00\x00\x01", 6)); // "/a", section 0, 0, 1 byte
    chunk[chunk.size() - 2] = 1;
    // It overwrites the start of section 0, which follows the directory.
    bytes.replace(layout.chunkOffset(added), chunk.size(), chunk);
    setNumber(bytes, layout.chunkOffset(layout.lastListingChunk()) + 0x10, added);
    setNumber(bytes, layout.directoryOffset() + 0x24, added);
    setNumber(bytes, layout.directoryOffset() + 0x2C, added + 1);
    return bytes;
}

// The reset table's 64-bit block length gets a high half: a block is then
// over 4 GiB long, though its low half still reads 32 KiB.
inline QByteArray resetTableBlockLengthOver4GiB(QByteArray bytes) {
    const qint64 table = HelpFileLayout(bytes).sectionZeroFileOffset(kResetTableName);
    bytes[table + 0x24] = 0x01;
    return bytes;
}

// The middle of the compressed section's bytes.
inline qint64 middleOfCompressedSection(const QByteArray& bytes) {
    const HelpFileLayout layout(bytes);
    const auto content = layout.entry(kContentName);
    return layout.sectionZeroOffset() + static_cast<qint64>(content->offset + content->length / 2);
}

// The same bytes for every run.
inline QByteArray randomBytes(qsizetype size, unsigned seed) {
    std::mt19937 generator(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

} // namespace zelmora::testing
