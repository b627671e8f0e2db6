// The program's style builds a menu bar without loading an image plug-in,
// and its extension button shows the picture the style would have given.
// The plug-in check needs a process in which nothing has loaded one yet;
// ctest runs every test in a process of its own, and in one run of the
// whole program the picture comparison, which loads them, comes last.
#include "app/startup/ExtensionButtonStyle.h"
#include "tests/app/fixtures/LoadedPlugins.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> imagePlugins() {
    return zelmora::testing::loadedPlugins({"imageformats"});
}

using zelmora::ExtensionButtonStyle;

TEST(ExtensionButtonStyle, AMenuBarIsBuiltWithoutImagePlugins) {
    ASSERT_TRUE(imagePlugins().empty()) << "loaded before the menu bar: " << imagePlugins().front();
    QStyle* before = QApplication::style();
    auto* style = new ExtensionButtonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The application owns its style from here and drops it at the end.
    QApplication::setStyle(style);
    {
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        bar.resize(300, 30);
        bar.grab();
    }
    const std::vector<std::string> plugins = imagePlugins();
    EXPECT_TRUE(plugins.empty()) << plugins.front();
    ASSERT_NE(before, nullptr);
}

struct Picture {
    const char* name;
    QStyle::StandardPixmap which;
    Qt::LayoutDirection direction;
};

void PrintTo(const Picture& row, std::ostream* out) {
    *out << row.name;
}

class ExtensionButtonPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(ExtensionButtonPicture, IsTheOneFusionGives) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ExtensionButtonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    option.direction = GetParam().direction;
    const QIcon expected = fusion->standardIcon(GetParam().which, &option);
    const QIcon given = style.standardIcon(GetParam().which, &option);
    ASSERT_FALSE(expected.availableSizes().isEmpty());
    EXPECT_EQ(given.availableSizes(), expected.availableSizes());
    for (const QSize& size : expected.availableSizes()) {
        EXPECT_EQ(given.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                  expected.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32))
            << size.width() << "x" << size.height();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fusion, ExtensionButtonPicture,
    ::testing::Values(
        Picture{"Horizontal", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
        Picture{"HorizontalRightToLeft", QStyle::SP_ToolBarHorizontalExtensionButton,
                Qt::RightToLeft},
        Picture{"Vertical", QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight}),
    [](const ::testing::TestParamInfo<Picture>& row) { return std::string(row.param.name); });

} // namespace
