// Saving over a file: the new contents arrive whole, with the old file's
// permissions; whatever fails on the way (a folder without write
// permission, a full disk, a failing fsync or close, a folder in the
// file's place) leaves the old file byte for byte and no temporary behind,
// and the message names the file and the system's reason.
#include "files/AtomicFileWriter.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace zelmora::files {
namespace {

const std::string kOldContents = "{\n  \"speakers\": 5\n}\n";
const std::string kNewContents = "{\n  \"format\": \"zelmora-setup\",\n  \"version\": 1\n}\n";

using zelmora::testing::readFile;

std::string reason(int error) {
    return std::generic_category().message(error);
}

// A fresh folder per test holding "setup.json" with kOldContents, mode 0640.
class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "zelmora_atomic_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder_ = pattern;
        target_ = folder_ + "/setup.json";
        std::ofstream(target_, std::ios::binary) << kOldContents;
        ASSERT_EQ(chmod(target_.c_str(), 0640), 0);
    }

    void TearDown() override {
        chmod(folder_.c_str(), 0700);
        std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        if (DIR* dir = opendir(folder_.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") {
                    names.push_back(name);
                }
            }
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    mode_t modeOf(const std::string& path) const {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0);
        return info.st_mode & 07777;
    }

    void expectOldFileUntouched() const {
        EXPECT_EQ(readFile(target_), kOldContents);
        EXPECT_EQ(modeOf(target_), 0640u);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"setup.json"})
            << "a temporary was left behind";
    }

    std::string folder_;
    std::string target_;
};

TEST_F(AtomicFileWriterTest, ReplacesTheContentsAndKeepsThePermissions) {
    const auto failure = AtomicFileWriter().write(target_, kNewContents);
    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(readFile(target_), kNewContents);
    EXPECT_EQ(modeOf(target_), 0640u);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"setup.json"});
}

TEST_F(AtomicFileWriterTest, ANewFileGetsTheUmasksMode) {
    const mode_t previous = umask(027);
    const std::string path = folder_ + "/new.json";
    const auto failure = AtomicFileWriter().write(path, kNewContents);
    umask(previous);
    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(readFile(path), kNewContents);
    EXPECT_EQ(modeOf(path), 0640u);
}

TEST_F(AtomicFileWriterTest, AFileNameWithoutAFolderLandsInTheWorkingFolder) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    const auto failure = AtomicFileWriter().write("setup.json", kNewContents);
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(readFile(target_), kNewContents);
}

// A pipe or a slow device takes part of a write at a time.
TEST_F(AtomicFileWriterTest, ShortWritesAreContinued) {
    FileSystemCalls calls = FileSystemCalls::posix();
    int writes = 0;
    calls.write = [&writes](int fd, const void* data, std::size_t size) {
        ++writes;
        return ::write(fd, data, std::min<std::size_t>(size, 3));
    };
    const auto failure = AtomicFileWriter(calls).write(target_, kNewContents);
    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(readFile(target_), kNewContents);
    EXPECT_GE(writes, static_cast<int>(kNewContents.size() / 3));
}

