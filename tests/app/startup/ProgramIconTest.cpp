// The window icon: built in, in the sizes a window system asks for, and read
// without loading any image or icon plug-in, which would more than double
// the program's start-up time. Runs in a process of its own, so no other
// test has loaded a plug-in before.
#include "app/services/ProgramIcon.h"
#include "tests/app/fixtures/LoadedPlugins.h"

#include <QDir>
#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> imageAndIconPlugins() {
    return zelmora::testing::loadedPlugins({"imageformats", "iconengines"});
}

TEST(ProgramIcon, LoadsNoPlugin) {
    ASSERT_TRUE(imageAndIconPlugins().empty())
        << "loaded before the icon: " << imageAndIconPlugins().front();
    const QIcon icon = zelmora::programIcon();
    // What a window system asks of a window icon.
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_FALSE(icon.pixmap(size).isNull());
    }
    const std::vector<std::string> plugins = imageAndIconPlugins();
    EXPECT_TRUE(plugins.empty()) << plugins.front();
}

TEST(ProgramIcon, ComesInTheSizesOfMenusDocksAndCaptions) {
    const QIcon icon = zelmora::programIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 32, 48, 64}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side << " pixels";
    }
    // Drawn, not an empty bitmap.
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    bool drawn = false;
    for (int y = 0; y < small.height() && !drawn; ++y) {
        for (int x = 0; x < small.width() && !drawn; ++x) {
            drawn = qAlpha(small.pixel(x, y)) != 0;
        }
    }
    EXPECT_TRUE(drawn);
}

// Kept as bare pixels, the icon is still the picture the build rendered,
// pixel for pixel, colours and transparency alike.
TEST(ProgramIcon, IsThePictureTheBuildRendered) {
    const QIcon icon = zelmora::programIcon();
    for (int side : {16, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(side);
        const QImage rendered = QImage(QDir(QStringLiteral(ZELMORA_RENDERED_ICONS))
                                           .filePath(QStringLiteral("zelmora-%1.png").arg(side)),
                                       "PNG")
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(rendered.isNull());
        const QImage shown = icon.pixmap(QSize(side, side))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, rendered);
    }
}

} // namespace
