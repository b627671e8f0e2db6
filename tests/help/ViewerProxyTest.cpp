// The program's viewer before and after its library is loaded: calls that
// need no viewer leave the library alone; the first that needs one loads it
// and every call is carried out by it from then on; a library that cannot
// be had fails each such call as an unusable viewer does, with one box a
// run saying why.
#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWhatsThis>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

#include "help/htmlhelp/HTMLHelp.h"
#include "help/platform/HelpRecords.h"
#include "help/platform/ViewerLibrary.h"
#include "help/platform/ViewerProxy.h"
#include "tests/help/FakeHelpPlatform.h"
#include "tests/support/HelpViewerWindows.h"

namespace zelmora::testing {
namespace {

using help::HTMLHelp;
using help::ViewerLibrary;
using help::ViewerProxy;

class ViewerProxyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(emptyFolder.isValid()); }

    ViewerLibrary missingLibrary() const { return ViewerLibrary({emptyFolder.path()}); }

    QTemporaryDir emptyFolder;
    RecordingMessageBox messages;
};

TEST_F(ViewerProxyTest, CallsThatNeedNoViewerDoNotLookForTheLibrary) {
    ViewerProxy viewer(missingLibrary(), messages);
    // The program's shut-down closes every help window, and nothing is open.
    EXPECT_EQ(viewer.HtmlHelpA(0, "", HelpCommand::HH_CLOSE_ALL, 0), 0u);
    // No window of the viewer exists to have a window menu.
    EXPECT_FALSE(viewer.deleteSystemMenuItem(0x1001, kJumpUrlCommandId));
    EXPECT_TRUE(messages.shown.empty())
        << "the missing library was looked for: " << messages.shown.front().text;
}

TEST_F(ViewerProxyTest, AMissingLibraryFailsEveryViewerCallAndIsToldOnce) {
    ViewerProxy viewer(missingLibrary(), messages);
    EXPECT_EQ(viewer.HtmlHelpA(0, ZELMORA_HELP_FILE, HelpCommand::HH_DISPLAY_TOC, 0), std::nullopt);
    EXPECT_EQ(viewer.HtmlHelpA(0, ZELMORA_HELP_FILE, HelpCommand::HH_HELP_CONTEXT, 3),
              std::nullopt);
    viewer.enterContextHelpMode(0);
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    EXPECT_EQ(viewer.HtmlHelpA(0, "", HelpCommand::HH_CLOSE_ALL, 0), 0u);
    EXPECT_EQ(static_cast<int>(visibleHelpViewers().size()), 0);

    ASSERT_EQ(messages.shown.size(), 1u);
    const QString text = QString::fromStdString(messages.shown[0].text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The help viewer is unavailable: ")))
        << messages.shown[0].text;
    EXPECT_TRUE(text.contains(ViewerLibrary::fileName())) << messages.shown[0].text;
    EXPECT_TRUE(text.endsWith(QStringLiteral("Reinstalling Zelmora restores it.")));
    EXPECT_EQ(messages.shown[0].title, HTMLHelp::kMessageCaption);
    EXPECT_EQ(messages.shown[0].icon, desktop::MessageBoxIcon::Warning);
}

TEST_F(ViewerProxyTest, TheLoadedViewerCarriesOutEveryCall) {
    ViewerProxy viewer(ViewerLibrary({emptyFolder.path(), QCoreApplication::applicationDirPath()}),
                       messages);
    const auto handle = viewer.HtmlHelpA(0, ZELMORA_HELP_FILE, HelpCommand::HH_DISPLAY_TOC, 0);
    ASSERT_TRUE(handle.has_value());
    ASSERT_NE(*handle, 0u);
    EXPECT_EQ(static_cast<int>(visibleHelpViewers().size()), 1);

    EXPECT_TRUE(viewer.deleteSystemMenuItem(*handle, kJumpUrlCommandId));
    EXPECT_FALSE(viewer.deleteSystemMenuItem(*handle, kJumpUrlCommandId)) << "removed already";
    viewer.enterContextHelpMode(*handle);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();

    EXPECT_EQ(viewer.HtmlHelpA(0, "", HelpCommand::HH_CLOSE_ALL, 0), 0u);
    EXPECT_EQ(static_cast<int>(visibleHelpViewers().size()), 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

} // namespace
} // namespace zelmora::testing
