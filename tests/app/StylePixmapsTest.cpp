// The frames of the main window are drawn without loading an image
// plug-in. Runs in a process of its own, so no other test has loaded a
// plug-in before.
#include "StylePixmaps.h"
#include "LoadedPlugins.h"

#include <QGroupBox>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> imagePlugins() {
    return zelmora::testing::loadedPlugins({"imageformats"});
}

TEST(StylePixmaps, GroupBoxFramesLoadNoImagePlugin) {
    ASSERT_TRUE(imagePlugins().empty()) << "loaded before the frame: " << imagePlugins().front();
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    zelmora::primeStylePixmaps();
    ASSERT_TRUE(imagePlugins().empty()) << "priming loaded " << imagePlugins().front();

    QGroupBox frame(QStringLiteral("Speaker Distance"));
    frame.setStyle(fusion.get());
    frame.resize(240, 150);
    const QImage drawn = frame.grab().toImage();

    // The frame's border line is drawn: the picture was found.
    bool border = false;
    for (int x = 0; x < drawn.width() && !border; ++x) {
        border = drawn.pixel(x, drawn.height() - 1) != drawn.pixel(drawn.width() / 2, 60);
    }
    EXPECT_TRUE(border);
    const std::vector<std::string> plugins = imagePlugins();
    EXPECT_TRUE(plugins.empty()) << plugins.front();
}

} // namespace
