// Starts as the program does: the desktop warm-up first, the application
// object after it. Here the application object waits until the warm-up is
// done, so everything the warm-up asks of the toolkit has been asked before
// the application object exists, whatever the timing on the machine. The
// desktop bus is a daemon of this process's own, so the tests see what the
// toolkit does with a bus that is really there.
#include "DesktopWarmUp.h"
#include "PrivateSessionBus.h"
#include "StartingMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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
    zelmora::DesktopWarmUp warmUp;
    warmUp.wait();
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
