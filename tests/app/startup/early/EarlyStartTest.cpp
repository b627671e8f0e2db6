// The desktop warm-up asks the toolkit for the desktop bus before the
// application object exists. The program must still be the toolkit's own
// main thread, and the bus connection made early must be the one the toolkit
// goes on using, hearing from the bus as any other would: the screen-reader
// bridge learns from it when the accessibility bus appears.
#include "tests/app/startup/early/StartingMessages.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using zelmora::testing::startingMessages;

TEST(EarlyStart, TheProgramsThreadStaysTheToolkitsMainThread) {
    EXPECT_TRUE(startingMessages().filter(QStringLiteral("main() thread")).isEmpty())
        << qPrintable(startingMessages().join(u'\n'));
    // The toolkit runs its event loop on its main thread only.
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] {
        ran = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ran);
}

TEST(EarlyStart, TheToolkitKeepsTheBusConnectionMadeEarly) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << qPrintable(bus.lastError().message());
    QDBusConnectionInterface* const daemon = bus.interface();
    const QStringList names = daemon->registeredServiceNames().value();
    int connectionsOfThisProcess = 0;
    for (const QString& name : names) {
        if (name.startsWith(u':') && daemon->servicePid(name).value() == uint(getpid())) {
            ++connectionsOfThisProcess;
        }
    }
    EXPECT_EQ(connectionsOfThisProcess, 1) << qPrintable(names.join(u' '));
}

TEST(EarlyStart, TheEarlyConnectionHearsAServiceAppear) {
    const QString service = QStringLiteral("org.zelmora.EarlyStartTest");
    QDBusServiceWatcher watcher(service, QDBusConnection::sessionBus(),
                                QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
    const QString otherName = QStringLiteral("another client");
    {
        QDBusConnection other =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherName);
        ASSERT_TRUE(other.registerService(service)) << qPrintable(other.lastError().message());
    }
    EXPECT_TRUE(registered.wait(10000));
    QDBusConnection::disconnectFromBus(otherName);
}

} // namespace
