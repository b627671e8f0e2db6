// The font configuration read early is the one the toolkit goes on using:
// were it read again, the early reading would only add work. Each test runs
// in a process of its own, before anything else has measured text.
#include "app/startup/DesktopWarmUp.h"

#include <QFont>
#include <QFontMetrics>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace {

TEST(DesktopWarmUp, TheToolkitKeepsTheConfigurationReadEarly) {
    zelmora::DesktopWarmUp warmUp;
    warmUp.wait();
    FcConfig* const readEarly = FcConfigGetCurrent();
    ASSERT_NE(readEarly, nullptr);

    // The first text measured populates the toolkit's font database.
    const QFontMetrics metrics{QFont(QStringLiteral("DejaVu Sans"))};
    EXPECT_GT(metrics.height(), 0);
    EXPECT_EQ(FcConfigGetCurrent(), readEarly);
}

TEST(DesktopWarmUp, AProgramEndingAtOnceWaitsForTheReading) {
    // Ending before the wait, as on a failure early in start-up, must not
    // abort the program with the thread still running.
    { zelmora::DesktopWarmUp warmUp; }
    zelmora::DesktopWarmUp warmUp;
    warmUp.wait();
    warmUp.wait();
    SUCCEED();
}

} // namespace
