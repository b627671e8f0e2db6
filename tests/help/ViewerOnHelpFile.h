// The built-in viewer reached as the program reaches it: through the
// program's help access (and a help object of its own for the members the
// program does not call) on the desktop platform, over the real help file,
// with message boxes recorded and the registry in a temporary folder. The
// viewer's code is linked in rather than loaded, so the suites see its
// windows by their class.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "help/access/HelpAccess.h"
#include "help/viewer/window/ChmViewerWindow.h"
#include "tests/help/DesktopWithLinkedViewer.h"
#include "tests/help/FakeHelpPlatform.h"

namespace zelmora::testing {

class ViewerOnHelpFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(QStringLiteral(ZELMORA_HELP_FILE)))
            << "the build compiles the help file before the tests";
        access.setHelpFile(ZELMORA_HELP_FILE);
        object.CHMFile(ZELMORA_HELP_FILE);
    }

    void TearDown() override {
        access.CloseHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    help::ChmViewerWindow* onlyWindow() {
        const auto windows = desktop.viewer().windows();
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : windows.front();
    }

    template <typename T> static T* child(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    RecordingMessageBox messages;
    QTemporaryDir folder;
    DesktopWithLinkedViewer desktop{messages, folder.filePath(QStringLiteral("registry.reg"))};
    help::HelpAccess access{desktop.services()};
    help::HTMLHelp object{desktop.services()};
};

} // namespace zelmora::testing
