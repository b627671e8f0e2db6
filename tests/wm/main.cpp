// Runs the window-manager suites inside one QApplication on the X server
// that run-with-window-manager.sh started.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The help window keeps its frame in the settings: they go to folders of
    // this process alone, never the user's own.
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
