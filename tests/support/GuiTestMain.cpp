// The one main of the suites that need widgets: a QApplication in a private
// home (tests/support/PrivateGuiHome.h), whose closing windows never end it.
#include "tests/support/PrivateGuiHome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    zelmora::testing::PrivateGuiHome home;
    if (!home.isValid()) {
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
