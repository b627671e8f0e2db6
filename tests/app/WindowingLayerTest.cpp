// The windowing layer on its own: twips at different screen densities, the
// default box title, shut-down's re-entrancy, and the version caption.
#include "GuiFixture.h"

#include "ProgramVersion.h"

#include <QCloseEvent>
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
    WindowingLayer layer(boxes, programExit, help, GetParam().dpi);
    EXPECT_EQ(layer.toPixels(1440), qRound(GetParam().dpi));
    frmdB window(layer);
    EXPECT_EQ(window.size(), GetParam().mainWindow);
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
    RecordingExit programExit;
    RecordingHelp help;
    WindowingLayer layer(boxes, programExit, help, 96);
    boxes.expected.push_back(
        {"a", "zelmora", MessageBoxButtons::Ok, MessageBoxIcon::None, MessageBoxAnswer::Ok, {}});
    boxes.expected.push_back({"b",
                              "Warning!",
                              MessageBoxButtons::YesNo,
                              MessageBoxIcon::None,
                              MessageBoxAnswer::No,
                              {}});
    EXPECT_EQ(layer.messageBox("a"), MessageBoxAnswer::Ok);
    EXPECT_EQ(layer.messageBox("b", "Warning!", MessageBoxButtons::YesNo), MessageBoxAnswer::No);
    EXPECT_TRUE(boxes.expected.empty());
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

// A window whose close handling ends the program, as the main window's does.
class EndingWindow : public QWidget {
public:
    EndingWindow(WindowingLayer& layer, std::vector<std::string>& log, std::string name)
        : layer_(layer), log_(log), name_(std::move(name)) {
        layer_.registerWindow(*this);
    }
    ~EndingWindow() override { layer_.unregisterWindow(*this); }

protected:
    void closeEvent(QCloseEvent* event) override {
        log_.push_back("close " + name_);
        layer_.EndProgram();
        log_.push_back("closed " + name_);
        event->accept();
    }

private:
    WindowingLayer& layer_;
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(WindowingLayer, EndProgramClosesEveryWindowOnceAndEndsOnceWhenReentered) {
    ScriptedMessageBoxes boxes;
    RecordingExit programExit;
    RecordingHelp help;
    WindowingLayer layer(boxes, programExit, help, 96);
    std::vector<std::string> log;
    EndingWindow first(layer, log, "first");
    EndingWindow second(layer, log, "second");
    EndingWindow third(layer, log, "third");
    first.show();
    third.show();

    layer.EndProgram();

    // Each handler's call closes the windows still open; the innermost one ends
    // the program and no outer call closes anything a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"close first", "close second", "close third",
                                             "closed third", "closed second", "closed first"}));
    EXPECT_EQ(programExit.calls, 1);
    EXPECT_TRUE(layer.hasEnded());
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(third.isVisible());
    layer.EndProgram();
    EXPECT_EQ(programExit.calls, 1);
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
