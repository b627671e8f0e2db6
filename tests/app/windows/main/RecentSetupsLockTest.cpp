// The recent-setups list changed by several running instances at once:
// each change is one read-modify-write under a lock beside the settings
// file, so none loses another's entry. Real processes on a settings folder
// of the test's own.
#include "app/windows/main/RecentSetups.h"
#include "tests/support/StartGate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelmora {
namespace {

// The settings folder of the whole test process (the toolkit keeps the
// folder it finds first): on a small ext4 file system that keeps file times
// to the second, where many changes share one time, when the test may mount
// one (root, a loop device); else in memory or the temporary folder.
class SettingsFolder {
public:
    static const SettingsFolder& get() {
        static const SettingsFolder folder;
        return folder;
    }
    bool secondsClock() const { return mounted_; }

private:
    SettingsFolder() : work_(QDir::tempPath() + QStringLiteral("/zelmora-recent-XXXXXX")) {
        const QString image = work_.filePath(QStringLiteral("settings.img"));
        mountPoint_ = work_.filePath(QStringLiteral("settings"));
        QDir().mkpath(mountPoint_);
        // 128-byte inodes hold times in whole seconds.
        const QString command =
            QStringLiteral("truncate -s 8M '%1' && mkfs.ext4 -q -F -I 128 '%1' >/dev/null 2>&1 && "
                           "mount -o loop '%1' '%2' 2>/dev/null")
                .arg(image, mountPoint_);
        mounted_ = geteuid() == 0 && std::system(qPrintable(command)) == 0;
        const QString memory = QStringLiteral("/dev/shm");
        const QString home = mounted_ ? mountPoint_
                             : QFileInfo(memory).isWritable()
                                 ? memory + QStringLiteral("/") + QFileInfo(work_.path()).fileName()
                                 : mountPoint_;
        QDir().mkpath(home);
        setenv("XDG_CONFIG_HOME", qPrintable(home), 1);
        QCoreApplication::setApplicationName(QStringLiteral("zelmora"));
    }
    ~SettingsFolder() {
        if (mounted_) {
            ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
        }
    }

    QTemporaryDir work_;
    QString mountPoint_;
    bool mounted_ = false;
};

class RecentSetupsLock : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SettingsFolder::get(); }
};

using zelmora::testing::StartGate;

QString entry(int instance, int file) {
    return QStringLiteral("/setups/instance-%1/file-%2.json")
        .arg(instance, 2, 10, QLatin1Char('0'))
        .arg(file);
}

TEST_F(RecentSetupsLock, InstancesAddingAtOnceLoseNoEntry) {
    // Together the instances add no more than the list keeps.
    constexpr int kInstances = 5;
    constexpr int kFilesEach = 2;
    static_assert(kInstances * kFilesEach <= RecentSetups::kMaxFiles);
    constexpr int kRounds = 30;
    int roundsLosing = 0;
    for (int round = 0; round < kRounds; ++round) {
        // A full list of entries as long as the new ones: every change then
        // leaves the settings file the same size, and an instance must not
        // take the file for unchanged because of that.
        RecentSetups().clear();
        for (int older = 0; older < RecentSetups::kMaxFiles; ++older) {
            RecentSetups().add(entry(kInstances + older, 0));
        }
        StartGate gate;
        std::vector<pid_t> children;
        for (int instance = 0; instance < kInstances; ++instance) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                gate.waitInChild();
                for (int file = 0; file < kFilesEach; ++file) {
                    RecentSetups().add(entry(instance, file));
                }
                ::_exit(0);
            }
            ASSERT_GT(pid, 0);
            children.push_back(pid);
        }
        gate.open();
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const QStringList files = RecentSetups().files();
        std::set<QString> missing;
        for (int instance = 0; instance < kInstances; ++instance) {
            for (int file = 0; file < kFilesEach; ++file) {
                if (!files.contains(entry(instance, file))) {
                    missing.insert(entry(instance, file));
                }
            }
        }
        if (!missing.empty()) {
            ++roundsLosing;
            ADD_FAILURE() << "round " << round << " lost " << missing.size() << " entries, first "
                          << missing.begin()->toStdString();
        }
        // Each instance's own entries stay in the order it added them.
        for (int instance = 0; instance < kInstances && missing.empty(); ++instance) {
            EXPECT_LT(files.indexOf(entry(instance, 1)), files.indexOf(entry(instance, 0)));
        }
    }
    EXPECT_EQ(roundsLosing, 0) << "of " << kRounds << " rounds";
}

// An instance whose last look at the list falls in the same second as
// another instance's change (the file keeps its size, the list being full)
// still sees that change before it adds its own.
TEST_F(RecentSetupsLock, AChangeInTheSameTickOfTheFileClockIsSeen) {
    if (!SettingsFolder::get().secondsClock()) {
        GTEST_SKIP() << "needs root and a loop device for a file system of whole seconds";
    }
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        RecentSetups().clear();
        for (int older = 0; older < RecentSetups::kMaxFiles; ++older) {
            RecentSetups().add(entry(10 + older, round));
        }
        ASSERT_EQ(RecentSetups().files().size(), RecentSetups::kMaxFiles);
        const pid_t pid = ::fork();
        if (pid == 0) {
            RecentSetups().add(entry(0, round));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        RecentSetups().add(entry(1, round));
        const QStringList files = RecentSetups().files();
        EXPECT_EQ(files.mid(0, 2), (QStringList{entry(1, round), entry(0, round)}))
            << "round " << round;
    }
}

// A lock left by an instance that died does not keep the others from the list.
TEST_F(RecentSetupsLock, ALockLeftByAnInstanceThatDiedIsTakenOver) {
    RecentSetups().clear();
    const QString lockPath =
        QSettings(QStringLiteral("zelmora"), QStringLiteral("zelmora")).fileName() +
        QStringLiteral(".recent-lock");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Holds the lock and dies without letting it go.
        auto* lock = new QLockFile(lockPath);
        ::_exit(lock->tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(lockPath)) << "the dead instance's lock is left behind";

    RecentSetups().add(QStringLiteral("/setups/after.json"));
    EXPECT_EQ(RecentSetups().files(), QStringList{QStringLiteral("/setups/after.json")});
}

} // namespace
} // namespace zelmora
