// The audio suites' main: the private sound server first
// (tests/support/TestSoundServer.h), then the application whose event loop
// the devices' notifications and the streams run on.
#include "tests/support/TestSoundServer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (!zelmora::testing::startTestSoundServer()) {
        return 1;
    }
    QCoreApplication application(argc, argv);
    zelmora::testing::endAudioTestProgram(RUN_ALL_TESTS());
}
