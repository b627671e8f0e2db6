// A help object wired to recording fakes, with a registry file in a
// temporary folder, for the tests of the help class and the help access.
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "help/htmlhelp/HTMLHelp.h"
#include "help/registry/RegistryFile.h"
#include "tests/help/FakeHelpPlatform.h"

namespace zelmora::testing {

class HelpFixture : public ::testing::Test {
protected:
    help::HelpPlatform services() {
        return {viewer,     registry,    files,    longPaths, fileVersion, osVersion,
                systemMenu, contextHelp, messages, pointer,   strings,     programFolder};
    }

    // Replaces the registry file with `text` (UTF-8 export text).
    void writeStore(const std::string& text) {
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    QString storePath() const { return folder.filePath(QStringLiteral("registry.reg")); }

    QTemporaryDir folder;
    help::RegistryFile store{storePath()};
    RecordingRegistry registry{store};
    RecordingViewer viewer;
    FakeFileSearch files;
    FakeLongPathNames longPaths;
    FakeFileVersion fileVersion;
    FakeOsVersion osVersion;
    RecordingSystemMenu systemMenu;
    RecordingContextHelp contextHelp;
    RecordingMessageBox messages;
    FakePointerPosition pointer;
    FakeStringResources strings;
    FakeProgramFolder programFolder;
    help::HTMLHelp help{services()};
};

inline const std::string kMissingFileTail =
    std::string(" does not exist.") + '\n' +
    "Please make sure the correct path and file name have been specified.";

} // namespace zelmora::testing
