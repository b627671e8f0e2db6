// The frames of the main window are drawn without loading an image
// plug-in. Runs in a process of its own, so no other test has loaded a
// plug-in before.
#include "StylePixmaps.h"

#include <QGroupBox>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <link.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> loadedImagePlugins() {
    std::vector<std::string> plugins;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/imageformats/") != std::string::npos) {
                static_cast<std::vector<std::string>*>(found)->push_back(path);
            }
            return 0;
        },
        &plugins);
    return plugins;
}

TEST(StylePixmaps, GroupBoxFramesLoadNoImagePlugin) {
    ASSERT_TRUE(loadedImagePlugins().empty())
        << "loaded before the frame: " << loadedImagePlugins().front();
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    zelmora::primeStylePixmaps();
    ASSERT_TRUE(loadedImagePlugins().empty()) << "priming loaded " << loadedImagePlugins().front();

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
    const std::vector<std::string> plugins = loadedImagePlugins();
    EXPECT_TRUE(plugins.empty()) << plugins.front();
}

} // namespace
