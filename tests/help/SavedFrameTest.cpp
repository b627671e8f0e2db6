// The viewer's frame read back from a damaged settings file (the real
// settings, in the test program's temporary folder): values no window can
// have, or that overflow int when worked with, leave the window wholly on a
// screen, never a frame worked out from them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/help/ViewerOnHelpFile.h"

namespace zelmora::testing {
namespace {

struct DamagedFrameCase {
    const char* name;
    const char* values; // the [helpViewer] group's lines
};

class DamagedSavedFrame : public ViewerOnHelpFile,
                          public ::testing::WithParamInterface<DamagedFrameCase> {
protected:
    static QString settingsFile() {
        const QString program = QCoreApplication::applicationName();
        return QSettings(program, program).fileName();
    }

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile()).path()));
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[helpViewer]\n") + GetParam().values);
        file.close();
        ViewerOnHelpFile::SetUp();
    }

    void TearDown() override {
        ViewerOnHelpFile::TearDown();
        QFile::remove(settingsFile());
    }
};

TEST_P(DamagedSavedFrame, WindowOpensWhollyOnTheScreen) {
    access.ShowHelpTopic(0);
    help::ChmViewerWindow* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(window->geometry().isValid());
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedSavedFrame,
    ::testing::Values(
        DamagedFrameCase{"LeftAtIntMax", "frame=@Rect(2147483647 100 900 640)\n"
                                         "size=@Size(880 600)\n"},
        DamagedFrameCase{"WidthAtIntMax", "frame=@Rect(100 100 2147483647 640)\n"
                                          "size=@Size(880 600)\n"},
        DamagedFrameCase{"ClientAtIntMax", "frame=@Rect(100 100 900 640)\n"
                                           "size=@Size(2147483647 2147483647)\n"},
        // Qt's reading of these wraps the right or bottom edge round to the
        // far side, so the rectangle looks valid and its side overflows.
        DamagedFrameCase{"WidthWrappedFromIntMin", "frame=@Rect(-2147483648 100 -1 640)\n"
                                                   "size=@Size(880 600)\n"},
        DamagedFrameCase{"HeightWrappedFromIntMin", "frame=@Rect(100 -2147483648 900 0)\n"
                                                    "size=@Size(880 600)\n"},
        DamagedFrameCase{"NegativeSizes", "frame=@Rect(100 100 -900 -640)\n"
                                          "size=@Size(-880 -600)\n"},
        DamagedFrameCase{"FarAboveAndLeft", "frame=@Rect(-2147483648 -2147483648 900 640)\n"
                                            "size=@Size(880 600)\n"},
        DamagedFrameCase{"FarBelowAndRight", "frame=@Rect(2000000000 2000000000 900 640)\n"
                                             "size=@Size(880 600)\n"},
        DamagedFrameCase{"ClientLargerThanFrame", "frame=@Rect(100 100 900 640)\n"
                                                  "size=@Size(1900 1600)\n"},
        DamagedFrameCase{"MaximisedFromIntMax", "frame=@Rect(2147483647 2147483647 2147483647 "
                                                "2147483647)\nsize=@Size(880 600)\n"
                                                "maximized=true\n"},
        DamagedFrameCase{"NoRectangles", "frame=wide\nsize=12\n"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
