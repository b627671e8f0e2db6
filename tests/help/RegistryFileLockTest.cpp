// The registry file changed by several processes at once: every change is
// one read-modify-write under the lock beside the store, so none is lost; a
// change waits while another process holds the lock, and a lock left by a
// process that died does not block the store.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "help/registry/RegistryFile.h"
#include "tests/support/StartGate.h"

namespace zelmora::help {
namespace {

using zelmora::testing::StartGate;

constexpr char kKey[] = "Software\\Zelmora\\Test";

RegistryValue Text(const std::string& content) {
    return {RegistryType::String, content + '\0'};
}

class RegistryFileLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegistryFile store(path());
        ASSERT_TRUE(store.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue));
    }

    QString path() const { return folder.filePath(QStringLiteral("registry.reg")); }
    QString lockPath() const { return path() + QStringLiteral(".lock"); }

    // Runs `work` in a child process once `gate` opens; the child's exit
    // status is 0 when `work` answered true.
    class Child {
    public:
        Child(StartGate& gate, const std::function<bool()>& work) : pid_(::fork()) {
            if (pid_ == 0) {
                gate.waitInChild();
                ::_exit(work() ? 0 : 1);
            }
        }
        // The exit status, or -1 when the child did not exit normally.
        int wait() {
            int status = 0;
            if (::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) {
                return -1;
            }
            return WEXITSTATUS(status);
        }
        // Looks without reaping, so wait() still finds the child.
        bool running() const {
            siginfo_t info{};
            return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) ==
                       0 &&
                   info.si_pid == 0;
        }

    private:
        pid_t pid_;
    };

    std::function<bool()> writer(const std::string& prefix, int count) const {
        const QString store = path();
        return [store, prefix, count] {
            RegistryFile registry(store);
            const auto key =
                registry.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
            for (int i = 0; key && i < count; ++i) {
                const std::string name = prefix + std::to_string(i);
                if (!registry.SetValue(*key, name, Text(name))) {
                    return false;
                }
            }
            return key.has_value();
        };
    }

    // Syncing each change to a disk takes milliseconds; in memory the 400
    // changes take well under a second, and the lock works the same.
    static QString folderTemplate() {
        const QString memory = QStringLiteral("/dev/shm");
        return (QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) +
               QStringLiteral("/zelmora-registry-XXXXXX");
    }

    QTemporaryDir folder{folderTemplate()};
};

TEST_F(RegistryFileLockTest, TwoProcessesWritingAtOnceLoseNothing) {
    StartGate gate;
    Child first(gate, writer("first", 200));
    Child second(gate, writer("second", 200));
    gate.open();
    ASSERT_EQ(first.wait(), 0) << "every change of the first process reported success";
    ASSERT_EQ(second.wait(), 0) << "every change of the second process reported success";

    RegistryFile reader(path());
    const auto key = reader.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::Read);
    ASSERT_TRUE(key);
    std::set<std::string> names;
    for (std::uint32_t index = 0; const auto entry = reader.EnumValue(*key, index); ++index) {
        names.insert(entry->name);
    }
    EXPECT_EQ(names.size(), 400u);
    for (const char* prefix : {"first", "second"}) {
        for (int i = 0; i < 200; ++i) {
            const std::string name = prefix + std::to_string(i);
            const auto value = reader.QueryValue(*key, name);
            ASSERT_TRUE(value) << name << " was lost";
            EXPECT_EQ(value->data, Text(name).data);
        }
    }
}

TEST_F(RegistryFileLockTest, ChangeWaitsWhileAnotherProcessHoldsTheLock) {
    QLockFile held(lockPath());
    ASSERT_TRUE(held.tryLock(0));
    const QByteArray before = [&] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    StartGate gate;
    Child waiting(gate, writer("waited", 1));
    gate.open();
    QThread::msleep(300);
    EXPECT_TRUE(waiting.running()) << "the change went ahead without the lock";
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    held.unlock();
    EXPECT_EQ(waiting.wait(), 0) << "the change is made once the lock is free";
    RegistryFile reader(path());
    const auto key = reader.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::Read);
    ASSERT_TRUE(key);
    EXPECT_TRUE(reader.QueryValue(*key, "waited0"));
}

TEST_F(RegistryFileLockTest, LockLeftByAProcessThatDiedIsTakenOver) {
    const QString lockFile = lockPath();
    // The child ends without unlocking, as a crash would.
    StartGate gate;
    gate.open();
    Child crashed(gate, [lockFile] {
        QLockFile lock(lockFile);
        if (!lock.tryLock(0)) {
            return false;
        }
        ::_exit(0);
    });
    ASSERT_EQ(crashed.wait(), 0);
    ASSERT_TRUE(QFile::exists(lockFile));

    RegistryFile store(path());
    const auto key = store.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
    ASSERT_TRUE(key);
    EXPECT_TRUE(store.SetValue(*key, "After", Text("crash")));
    EXPECT_EQ(store.QueryValue(*key, "After")->data, Text("crash").data);
    EXPECT_FALSE(QFile::exists(lockFile)) << "the lock is released after the change";
}

} // namespace
} // namespace zelmora::help
