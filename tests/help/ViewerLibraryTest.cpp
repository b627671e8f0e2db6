// The help viewer's library is looked for folder by folder: the first one
// whose library loads and answers this build's interface gives the viewer;
// a missing, broken, foreign or other-version library gives none and a
// reason naming the file.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "help/platform/HelpRecords.h"
#include "help/platform/ViewerLibrary.h"
#include "tests/help/FakeHelpPlatform.h"
#include "tests/support/HelpViewerWindows.h"

namespace zelmora::testing {
namespace {

using help::ViewerLibrary;
using help::ViewerLoad;

// What a folder holds under the library's name.
enum class Holds { Nothing, Garbage, AnotherLibrary, OtherVersion, TheViewerLibrary };

struct FolderCase {
    const char* name;
    std::vector<Holds> folders; // searched in this order
    bool viewer;                // a viewer is made
    const char* reason;         // part of the reason when there is none
};
void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

const FolderCase kFolderCases[] = {
    {"BuiltBesideTheProgram", {Holds::TheViewerLibrary}, true, ""},
    {"FoundInTheSecondFolder", {Holds::Nothing, Holds::TheViewerLibrary}, true, ""},
    {"Missing", {Holds::Nothing, Holds::Nothing}, false, "is in none of"},
    {"NotALibrary", {Holds::Garbage}, false, "cannot be loaded"},
    {"AnotherLibrary", {Holds::AnotherLibrary}, false, "is not the library looked for"},
    {"OtherVersion", {Holds::OtherVersion}, false, "belongs to another version of Zelmora"},
    {"BrokenFirstThenGood", {Holds::Garbage, Holds::TheViewerLibrary}, true, ""},
};

class ViewerLibraryFolders : public ::testing::TestWithParam<FolderCase> {
public:
    // A folder holding `what` under the library's name.
    QString folderHolding(Holds what) {
        if (what == Holds::TheViewerLibrary) {
            return QCoreApplication::applicationDirPath();
        }
        if (what == Holds::OtherVersion) {
            return QStringLiteral(ZELMORA_OTHER_VERSION_VIEWER_FOLDER);
        }
        auto& folder = folders.emplace_back(std::make_unique<QTemporaryDir>());
        const QString path = QDir(folder->path()).filePath(ViewerLibrary::fileName());
        if (what == Holds::Garbage) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a library");
        } else if (what == Holds::AnotherLibrary) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(ZELMORA_FOREIGN_LIBRARY), path));
        }
        return folder->path();
    }

    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    RecordingMessageBox messages;
};

TEST_P(ViewerLibraryFolders, GivesTheViewerOrSaysWhyNot) {
    const FolderCase& row = GetParam();
    QStringList searched;
    for (Holds what : row.folders) {
        searched << folderHolding(what);
    }
    ViewerLoad load = ViewerLibrary(searched).create(messages);
    if (row.viewer) {
        ASSERT_NE(load.viewer, nullptr) << load.error.toStdString();
        EXPECT_TRUE(load.error.isEmpty());
        // A working viewer on the real help file, telling the user through
        // the box service it was made with.
        const auto handle =
            load.viewer->HtmlHelpA(0, ZELMORA_HELP_FILE, HelpCommand::HH_DISPLAY_TOC, 0);
        ASSERT_TRUE(handle.has_value());
        EXPECT_NE(*handle, 0u);
        EXPECT_EQ(static_cast<int>(visibleHelpViewers().size()), 1);
        HH_AKLINK link;
        link.pszKeywords = "no such keyword";
        link.pszMsgText = "Nothing is indexed under it.";
        load.viewer->HtmlHelpA(0, ZELMORA_HELP_FILE, HelpCommand::HH_KEYWORD_LOOKUP,
                               reinterpret_cast<std::uintptr_t>(&link));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Nothing is indexed under it.");
        EXPECT_EQ(load.viewer->HtmlHelpA(0, "", HelpCommand::HH_CLOSE_ALL, 0), 0u);
        EXPECT_EQ(static_cast<int>(visibleHelpViewers().size()), 0);
        return;
    }
    EXPECT_EQ(load.viewer, nullptr);
    EXPECT_TRUE(load.error.contains(ViewerLibrary::fileName())) << load.error.toStdString();
    EXPECT_TRUE(load.error.contains(QString::fromLatin1(row.reason))) << load.error.toStdString();
    EXPECT_TRUE(load.error.endsWith(QStringLiteral("Reinstalling Zelmora restores it.")));
    EXPECT_TRUE(messages.shown.empty()) << "telling the user is the caller's choice";
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewerLibraryFolders, ::testing::ValuesIn(kFolderCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