// One system call fails the way a real disk makes it fail; the calls before
// it ran for real.
struct FaultCase {
    friend void PrintTo(const FaultCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    void (*inject)(FileSystemCalls& calls);
    int error; // the errno the failing call leaves
};

template <int Error> ssize_t failWrite(int, const void*, std::size_t) {
    errno = Error;
    return -1;
}

const FaultCase kFaults[] = {
    {"FolderNotWritable",
     [](FileSystemCalls& c) {
         c.open = [](const char*, int, mode_t) {
             errno = EACCES;
             return -1;
         };
     },
     EACCES},
    {"DiskFullAtTheFirstByte", [](FileSystemCalls& c) { c.write = failWrite<ENOSPC>; }, ENOSPC},
    {"DiskFullHalfWay",
     [](FileSystemCalls& c) {
         c.write = [first = true](int fd, const void* data, std::size_t size) mutable -> ssize_t {
             if (first) {
                 first = false;
                 return ::write(fd, data, size / 2);
             }
             errno = ENOSPC;
             return -1;
         };
     },
     ENOSPC},
    {"WriteTakesNothing",
     [](FileSystemCalls& c) {
         c.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
     },
     EIO},
    {"WriteInterruptedThenFull",
     [](FileSystemCalls& c) {
         c.write = [calls = 0](int, const void*, std::size_t) mutable -> ssize_t {
             errno = calls++ == 0 ? EINTR : EDQUOT;
             return -1;
         };
     },
     EDQUOT},
    {"FsyncFails",
     [](FileSystemCalls& c) {
         c.fsync = [](int) {
             errno = EIO;
             return -1;
         };
     },
     EIO},
    // The descriptor is gone even when close() reports an error.
    {"CloseFails",
     [](FileSystemCalls& c) {
         c.close = [](int fd) {
             ::close(fd);
             errno = EIO;
             return -1;
         };
     },
     EIO},
    {"PermissionsCannotBeKept",
     [](FileSystemCalls& c) {
         c.fchmod = [](int, mode_t) {
             errno = EPERM;
             return -1;
         };
     },
     EPERM},
    {"RenameFails",
     [](FileSystemCalls& c) {
         c.rename = [](const char*, const char*) {
             errno = EXDEV;
             return -1;
         };
     },
     EXDEV},
};

class AtomicFileWriterFault : public AtomicFileWriterTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AtomicFileWriterFault, LeavesTheOldFileAndNoTemporary) {
    FileSystemCalls calls = FileSystemCalls::posix();
    GetParam().inject(calls);
    const auto failure = AtomicFileWriter(calls).write(target_, kNewContents);
    ASSERT_TRUE(failure) << "the write reported success";
    EXPECT_EQ(failure->message, "cannot write '" + target_ + "': " + reason(GetParam().error));
    EXPECT_FALSE(failure->contentsInPlace);
    expectOldFileUntouched();
}

INSTANTIATE_TEST_SUITE_P(AtomicFileWriter, AtomicFileWriterFault, ::testing::ValuesIn(kFaults),
                         [](const auto& row) { return std::string(row.param.name); });

// A real folder without write permission. Root writes anywhere, so as root
// the write runs in a child that has given up root first.
TEST_F(AtomicFileWriterTest, ARealReadOnlyFolderLeavesTheOldFile) {
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
    const auto attempt = [this] {
        const auto failure = AtomicFileWriter().write(target_, kNewContents);
        return failure ? failure->message : std::string("the write reported success");
    };
    std::string message;
    if (geteuid() != 0) {
        message = attempt();
    } else {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            constexpr uid_t kNobody = 65534;
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(2);
            }
            const std::string text = attempt();
            const ssize_t written = ::write(pipeFds[1], text.data(), text.size());
            _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 3);
        }
        close(pipeFds[1]);
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            message.append(buffer, static_cast<std::size_t>(n));
        }
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    EXPECT_EQ(message, "cannot write '" + target_ + "': " + reason(EACCES));
    expectOldFileUntouched();
}

TEST_F(AtomicFileWriterTest, AFolderInTheFilesPlaceStaysAndNoTemporaryIsLeft) {
    const std::string folderTarget = folder_ + "/taken";
    ASSERT_EQ(mkdir(folderTarget.c_str(), 0755), 0);
    std::ofstream(folderTarget + "/inside.txt") << "kept";
    const auto failure = AtomicFileWriter().write(folderTarget, kNewContents);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "cannot write '" + folderTarget + "': " + reason(EISDIR));
    EXPECT_EQ(readFile(folderTarget + "/inside.txt"), "kept");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"setup.json", "taken"}));
}

// Saving through a link replaces the file it points to; the link stays.
TEST_F(AtomicFileWriterTest, ALinkIsFollowedAndStaysALink) {
    const std::string link = folder_ + "/link.json";
    ASSERT_EQ(symlink("setup.json", link.c_str()), 0);
    const auto failure = AtomicFileWriter().write(link, kNewContents);
    ASSERT_FALSE(failure) << failure->message;
    struct stat info {};
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a file";
    EXPECT_EQ(readFile(target_), kNewContents);
    EXPECT_EQ(modeOf(target_), 0640u);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"link.json", "setup.json"}));
}

