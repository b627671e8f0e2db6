// The help file reader on the real ZelmoraHelp.chm: the inner files it
// lists and reads (the compiler's own "/#…" files among them), its limits,
// and the file header chmcmd writes.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "help/viewer/chm/ChmReader.h"
#include "tests/help/HelpFileDamage.h"

namespace zelmora::testing {
namespace {

using help::ChmLimits;
using help::ChmReader;

const QString kHelpFile = QStringLiteral(ZELMORA_HELP_FILE);

class ChmReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        reader = ChmReader::open(kHelpFile);
        ASSERT_NE(reader, nullptr) << "the build compiles the help file before the tests";
        ASSERT_TRUE(folder.isValid());
    }

    QString write(const QByteArray& bytes) {
        const QString path = folder.filePath(QStringLiteral("copy.chm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    qint64 lengthOf(const QString& path) const {
        for (const auto& entry : reader->entries()) {
            if (entry.path == path) {
                return entry.length;
            }
        }
        return -1;
    }

    std::unique_ptr<ChmReader> reader;
    QTemporaryDir folder;
};

TEST_F(ChmReaderTest, ReadsTheCompilersSystemFilesLikeAnyOther) {
    // The title, the context map and the link table live in these; the
    // storage files ("::DataSpace/…") are the format's, not the help's.
    for (const char* name : {"/#SYSTEM", "/#IVB", "/#STRINGS", "/#URLSTR", "/#TOPICS"}) {
        const QString path = QString::fromLatin1(name);
        ASSERT_GT(lengthOf(path), 0) << name;
        const auto bytes = reader->read(path);
        ASSERT_TRUE(bytes.has_value()) << name;
        EXPECT_EQ(bytes->size(), lengthOf(path)) << name;
    }
    for (const auto& entry : reader->entries()) {
        EXPECT_FALSE(entry.path.startsWith(QLatin1String("::"))) << entry.path.toStdString();
    }
}

TEST_F(ChmReaderTest, ReadsPagesFromTheCompressedSectionIgnoringCase) {
    const auto page = reader->read(QStringLiteral("/mainwindow.htm"));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->size(), lengthOf(QStringLiteral("/mainwindow.htm")));
    EXPECT_TRUE(page->contains("<html") || page->contains("<HTML")) << page->left(80).toStdString();
    EXPECT_EQ(reader->read(QStringLiteral("/MainWindow.HTM")), page);
    EXPECT_FALSE(reader->read(QStringLiteral("/nosuchpage.htm")).has_value());
    EXPECT_FALSE(reader->read(QStringLiteral("mainwindow.htm")).has_value())
        << "paths are absolute";
}

TEST_F(ChmReaderTest, FileLongerThanTheLimitIsListedButNotRead) {
    ChmLimits limits;
    limits.fileBytes = lengthOf(QStringLiteral("/mainwindow.htm")) - 1;
    const auto limited = ChmReader::open(kHelpFile, limits);
    ASSERT_NE(limited, nullptr);
    EXPECT_EQ(limited->entries().size(), reader->entries().size());
    EXPECT_FALSE(limited->read(QStringLiteral("/mainwindow.htm")).has_value());
    EXPECT_EQ(limited->read(QStringLiteral("/style.css")),
              reader->read(QStringLiteral("/style.css")));
}

TEST_F(ChmReaderTest, HeaderWithTheSecondGuidOtherCompilersWriteOpensToo) {
    QByteArray bytes = HelpFileLayout::readFile(kHelpFile);
    ASSERT_EQ(bytes.at(0x28), '\x10') << "chmcmd repeats the first GUID";
    bytes[0x28] = '\x11';
    const auto mended = ChmReader::open(write(bytes));
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->read(QStringLiteral("/mainwindow.htm")),
              reader->read(QStringLiteral("/mainwindow.htm")));
}

TEST_F(ChmReaderTest, HeaderWithAnyOtherSecondGuidIsRefused) {
    QByteArray bytes = HelpFileLayout::readFile(kHelpFile);
    bytes.replace(0x28, 16, QByteArray(16, '\0'));
    EXPECT_EQ(ChmReader::open(write(bytes)), nullptr);
}

// The real file's size, which the limits are set against.
struct Measure {
    qsizetype files = 0;
    qint64 bytes = 0;
};

struct LimitCase {
    const char* name;
    void (*limit)(ChmLimits& limits, const Measure& real);
    bool opens;
};

const LimitCase kLimitCases[] = {
    {"AsManyFilesAsListed", [](ChmLimits& l, const Measure& real) { l.files = real.files; }, true},
    {"OneFileFewerThanListed", [](ChmLimits& l, const Measure& real) { l.files = real.files - 1; },
     false},
    {"AsManyBytesAsTheFilesHold",
     [](ChmLimits& l, const Measure& real) { l.totalBytes = real.bytes; }, true},
    {"OneByteLessThanTheFilesHold",
     [](ChmLimits& l, const Measure& real) { l.totalBytes = real.bytes - 1; }, false},
    {"LibraryMemoryTooSmallForTheDirectory",
     [](ChmLimits& l, const Measure&) { l.libraryBytes = 1024; }, false},
};

class ChmReaderLimits : public ChmReaderTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ChmReaderLimits, FileBeyondALimitIsRefused) {
    const auto& entries = reader->entries();
    Measure real;
    real.files = static_cast<qsizetype>(entries.size());
    for (const auto& entry : entries) {
        real.bytes += entry.length;
    }
    ChmLimits limits;
    GetParam().limit(limits, real);
    EXPECT_EQ(ChmReader::open(kHelpFile, limits) != nullptr, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(ChmReader, ChmReaderLimits, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace zelmora::testing
