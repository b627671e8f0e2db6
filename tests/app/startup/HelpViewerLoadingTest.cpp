// libmspack and the Snowball stemmers, which only the help viewer needs,
// come with the viewer's library on the first Help, not with the program:
// the main window with the help platform and help access built as main.cpp
// builds them loads none of them, nor does closing the help at the end of a
// run without help. A process of its own, so nothing else has loaded them.
#include "app/services/HelpConnection.h"
#include "app/services/InstallLayout.h"
#include "app/services/ProgramExit.h"
#include "app/services/ProgramWindows.h"
#include "app/services/WindowingLayer.h"
#include "app/windows/main/frmdB.h"
#include "desktop/MessageBoxService.h"
#include "help/access/HelpAccess.h"
#include "help/platform/DesktopHelpPlatform.h"
#include "tests/app/fixtures/LoadedPlugins.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zelmora::testing::loadedLibraries;

class NoBoxes final : public zelmora::desktop::MessageBoxService {
public:
    zelmora::desktop::MessageBoxAnswer
    show(const zelmora::desktop::MessageBoxRequest& request) override {
        ADD_FAILURE() << "unexpected message box: " << request.text;
        return zelmora::desktop::MessageBoxAnswer::Ok;
    }
};

class NoExit final : public zelmora::ProgramExit {
public:
    void endNow() override {}
};

class RecordingHelpBoxes final : public zelmora::desktop::MessageBoxService {
public:
    zelmora::desktop::MessageBoxAnswer
    show(const zelmora::desktop::MessageBoxRequest& request) override {
        shown.push_back(request.text);
        return zelmora::desktop::MessageBoxAnswer::Ok;
    }
    std::vector<std::string> shown;
};

TEST(HelpViewerLoading, TheViewersLibrariesComeWithTheFirstHelp) {
    const auto viewerLibraries = [] {
        return loadedLibraries({"libzelmora-helpviewer", "libmspack", "libstemmer"});
    };
    ASSERT_TRUE(viewerLibraries().empty())
        << "loaded with the program: " << viewerLibraries().front();

    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    RecordingHelpBoxes helpBoxes;
    zelmora::help::DesktopHelpPlatform helpPlatform(
        helpBoxes, settings.filePath(QStringLiteral("registry.reg")),
        zelmora::InstallLayout::ofThisProgram().privateLibraryFolders());
    zelmora::help::HelpAccess helpAccess(helpPlatform.services());
    zelmora::HelpConnection help(helpAccess);
    NoBoxes boxes;
    zelmora::WindowingLayer layer(boxes);
    NoExit programExit;
    zelmora::ProgramWindows programWindows(programExit);
    zelmora::frmdB window(
        zelmora::WindowServices{.layer = layer, .programWindows = programWindows, .help = help});
    window.show();
    EXPECT_TRUE(viewerLibraries().empty())
        << "loaded with the main window: " << viewerLibraries().front();
    // What the program's end does when no help was ever shown.
    help.closeHelp();
    EXPECT_TRUE(viewerLibraries().empty())
        << "loaded to close no help window: " << viewerLibraries().front();

    // The test program lives beside the viewer's library and the help file,
    // as the program does.
    window.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
    EXPECT_EQ(viewerLibraries().size(), 3u);
    EXPECT_TRUE(helpBoxes.shown.empty()) << helpBoxes.shown.front();
    help.closeHelp();
}

} // namespace