// A FIFO or a device (/dev/stdout, /dev/full) is written into; a rename
// would put a plain file in its place.
TEST_F(AtomicFileWriterTest, AFifoIsWrittenIntoNotReplaced) {
    const std::string fifo = folder_ + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A reader end that is open before the writer comes, without blocking.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto failure = AtomicFileWriter().write(fifo, kNewContents);
    std::string received(kNewContents.size() + 1, '\0');
    const ssize_t n = read(reader, received.data(), received.size());
    close(reader);
    ASSERT_FALSE(failure) << failure->message;
    received.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(received, kNewContents);
    struct stat info {};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced by a file";
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"pipe", "setup.json"}));
}

TEST_F(AtomicFileWriterTest, AMissingFolderIsNamedInTheMessage) {
    const std::string path = folder_ + "/missing/setup.json";
    const auto failure = AtomicFileWriter().write(path, kNewContents);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "cannot write '" + path + "': " + reason(ENOENT));
    expectOldFileUntouched();
}

// After the rename the new contents are in place; a folder that cannot be
// synced is still reported, as the save may not survive a power loss.
TEST_F(AtomicFileWriterTest, AFolderSyncFailureIsReportedAfterTheRename) {
    FileSystemCalls calls = FileSystemCalls::posix();
    int fsyncs = 0;
    calls.fsync = [&fsyncs](int fd) {
        if (++fsyncs == 2) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    const auto failure = AtomicFileWriter(calls).write(target_, kNewContents);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "cannot write '" + target_ + "': " + reason(EIO) +
                                    " (saved, but its folder could not be synced)");
    EXPECT_TRUE(failure->contentsInPlace);
    EXPECT_EQ(readFile(target_), kNewContents);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"setup.json"});
}

// A save killed in the middle of its write (SIGKILL, as a crash or a
// `kill -9` ends it) leaves its temporary; the next save of the same file
// removes it. Temporaries of a process that still runs (another program
// saving now, or this one) and files not of the writer's exact naming stay.
TEST_F(AtomicFileWriterTest, TheNextSaveRemovesTheTemporaryOfAKilledSave) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        close(started[0]);
        FileSystemCalls calls = FileSystemCalls::posix();
        calls.write = [signal = started[1]](int, const void*, std::size_t) -> ssize_t {
            const char byte = 'w';
            (void)::write(signal, &byte, 1);
            pause();
            return -1;
        };
        (void)AtomicFileWriter(calls).write(target_, kNewContents);
        _exit(1);
    }
    close(started[1]);
    char byte = 0;
    ASSERT_EQ(read(started[0], &byte, 1), 1) << "the saving child never began to write";
    close(started[0]);
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    const std::vector<std::string> afterKill = folderEntries();
    ASSERT_EQ(afterKill.size(), 2u) << "the killed save left no temporary";
    const std::string leftOver = afterKill[0] == "setup.json" ? afterKill[1] : afterKill[0];
    ASSERT_TRUE(leftOver.starts_with(".setup.json." + std::to_string(killed) + "-")) << leftOver;

    const pid_t live = fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        pause();
        _exit(0);
    }
    const std::string dead = std::to_string(killed);
    const std::vector<std::string> kept = {
        ".setup.json." + std::to_string(live) + "-0-1.tmp",
        ".setup.json." + std::to_string(getpid()) + "-9-9.tmp",
        ".other.json." + dead + "-0-1.tmp",
        ".setup.json." + dead + "-0.tmp",
        ".setup.json." + dead + "-0-1.tmp.bak",
        ".setup.json." + dead + "-0-x.tmp",
        "setup.json." + dead + "-0-1.tmp",
    };
    for (const std::string& name : kept) {
        std::ofstream(folder_ + "/" + name) << "not ours to remove";
    }

    const auto failure = AtomicFileWriter().write(target_, kNewContents);
    kill(live, SIGKILL);
    waitpid(live, &status, 0);
    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(readFile(target_), kNewContents);
    std::vector<std::string> expected = kept;
    expected.push_back("setup.json");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(), expected);
}

} // namespace
} // namespace zelmora::files
