// How the program finds its desktop bus, settled before any thread starts:
// the program's own start sequence run in a process per test, with the
// environment each case needs, a bus daemon of the test's own where the
// case has one, and, where it has none, a stand-in for the bus library's
// launch helper that leaves a mark when run. Run, it would be a fork from a
// process whose other threads were already running.
#include "app/startup/DesktopWarmUp.h"
#include "app/startup/SessionBusAddress.h"
#include "tests/app/startup/early/PrivateSessionBus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

bool socketNamed(const char* path) {
    return std::string(path) == "/run/user/1000/bus" || std::string(path) == "/run/a b,c/bus";
}

struct AddressCase {
    const char* name;
    const char* address;
    const char* runtimeFolder;
    std::optional<std::string> expected;
};

void PrintTo(const AddressCase& row, std::ostream* out) {
    *out << row.name;
}

class SessionBusAddressChosen : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SessionBusAddressChosen, FromTheEnvironment) {
    const AddressCase& row = GetParam();
    EXPECT_EQ(zelmora::sessionBusAddressToSet(row.address, row.runtimeFolder, &socketNamed),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionBusAddressChosen,
    ::testing::Values(
        AddressCase{"GivenAddressStays", "unix:path=/tmp/x", "/run/user/1000", std::nullopt},
        AddressCase{"RuntimeFolderBus", nullptr, "/run/user/1000",
                    std::string("unix:path=/run/user/1000/bus")},
        AddressCase{"EmptyAddressIsNone", "", "/run/user/1000",
                    std::string("unix:path=/run/user/1000/bus")},
        AddressCase{"RuntimeFolderEscaped", nullptr, "/run/a b,c",
                    std::string("unix:path=/run/a%20b%2cc/bus")},
        AddressCase{"RuntimeFolderWithoutBus", nullptr, "/run/user/1001",
                    std::string(zelmora::kNoSessionBus)},
        AddressCase{"RelativeRuntimeFolder", nullptr, "run/user/1000",
                    std::string(zelmora::kNoSessionBus)},
        AddressCase{"Nothing", nullptr, nullptr, std::string(zelmora::kNoSessionBus)}),
    [](const ::testing::TestParamInfo<AddressCase>& row) { return std::string(row.param.name); });

// The program's start: the address settled, the warm-up thread, then the
// application object and the first control's bus question.
bool startAsTheProgramDoes(int& argc, char** argv) {
    zelmora::settleSessionBusAddress();
    zelmora::DesktopWarmUp warmUp;
    QApplication application(argc, argv);
    warmUp.wait();
    return QDBusConnection::sessionBus().isConnected();
}

class SessionBusStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The bus library launches its helper only for a display.
        ::setenv("DISPLAY", ":99", 1);
    }

    QTemporaryDir folder_;
    int argc_ = 1;
    char program_[8] = "zelmora";
    char* argv_[2] = {program_, nullptr};
};

TEST_F(SessionBusStart, WithoutABusNothingIsForked) {
    // The bus library runs its compiled-in helper before it searches PATH;
    // where that one is installed, the stand-in would never run.
    if (QFile::exists(QStringLiteral("/usr/bin/dbus-launch"))) {
        GTEST_SKIP() << "/usr/bin/dbus-launch is installed; the stand-in cannot take its place";
    }
    const QString mark = folder_.filePath(QStringLiteral("launched"));
    QFile helper(folder_.filePath(QStringLiteral("dbus-launch")));
    ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
    helper.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\nexit 1\n").arg(mark).toUtf8());
    helper.close();
    ASSERT_EQ(::chmod(QFile::encodeName(helper.fileName()).constData(), 0755), 0);
    const std::string path = folder_.path().toStdString() + ":" + std::getenv("PATH");
    ::setenv("PATH", path.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", qPrintable(folder_.path()), 1);

    EXPECT_FALSE(startAsTheProgramDoes(argc_, argv_));
    EXPECT_FALSE(QFile::exists(mark)) << "the bus library forked to launch a bus";
}

TEST_F(SessionBusStart, TheRuntimeFoldersBusIsFound) {
    const std::string socket = folder_.filePath(QStringLiteral("bus")).toStdString();
    const zelmora::testing::PrivateSessionBus bus("unix:path=" + socket);
    ASSERT_EQ(bus.error(), "");
    ::setenv("XDG_RUNTIME_DIR", qPrintable(folder_.path()), 1);

    EXPECT_TRUE(startAsTheProgramDoes(argc_, argv_));
    const char* const chosen = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(std::string(chosen), "unix:path=" + socket);
}

TEST_F(SessionBusStart, AGivenBusIsKept) {
    const zelmora::testing::PrivateSessionBus bus; // names itself in the environment
    ASSERT_EQ(bus.error(), "");
    const std::string given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", qPrintable(folder_.path()), 1);

    EXPECT_TRUE(startAsTheProgramDoes(argc_, argv_));
    EXPECT_EQ(std::string(std::getenv("DBUS_SESSION_BUS_ADDRESS")), given);
}

} // namespace
