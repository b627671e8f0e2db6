#include "help/viewer/chm/ChmReader.h"

#include "help/viewer/chm/MspackMemorySystem.h"

#include <QFile>

#include <algorithm>

namespace zelmora::help {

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

QByteArrayView bytesOf(const unsigned char (&guid)[kGuidBytes]) {
    return QByteArrayView(reinterpret_cast<const char*>(guid), kGuidBytes);
}

// chmcmd, which compiles the program's help file, writes the first GUID in
// both places. Other readers of the format ignore the second one; libmspack
// refuses a file without it, so for that one mistake the reader shows the
// library the GUID it expects.
bool hasFirstGuidTwice(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(kSecondGuidOffset + kGuidBytes);
    return header.size() == kSecondGuidOffset + kGuidBytes &&
           QByteArrayView(header).sliced(kFirstGuidOffset, kGuidBytes) == bytesOf(kFirstGuid) &&
           QByteArrayView(header).sliced(kSecondGuidOffset, kGuidBytes) == bytesOf(kFirstGuid);
}

} // namespace

ChmReader::ChmReader(const QString& filePath, const ChmLimits& limits)
    : limits_(limits),
      system_(std::make_unique<MspackMemorySystem>(filePath, limits.libraryBytes)) {}

ChmReader::~ChmReader() {
    const MspackMemorySystem::Scope scope(*system_);
    if (header_) {
        decompressor_->close(decompressor_, header_);
    }
    if (decompressor_) {
        mspack_destroy_chm_decompressor(decompressor_);
    }
}

std::unique_ptr<ChmReader> ChmReader::open(const QString& filePath, const ChmLimits& limits) {
    if (!MspackMemorySystem::libraryMatches()) {
        return nullptr;
    }
    std::unique_ptr<ChmReader> reader(new ChmReader(filePath, limits));
    if (hasFirstGuidTwice(filePath)) {
        reader->system_->overlayInput(kSecondGuidOffset, bytesOf(kSecondGuid).toByteArray());
    }
    const MspackMemorySystem::Scope scope(*reader->system_);
    reader->decompressor_ = mspack_create_chm_decompressor(reader->system_->system());
    if (!reader->decompressor_) {
        return nullptr;
    }
    // The full open reads every directory chunk in order, once; it never
    // follows the chunks' own next-chunk links, so a chunk naming itself
    // cannot make it go round.
    reader->header_ =
        reader->decompressor_->open(reader->decompressor_, MspackMemorySystem::kInputName);
    if (!reader->header_ || !reader->listFiles() || !reader->unpackCompressedSection()) {
        return nullptr;
    }
    return reader;
}

bool ChmReader::listFiles() {
    qint64 readableBytes = 0;
    for (const mschmd_file* file = header_->files; file; file = file->next) {
        if (static_cast<qsizetype>(entries_.size()) >= limits_.files) {
            return false;
        }
        if (file->offset < 0 || file->length < 0 || !file->section) {
            return false;
        }
        if (file->length <= limits_.fileBytes) {
            readableBytes += file->length;
            if (readableBytes > limits_.totalBytes) {
                return false;
            }
            if (file->section->id == kCompressedSection && file->length > 0) {
                if (file->offset > limits_.totalBytes - file->length) {
                    return false;
                }
                unpackedLength_ = std::max<qint64>(unpackedLength_, file->offset + file->length);
            }
        }
        const QString path = QString::fromUtf8(file->filename);
        entries_.push_back({path, file->length});
        const QString key = path.toCaseFolded();
        if (!files_.contains(key)) {
            files_.insert(key, file);
        }
    }
    return true;
}

bool ChmReader::unpackCompressedSection() {
    if (unpackedLength_ == 0) {
        return true;
    }
    // The decompressor looks up the storage files it needs through the
    // directory's own links when the listing lacks them, and it follows
    // links that go round in a circle for ever. The files every compiler
    // writes must therefore be in the listing already.
    const mschmd_sec_mscompressed& section = header_->sec1;
    if (!section.content || !section.control || !section.rtable || !section.spaninfo) {
        return false;
    }
    // One extraction from the start of the section to the end of its last
    // readable file: the decompressor runs once over bytes this reader has
    // already bounded, instead of once per page from wherever the file's
    // reset table says.
    char name[] = "compressed section";
    mschmd_file whole{};
    whole.section = &header_->sec1.base;
    whole.offset = 0;
    whole.length = unpackedLength_;
    whole.filename = name;
    system_->startOutput(unpackedLength_);
    const int error =
        decompressor_->extract(decompressor_, &whole, MspackMemorySystem::kOutputName);
    unpacked_ = system_->takeOutput();
    return error == MSPACK_ERR_OK && unpacked_.size() == unpackedLength_;
}

std::optional<QByteArray> ChmReader::read(const QString& path) const {
    const auto found = files_.constFind(path.toCaseFolded());
    if (found == files_.constEnd()) {
        return std::nullopt;
    }
    mschmd_file* file = const_cast<mschmd_file*>(*found);
    if (file->length > limits_.fileBytes) {
        return std::nullopt;
    }
    if (file->length == 0) {
        return QByteArray();
    }
    if (file->section->id == kCompressedSection) {
        return unpacked_.mid(static_cast<qsizetype>(file->offset),
                             static_cast<qsizetype>(file->length));
    }
    const MspackMemorySystem::Scope scope(*system_);
    system_->startOutput(file->length);
    const int error = decompressor_->extract(decompressor_, file, MspackMemorySystem::kOutputName);
    QByteArray bytes = system_->takeOutput();
    if (error != MSPACK_ERR_OK || bytes.size() != file->length) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace zelmora::help
