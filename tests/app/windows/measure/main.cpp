// The Measure window suites' main: the private sound server first
// (tests/support/TestSoundServer.h), then, as the other GUI suites have it,
// a QApplication in a private home (tests/support/PrivateGuiHome.h).
#include "tests/support/PrivateGuiHome.h"
#include "tests/support/TestSoundServer.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    zelmora::testing::PrivateGuiHome home;
    if (!home.isValid()) {
        return 1;
    }
    if (!zelmora::testing::startTestSoundServer()) {
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int result = RUN_ALL_TESTS();
    home.remove();
    zelmora::testing::endAudioTestProgram(result);
}
