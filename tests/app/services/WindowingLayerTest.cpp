// The windowing layer on its own: twips at different screen densities, the
// default box title and selectors filled without a change; and the version
// caption.
#include "tests/app/fixtures/GuiFixture.h"

#include "app/services/ProgramVersion.h"

#include <QComboBox>
#include <QSignalSpy>

namespace zelmora::testing {
namespace {

struct DensityCase {
    const char* name;
    double dpi;
    QSize mainWindow;
};
void PrintTo(const DensityCase& c, std::ostream* out) {
    *out << c.dpi << " dpi";
}

class Density : public ::testing::TestWithParam<DensityCase> {};

TEST_P(Density, MainWindowSizeFollowsTheScreensLogicalDpi) {
    ScriptedMessageBoxes boxes;
    RecordingExit programExit;
    RecordingHelp help;
    WindowingLayer layer(boxes, GetParam().dpi);
    ProgramWindows programWindows(programExit);
    EXPECT_EQ(layer.toPixels(1440), qRound(GetParam().dpi));
    frmdB window(WindowServices{.layer = layer, .programWindows = programWindows, .help = help});
    EXPECT_EQ(clientSize(window), GetParam().mainWindow);
    EXPECT_EQ(controlOf<QListWidget>(window, "List1")->geometry(),
              QRect(layer.toPixels(120), layer.toPixels(4800), layer.toPixels(8055),
                    layer.toPixels(2175)));
}

INSTANTIATE_TEST_SUITE_P(Screens, Density,
                         ::testing::Values(DensityCase{"Standard96", 96, {738, 507}},
                                           DensityCase{"Large120", 120, {923, 634}},
                                           DensityCase{"Double192", 192, {1476, 1014}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(WindowingLayer, BoxesWithoutTitleCarryTheProgramsTitle) {
    ScriptedMessageBoxes boxes;
    WindowingLayer layer(boxes, 96);
    boxes.expected.push_back(
        {"a", "zelmora", MessageBoxButtons::Ok, MessageBoxIcon::None, MessageBoxAnswer::Ok, {}});
    boxes.expected.push_back({"b",
                              "Warning!",
                              MessageBoxButtons::YesNo,
                              MessageBoxIcon::None,
                              MessageBoxAnswer::No,
                              {}});
    QWidget owner;
    EXPECT_EQ(layer.messageBox(owner, "a"), MessageBoxAnswer::Ok);
    EXPECT_EQ(layer.messageBox(owner, "b", "Warning!", MessageBoxButtons::YesNo),
              MessageBoxAnswer::No);
    EXPECT_TRUE(boxes.expected.empty());
}

TEST(WindowingLayer, ABoxRaisedFromAControlBelongsToTheControlsWindow) {
    ScriptedMessageBoxes boxes;
    WindowingLayer layer(boxes, 96);
    QWidget window;
    auto* frame = new QWidget(&window);
    auto* control = new QWidget(frame);
    boxes.expected.push_back(
        {"a", "zelmora", MessageBoxButtons::Ok, MessageBoxIcon::None, MessageBoxAnswer::Ok, {}});
    layer.messageBox(*control, "a");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].owner, &window);
}

TEST(WindowingLayer, FillingASelectorRaisesNoChangeAndSelectsNothing) {
    QComboBox selector;
    QSignalSpy changes(&selector, &QComboBox::currentIndexChanged);
    WindowingLayer::fillSelector(selector, {"feet", "meters"});
    EXPECT_EQ(selector.currentIndex(), -1);
    EXPECT_EQ(changes.count(), 0);
    selector.setCurrentIndex(1);
    selector.setCurrentIndex(1);
    EXPECT_EQ(changes.count(), 1) << "a program-set selection raises the change once";
}

struct CaptionCase {
    const char* name;
    ProgramVersion version;
    const char* caption;
};
void PrintTo(const CaptionCase& c, std::ostream* out) {
    *out << c.caption;
}

class Caption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, ShowsMajorMinorAndRevisionWithoutLeadingZeros) {
    EXPECT_EQ(mainCaption(GetParam().version).toStdString(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, Caption,
    ::testing::Values(CaptionCase{"FirstBeta", {0, 1, 0, 8}, "Zelmora (Version 0.1.8 Beta)"},
                      CaptionCase{
                          "SeveralDigits", {12, 0, 7, 105}, "Zelmora (Version 12.0.105 Beta)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Caption, ComesFromTheBuildsVersion) {
    const ProgramVersion version = ProgramVersion::current();
    EXPECT_EQ(version.text().toStdString(), ZELMORA_EXPECTED_VERSION);
}

} // namespace
} // namespace zelmora::testing
