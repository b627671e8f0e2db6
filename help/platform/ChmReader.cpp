#include "ChmReader.h"

#include "MspackMemorySystem.h"

#include <QFile>

#include <algorithm>

namespace zelmora::platform {

namespace {

// libmspack numbers the sections of a help file: 0 is stored as is, 1 is
// the LZX-compressed section.
constexpr unsigned kCompressedSection = 1;

// The file header holds two GUIDs: {7C01FD10-7BAA-11D0-9E0C-00A0C922E6EC}
// and {7C01FD11-7BAA-11D0-9E0C-00A0C922E6EC}.
constexpr qint64 kFirstGuidOffset = 0x18;
constexpr qint64 kSecondGuidOffset = 0x28;
constexpr unsigned char kFirstGuid[] = {0x10, 0xFD, 0x01, 0x7C, 0xAA, 0x7B, 0xD0, 0x11,
                                        0x9E, 0x0C, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
constexpr unsigned char kSecondGuid[] = {0x11, 0xFD, 0x01, 0x7C, 0xAA, 0x7B, 0xD0, 0x11,
                                         0x9E, 0x0C, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
constexpr qsizetype kGuidBytes = sizeof(kFirstGuid);

QByteArrayView BytesOf(const unsigned char (&guid)[kGuidBytes]) {
    return QByteArrayView(reinterpret_cast<const char*>(guid), kGuidBytes);
}

// chmcmd, which compiles the program's help file, writes the first GUID in
// both places. Other readers of the format ignore the second one; libmspack
// refuses a file without it, so for that one mistake the reader shows the
// library the GUID it expects.
bool HasFirstGuidTwice(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(kSecondGuidOffset + kGuidBytes);
    return header.size() == kSecondGuidOffset + kGuidBytes &&
           QByteArrayView(header).sliced(kFirstGuidOffset, kGuidBytes) == BytesOf(kFirstGuid) &&
           QByteArrayView(header).sliced(kSecondGuidOffset, kGuidBytes) == BytesOf(kFirstGuid);
}

} // namespace

ChmReader::ChmReader(const QString& filePath, const ChmLimits& limits)
    : m_limits(limits),
      m_system(std::make_unique<MspackMemorySystem>(filePath, limits.libraryBytes)) {}

ChmReader::~ChmReader() {
    const MspackMemorySystem::Scope scope(*m_system);
    if (m_header) {
        m_decompressor->close(m_decompressor, m_header);
    }
    if (m_decompressor) {
        mspack_destroy_chm_decompressor(m_decompressor);
    }
}

std::unique_ptr<ChmReader> ChmReader::Open(const QString& filePath, const ChmLimits& limits) {
    if (!MspackMemorySystem::LibraryMatches()) {
        return nullptr;
    }
    std::unique_ptr<ChmReader> reader(new ChmReader(filePath, limits));
    if (HasFirstGuidTwice(filePath)) {
        reader->m_system->overlayInput(kSecondGuidOffset, BytesOf(kSecondGuid).toByteArray());
    }
    const MspackMemorySystem::Scope scope(*reader->m_system);
    reader->m_decompressor = mspack_create_chm_decompressor(reader->m_system->system());
    if (!reader->m_decompressor) {
        return nullptr;
    }
    // The full open reads every directory chunk in order, once; it never
    // follows the chunks' own next-chunk links, so a chunk naming itself
    // cannot make it go round.
    reader->m_header =
        reader->m_decompressor->open(reader->m_decompressor, MspackMemorySystem::kInputName);
    if (!reader->m_header || !reader->listFiles() || !reader->unpackCompressedSection()) {
        return nullptr;
    }
    return reader;
}

bool ChmReader::listFiles() {
    qint64 readableBytes = 0;
    for (const mschmd_file* file = m_header->files; file; file = file->next) {
        if (static_cast<qsizetype>(m_entries.size()) >= m_limits.files) {
            return false;
        }
        if (file->offset < 0 || file->length < 0 || !file->section) {
            return false;
        }
        if (file->length <= m_limits.fileBytes) {
            readableBytes += file->length;
            if (readableBytes > m_limits.totalBytes) {
                return false;
            }
            if (file->section->id == kCompressedSection && file->length > 0) {
                if (file->offset > m_limits.totalBytes - file->length) {
                    return false;
                }
                m_unpackedLength = std::max<qint64>(m_unpackedLength, file->offset + file->length);
            }
        }
        const QString path = QString::fromUtf8(file->filename);
        m_entries.push_back({path, file->length});
        const QString key = path.toCaseFolded();
        if (!m_files.contains(key)) {
            m_files.insert(key, file);
        }
    }
    return true;
}

bool ChmReader::unpackCompressedSection() {
    if (m_unpackedLength == 0) {
        return true;
    }
    // The decompressor looks up the storage files it needs through the
    // directory's own links when the listing lacks them, and it follows
    // links that go round in a circle for ever. The files every compiler
    // writes must therefore be in the listing already.
    const mschmd_sec_mscompressed& section = m_header->sec1;
    if (!section.content || !section.control || !section.rtable || !section.spaninfo) {
        return false;
    }
    // One extraction from the start of the section to the end of its last
    // readable file: the decompressor runs once over bytes this reader has
    // already bounded, instead of once per page from wherever the file's
    // reset table says.
    char name[] = "compressed section";
    mschmd_file whole{};
    whole.section = &m_header->sec1.base;
    whole.offset = 0;
    whole.length = m_unpackedLength;
    whole.filename = name;
    m_system->startOutput(m_unpackedLength);
    const int error =
        m_decompressor->extract(m_decompressor, &whole, MspackMemorySystem::kOutputName);
    m_unpacked = m_system->takeOutput();
    return error == MSPACK_ERR_OK && m_unpacked.size() == m_unpackedLength;
}

std::optional<QByteArray> ChmReader::read(const QString& path) const {
    const auto found = m_files.constFind(path.toCaseFolded());
    if (found == m_files.constEnd()) {
        return std::nullopt;
    }
    mschmd_file* file = const_cast<mschmd_file*>(*found);
    if (file->length > m_limits.fileBytes) {
        return std::nullopt;
    }
    if (file->length == 0) {
        return QByteArray();
    }
    if (file->section->id == kCompressedSection) {
        return m_unpacked.mid(static_cast<qsizetype>(file->offset),
                              static_cast<qsizetype>(file->length));
    }
    const MspackMemorySystem::Scope scope(*m_system);
    m_system->startOutput(file->length);
    const int error =
        m_decompressor->extract(m_decompressor, file, MspackMemorySystem::kOutputName);
    QByteArray bytes = m_system->takeOutput();
    if (error != MSPACK_ERR_OK || bytes.size() != file->length) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace zelmora::platform
