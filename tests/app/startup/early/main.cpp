// Starts as the program does: the desktop warm-up first, the application
// object after it. Here the application object is made once the warm-up's
// thread has asked the toolkit everything it asks, and while that thread is
// still alive: the order a busy machine can give the program's own start,
// made certain whatever the timing. The desktop bus is a daemon of this
// process's own, so the tests see what the toolkit does with a bus that is
// really there.
#include "app/startup/DesktopWarmUp.h"
#include "tests/app/startup/early/PrivateSessionBus.h"
#include "tests/app/startup/early/StartingMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>

namespace {

QStringList& messages() {
    static QStringList kept;
    return kept;
}

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    messages().append(message);
}

} // namespace

const QStringList& zelmora::testing::startingMessages() {
    return messages();
}

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const zelmora::testing::PrivateSessionBus bus;
    if (!bus.error().empty()) {
        std::fprintf(stderr, "%s\n", bus.error().c_str());
        return 1;
    }
    qInstallMessageHandler(keepMessage);
    std::promise<void> asked;
    std::promise<void> released;
    const std::shared_future<void> whenReleased = released.get_future().share();
    zelmora::DesktopWarmUp warmUp([&asked, whenReleased] {
        zelmora::DesktopWarmUp::askTheDesktop();
        asked.set_value();
        whenReleased.wait();
    });
    asked.get_future().wait();
    QApplication application(argc, argv);
    released.set_value();
    warmUp.wait();
    qInstallMessageHandler(nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
