// The registry file on a disk that fills up or fails to sync: a change that
// cannot be written whole fails and leaves the store as it was, with no
// temporary file behind; writes the disk takes in pieces still add up.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <unistd.h>

#include "help/registry/FileReplacer.h"
#include "help/registry/RegistryFile.h"

namespace zelmora::help {
namespace {

// Runs store changes over a FileReplacer whose write and sync calls fall short or fail as a
// DiskCase row tells them to. SetUp fills the store through an ordinary RegistryFile and records
// its bytes, then the test opens the same path through a FakeDisk. The outcome is read back with
// another ordinary RegistryFile, so the checks do not depend on the object that met the faults.
constexpr char kKey[] = "Software\\Zelmora\\Test";
constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

struct DiskCase {
    const char* name;
    // Bytes each new file may hold before the disk reports it is full.
    qint64 room = kUnlimited;
    // Or: the disk is full this many bytes before each new file's end.
    qint64 shortBy = 0;
    // At most this many bytes are taken by one write call.
    qint64 piece = kUnlimited;
    // The disk takes every byte into its cache, then fails to store them.
    bool syncFails = false;
};

void PrintTo(const DiskCase& row, std::ostream* out) {
    *out << row.name;
}

class FakeDisk : public FileReplacer {
public:
    explicit FakeDisk(const DiskCase& disk) : disk_(disk) {}

protected:
    // Cuts a request down to the smallest of three limits: the bytes asked for, the piece size and
    // the room left. With room 40 and piece 16, a long enough file goes in as 16, 16 and 8 bytes,
    // and the next call fails.
    qint64 writeSome(int fd, const char* data, qint64 size) override {
        // The descriptor's offset is what this file already holds.
        const qint64 used = ::lseek(fd, 0, SEEK_CUR);
        // With shortBy the used bytes cancel out in the next line, leaving size - shortBy. That
        // marks the file's end only if a call is given all the bytes still to write: with shortBy
        // 1, a request for 100 takes 99 and the request for the last one fails.
        const qint64 room = disk_.shortBy > 0 ? used + size - disk_.shortBy : disk_.room;
        const qint64 count = std::min({size, disk_.piece, room - used});
        if (count <= 0) {
            // Fails the way write(2) does, with -1 and the reason in errno.
            errno = ENOSPC;
            return -1;
        }
        return FileReplacer::writeSome(fd, data, count);
    }

    bool sync(int fd) override {
        if (disk_.syncFails) {
            errno = EIO;
            return false;
        }
        return FileReplacer::sync(fd);
    }

private:
    DiskCase disk_;
};

class RegistryFileDiskTest : public ::testing::TestWithParam<DiskCase> {
protected:
    void SetUp() override {
        RegistryFile healthy(path());
        const auto key =
            healthy.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
        ASSERT_TRUE(key);
        ASSERT_TRUE(healthy.SetValue(*key, "Kept", text("kept")));
        ASSERT_TRUE(healthy.SetValue(*key, "Changed", text("before")));
        // Taken after the last healthy change, so it is exactly what a failed change has to leave.
        before = fileBytes();
    }

    static RegistryValue text(const std::string& content) {
        // The closing NUL belongs to the data, so expected values need it as well.
        return {RegistryType::String, content + '\0'};
    }

    QString path() const { return folder.filePath(QStringLiteral("registry.reg")); }

    QByteArray fileBytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RegistryFile storeOn(const DiskCase& disk) const {
        return RegistryFile(path(), std::make_unique<FakeDisk>(disk));
    }

    QTemporaryDir folder;
    QByteArray before;
};

// The two empty fixtures keep the lists of disks apart, since a TEST_P runs for each row given to
// its own fixture.
class FailingDiskTest : public RegistryFileDiskTest {};

TEST_P(FailingDiskTest, ChangesFailAndTheStoreStaysAsItWas) {
    RegistryFile store = storeOn(GetParam());
    const auto key = store.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
    ASSERT_TRUE(key);

    EXPECT_FALSE(store.SetValue(*key, "New", text("a value long enough to need room")));
    EXPECT_FALSE(store.SetValue(*key, "Changed", text("after")));
    // A deletion needs room too, because the shorter content is still written as a new file.
    EXPECT_FALSE(store.DeleteValue(*key, "Kept"));
    EXPECT_FALSE(store.CreateKey(RegistryRoot::LocalMachine, "Software\\Elsewhere",
                                 RegistryAccess::SetValue));

    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("registry.reg")})
        << "no temporary or lock file is left behind";

    RegistryFile reader(path());
    const auto again = reader.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::Read);
    ASSERT_TRUE(again) << "the store is still readable";
    EXPECT_EQ(reader.QueryValue(*again, "Kept")->data, text("kept").data);
    EXPECT_EQ(reader.QueryValue(*again, "Changed")->data, text("before").data);
    EXPECT_FALSE(reader.QueryValue(*again, "New"));
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FailingDiskTest,
    ::testing::Values(DiskCase{.name = "FullBeforeTheFirstByte", .room = 0},
                      DiskCase{.name = "FullInTheHeader", .room = 40, .piece = 16},
                      DiskCase{.name = "FullAtTheLastByte", .shortBy = 1},
                      DiskCase{.name = "FullAtTheLastPiece", .shortBy = 3, .piece = 7},
                      DiskCase{.name = "SyncFails", .syncFails = true},
                      DiskCase{.name = "SyncFailsAfterPieces", .piece = 5, .syncFails = true}),
    [](const auto& row) { return std::string(row.param.name); });

class WorkingDiskTest : public RegistryFileDiskTest {};

TEST_P(WorkingDiskTest, ChangesReadBack) {
    {
        // The scope ends the writing store first, so the reader can only get the values from the
        // file.
        RegistryFile store = storeOn(GetParam());
        const auto key = store.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
        ASSERT_TRUE(key);
        ASSERT_TRUE(store.SetValue(*key, "New", text("a value long enough to need room")));
        ASSERT_TRUE(store.SetValue(*key, "Changed", text("after")));
    }
    RegistryFile reader(path());
    const auto key = reader.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::Read);
    ASSERT_TRUE(key);
    EXPECT_EQ(reader.QueryValue(*key, "New")->data, text("a value long enough to need room").data);
    EXPECT_EQ(reader.QueryValue(*key, "Changed")->data, text("after").data);
    EXPECT_EQ(reader.QueryValue(*key, "Kept")->data, text("kept").data);
}

// Roomy sets no limit and shows that FakeDisk itself breaks nothing. Three bytes at a time cuts
// through the two-byte units of UTF-16, so writing has to resume at the exact byte.
INSTANTIATE_TEST_SUITE_P(Disks, WorkingDiskTest,
                         ::testing::Values(DiskCase{.name = "Roomy"},
                                           DiskCase{.name = "TakesThreeBytesAtATime", .piece = 3}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::help
