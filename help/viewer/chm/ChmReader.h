// The inner files of one compiled help (.chm) file, read with libmspack:
// their paths and lengths in directory order, and their contents. The
// compressed section is unpacked once, when the file opens, into memory:
// reading a page later is a copy, and a damaged compressed stream is
// found before anything is shown. Limits bound what a damaged or hostile
// file can cost: files listed, bytes per file, bytes in all, and the
// library's own working memory.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <mspack.h>

namespace zelmora::help {

class MspackMemorySystem;

struct ChmLimits {
    // An inner file longer than this is listed but never read.
    qint64 fileBytes = 64 * 1024 * 1024;
    // The readable files together, and the unpacked part of the compressed
    // section they lie in, are refused beyond this.
    qint64 totalBytes = 128 * 1024 * 1024;
    // Files the directory may list.
    qsizetype files = 100'000;
    // What libmspack may hold allocated at once.
    std::size_t libraryBytes = 64 * 1024 * 1024;
};

class ChmReader {
public:
    struct Entry {
        QString path;
        qint64 length = 0;
    };

    // No reader when the file cannot be opened, is no help file, goes
    // beyond a limit, or its compressed section cannot be unpacked.
    static std::unique_ptr<ChmReader> open(const QString& filePath,
                                           const ChmLimits& limits = ChmLimits());
    ~ChmReader();
    ChmReader(const ChmReader&) = delete;
    ChmReader& operator=(const ChmReader&) = delete;

    // The help file's own files ("/page.htm", "/#SYSTEM"), not the storage
    // files ("::DataSpace/…") the format keeps beside them.
    const std::vector<Entry>& entries() const { return entries_; }

    // The contents of the inner file `path` ("/page.htm"), matched ignoring
    // case; no value when it is not listed, is longer than the limit, or
    // cannot be read.
    std::optional<QByteArray> read(const QString& path) const;

private:
    ChmReader(const QString& filePath, const ChmLimits& limits);
    bool listFiles();
    bool unpackCompressedSection();

    ChmLimits limits_;
    std::unique_ptr<MspackMemorySystem> system_;
    mschm_decompressor* decompressor_ = nullptr;
    mschmd_header* header_ = nullptr;
    std::vector<Entry> entries_;
    // Case-folded path to the library's record of the file; the first of
    // two paths differing only in case wins.
    QHash<QString, const mschmd_file*> files_;
    qint64 unpackedLength_ = 0;
    QByteArray unpacked_;
};

} // namespace zelmora::help
