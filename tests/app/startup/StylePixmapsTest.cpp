// The frames of the main window are drawn without loading an image
// plug-in. Runs in a process of its own, so no other test has loaded a
// plug-in before.
#include "app/startup/StylePixmaps.h"
#include "app/startup/ExtensionButtonStyle.h"
#include "tests/app/fixtures/LoadedPlugins.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMenuBar>

#include <QGroupBox>
#include <QPixmap>
#include <QPixmapCache>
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
    EXPECT_TRUE(zelmora::primeStylePixmaps()) << "the copied pixels were not used";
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

// Even reading a PNG makes the image reader list every plug-in's file; the
// pictures a window shows at start come from the program's copies instead.
QStringList pluginListings;

void keepPluginListing(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("imageformats"))) {
        pluginListings.append(message);
    }
}

TEST(StylePixmaps, AFirstWindowsPicturesListNoImagePlugins) {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.plugin.factoryloader.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(keepPluginListing);
    EXPECT_TRUE(zelmora::primeStylePixmaps());
    QApplication::setStyle(
        new zelmora::ExtensionButtonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    {
        QGroupBox frame(QStringLiteral("Speaker Distance"));
        frame.resize(240, 150);
        frame.grab();
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        bar.resize(300, 30);
        bar.grab();
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(pluginListings.isEmpty()) << qPrintable(pluginListings.value(0));
}

// The copied pixels are the toolkit's picture: a frame drawn from them is
// the frame the style draws once it has read the picture itself.
TEST(StylePixmaps, TheCopiedFrameIsTheToolkitsOwnPicture) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    QGroupBox frame(QStringLiteral("Speaker Distance"));
    frame.setStyle(fusion.get());
    frame.resize(240, 150);

    ASSERT_TRUE(zelmora::primeStylePixmaps());
    const QImage copied = frame.grab().toImage();
    QPixmapCache::clear();
    const QImage read = frame.grab().toImage();
    EXPECT_EQ(copied, read);
}

} // namespace
