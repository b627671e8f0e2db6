// The windows' "&Help" and "&Exit" with the real help component: the built-in
// viewer on the real ZelmoraHelp.chm beside the test program.
#include "GuiFixture.h"
#include "HelpAccess.h"
#include "HelpConnection.h"
#include "platform/ChmViewerWindow.h"
#include "platform/DesktopHelpPlatform.h"

#include <QScreen>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace zelmora::testing {
namespace {

class RecordingHelpBoxes final : public platform::HelpMessageBox {
public:
    void Show(std::string_view text, std::string_view caption, std::uint32_t) override {
        shown.push_back(std::string(caption) + ": " + std::string(text));
    }
    std::vector<std::string> shown;
};

std::vector<platform::ChmViewerWindow*> visibleViewers() {
    std::vector<platform::ChmViewerWindow*> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = dynamic_cast<platform::ChmViewerWindow*>(widget);
            viewer && viewer->isVisible()) {
            viewers.push_back(viewer);
        }
    }
    return viewers;
}

// The fixture's window, but with the program's help connection in place of
// the recording seam.
class HelpWiringTest : public GuiTest {
public:
    void SetUp() override {
        ASSERT_TRUE(registryFolder.isValid());
        helpSeam = &connection;
        GuiTest::SetUp();
    }

    void TearDown() override {
        connection.closeHelp();
        GuiTest::TearDown();
    }

    QTemporaryDir registryFolder;
    RecordingHelpBoxes helpBoxes;
    platform::DesktopHelpPlatform platform{helpBoxes, registryFolder.filePath("registry.reg")};
    Vuvivoru::HelpAccess access{platform.services()};
    HelpConnection connection{access};
};

TEST_F(HelpWiringTest, TheConnectionPointsTheHelpAtZelmoraHelpOfTheProgram) {
    EXPECT_EQ(access.helpFile(), HelpConnection::programHelpFile());
    EXPECT_TRUE(QString::fromStdString(access.helpFile()).endsWith("/ZelmoraHelp.chm"))
        << access.helpFile();
}

TEST_F(HelpWiringTest, EachWindowsHelpShowsItsOwnPageBesideTheContents) {
    QTest::mouseClick(cmdHelp(), Qt::LeftButton);
    auto viewers = visibleViewers();
    ASSERT_EQ(viewers.size(), 1u) << "help file: " << access.helpFile();
    EXPECT_EQ(viewers[0]->currentPage(), QStringLiteral("/mainwindow.htm"));
    EXPECT_EQ(viewers[0]->currentPane(), platform::ChmViewerWindow::Pane::Contents);

    openAdvanced();
    QTest::mouseClick(advancedCmdHelp(), Qt::LeftButton);
    viewers = visibleViewers();
    ASSERT_EQ(viewers.size(), 1u) << "the one viewer window is reused";
    EXPECT_EQ(viewers[0]->currentPage(), QStringLiteral("/advanced.htm"));
    EXPECT_EQ(viewers[0]->currentPane(), platform::ChmViewerWindow::Pane::Contents);
    EXPECT_TRUE(helpBoxes.shown.empty());
}

TEST_F(HelpWiringTest, TheHelpWindowFitsWhollyOnASmallScreen) {
    const QRect available = window->screen()->availableGeometry();
    ASSERT_LT(available.width(), 900) << "the screen is large enough for the whole window";
    QTest::mouseClick(cmdHelp(), Qt::LeftButton);
    const auto viewers = visibleViewers();
    ASSERT_EQ(viewers.size(), 1u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewers[0]));
    EXPECT_TRUE(available.contains(viewers[0]->frameGeometry()))
        << viewers[0]->frameGeometry().width() << "x" << viewers[0]->frameGeometry().height()
        << " at " << viewers[0]->frameGeometry().x() << "," << viewers[0]->frameGeometry().y();
}

TEST_F(HelpWiringTest, ExitClosesTheHelpWindowWithTheProgram) {
    QTest::mouseClick(cmdHelp(), Qt::LeftButton);
    ASSERT_EQ(visibleViewers().size(), 1u);
    QTest::mouseClick(cmdExit(), Qt::LeftButton);
    EXPECT_TRUE(visibleViewers().empty());
    EXPECT_GE(programExit.calls, 1);
}

TEST_F(HelpWiringTest, MissingHelpFileIsReportedWithItsPath) {
    const QString missing = registryFolder.filePath("ZelmoraHelp.chm");
    access.setHelpFile(missing.toStdString());
    QTest::mouseClick(cmdHelp(), Qt::LeftButton);
    EXPECT_TRUE(visibleViewers().empty());
    ASSERT_EQ(helpBoxes.shown.size(), 1u);
    EXPECT_NE(helpBoxes.shown[0].find(missing.toStdString()), std::string::npos)
        << helpBoxes.shown[0];
    EXPECT_EQ(helpBoxes.shown[0].rfind("HTML Help Class: ", 0), 0u) << helpBoxes.shown[0];
}

} // namespace
} // namespace zelmora::testing
