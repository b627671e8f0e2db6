// The desktop file search: separators written either way or doubled, a
// wildcard name, and paths that cannot name a file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "help/platform/DesktopServices.h"

namespace zelmora::help {
namespace {

class DesktopFileSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("docs")));
        QFile file(folder.filePath(QStringLiteral("docs/Manual.chm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    std::string inFolder(const char* rest) const { return folder.path().toStdString() + rest; }

    QTemporaryDir folder;
    DesktopFileSearch search;
};

TEST_F(DesktopFileSearchTest, FindsTheFileHoweverTheSeparatorsAreWritten) {
    for (const char* rest : {"/docs/Manual.chm", "/docs//Manual.chm", "/docs\\Manual.chm",
                             "\\docs\\\\Manual.chm", "/docs/Manual.*", "/docs/Man?al.chm"}) {
        const FileSearchResult result = search.FindFirstFile(inFolder(rest));
        EXPECT_TRUE(result.found) << rest;
        EXPECT_EQ(result.fileName, "Manual.chm") << rest;
    }
}

TEST_F(DesktopFileSearchTest, ReportsMissingAndMalformedPathsApart) {
    const FileSearchResult missing = search.FindFirstFile(inFolder("/docs/Other.chm"));
    EXPECT_FALSE(missing.found);
    EXPECT_FALSE(missing.badFileName);
    EXPECT_FALSE(search.FindFirstFile(inFolder("/docs/*.txt")).found);
    EXPECT_TRUE(search.FindFirstFile("").badFileName);
    EXPECT_TRUE(search.FindFirstFile(std::string("/docs/a\0b", 9)).badFileName);
}

} // namespace
} // namespace zelmora::help
