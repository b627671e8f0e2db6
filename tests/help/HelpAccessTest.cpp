// The program's help access: the one help object, the topic shown by each
// window's "&Help", and the close at shut-down.
#include <gtest/gtest.h>

#include "help/access/HelpAccess.h"
#include "tests/help/HelpFixture.h"

namespace zelmora::testing {
namespace {

using help::HelpAccess;
using help::HTMLHelp;

class HelpAccessTest : public HelpFixture {
protected:
    HelpAccess access{services()};
};

TEST_F(HelpAccessTest, HelpFileLiesInTheProgramFolder) {
    EXPECT_EQ(HelpAccess::helpFileIn("/opt/zelmora"), "/opt/zelmora/ZelmoraHelp.chm");
}

TEST_F(HelpAccessTest, CloseWithoutHelpStillSendsCloseAllAndReleases) {
    access.CloseHelp();
    access.CloseHelp();
    ASSERT_EQ(viewer.calls.size(), 2u);
    for (const ViewerCall& call : viewer.calls) {
        EXPECT_EQ(call.command, HelpCommand::HH_CLOSE_ALL);
        EXPECT_EQ(call.file, "");
    }
    EXPECT_EQ(access.ProgramHelp(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HelpAccessTest, TopicOpensTheContentsThenItsPage) {
    files.addFile("/opt/zelmora/ZelmoraHelp.chm");
    access.setHelpFile("/opt/zelmora/ZelmoraHelp.chm");
    viewer.nextHandle = 0x77;

    access.ShowHelpTopic(3);

    ASSERT_EQ(viewer.calls.size(), 2u);
    EXPECT_EQ(viewer.calls[0].command, HelpCommand::HH_DISPLAY_TOC);
    EXPECT_EQ(viewer.calls[0].file, "/opt/zelmora/ZelmoraHelp.chm");
    EXPECT_EQ(viewer.calls[0].owner, 0u);
    EXPECT_EQ(viewer.calls[1].command, HelpCommand::HH_HELP_CONTEXT);
    EXPECT_EQ(viewer.calls[1].data, 3u);
    ASSERT_NE(access.ProgramHelp(), nullptr);
    EXPECT_EQ(access.ProgramHelp()->HHTopicID(), 3);
    EXPECT_EQ(access.ProgramHelp()->CHMFile(), "/opt/zelmora/ZelmoraHelp.chm");
    EXPECT_EQ(access.ProgramHelp()->HHWndHandle(), 0x77u);
}

TEST_F(HelpAccessTest, OneHelpObjectServesEveryCallUntilClosed) {
    files.addFile("/opt/zelmora/ZelmoraHelp.chm");
    access.setHelpFile("/opt/zelmora/ZelmoraHelp.chm");
    access.ShowHelpTopic(0);
    HTMLHelp* first = access.ProgramHelp();
    first->HHWindow("Custom");
    access.ShowHelpTopic(3);
    EXPECT_EQ(access.ProgramHelp(), first);
    EXPECT_EQ(viewer.calls.at(2).file, "/opt/zelmora/ZelmoraHelp.chm>Custom");

    access.CloseHelp();
    EXPECT_EQ(access.ProgramHelp(), nullptr);
    access.ShowHelpTopic(0);
    ASSERT_NE(access.ProgramHelp(), nullptr);
    EXPECT_EQ(access.ProgramHelp()->HHWindow(), "") << "a fresh object after the close";
    EXPECT_EQ(viewer.calls.back().command, HelpCommand::HH_HELP_CONTEXT);
    EXPECT_EQ(viewer.calls.back().data, 0u);
}

TEST_F(HelpAccessTest, MissingHelpFileWarnsOncePerPress) {
    access.setHelpFile("/opt/zelmora/ZelmoraHelp.chm");
    access.ShowHelpTopic(0);
    access.ShowHelpTopic(3);
    EXPECT_TRUE(viewer.calls.empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "The file /opt/zelmora/ZelmoraHelp.chm" + kMissingFileTail);
    EXPECT_EQ(messages.shown[1].title, "HTML Help Class");
}

TEST_F(HelpAccessTest, NoPageIsAskedForWhenTheContentsShowedNothing) {
    files.addFile("/opt/zelmora/ZelmoraHelp.chm");
    access.setHelpFile("/opt/zelmora/ZelmoraHelp.chm");
    for (const auto answer : {std::optional<WindowHandle>(0), std::optional<WindowHandle>()}) {
        viewer.calls.clear();
        viewer.answers = {answer};
        access.ShowHelpTopic(3);
        ASSERT_EQ(viewer.calls.size(), 1u);
        EXPECT_EQ(viewer.calls[0].command, HelpCommand::HH_DISPLAY_TOC);
    }
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace zelmora::testing
