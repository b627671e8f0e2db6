// A small help file compiled for one test from pages it writes, with the
// compiler the build makes ZelmoraHelp.chm with, and the built-in viewer
// opened on it as the program opens its own help file. The compiler is told
// not to look for the files a page names, so a page may name anything
// without the compiler taking it in.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "help/platform/HelpRecords.h"
#include "help/viewer/window/ChmViewer.h"
#include "help/viewer/window/ChmViewerWindow.h"
#include "tests/help/FakeHelpPlatform.h"

namespace zelmora::testing {

struct HelpPage {
    QString name; // "page.htm"
    QByteArray html;
};

// The path of the help file compiled from `pages` in `folder` (the first
// page is the default topic); empty, after a failed expectation, when the
// compiler fails.
inline QString compileHelpFile(const QTemporaryDir& folder, const std::vector<HelpPage>& pages) {
    QByteArray project = "[OPTIONS]\nCompiled file=test.chm\nTitle=Test Help\n"
                         "Full-text search=No\nDefault topic=" +
                         pages.front().name.toUtf8() + "\n\n[FILES]\n";
    for (const HelpPage& page : pages) {
        QFile file(folder.filePath(page.name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page.html);
        project += page.name.toUtf8() + "\n";
    }
    QFile projectFile(folder.filePath(QStringLiteral("test.hhp")));
    EXPECT_TRUE(projectFile.open(QIODevice::WriteOnly));
    projectFile.write(project);
    projectFile.close();
    QProcess compiler;
    compiler.setWorkingDirectory(folder.path());
    compiler.start(QStringLiteral(ZELMORA_CHMCMD),
                   {QStringLiteral("--no-html-scan"), QStringLiteral("--verbosity"),
                    QStringLiteral("0"), QStringLiteral("test.hhp")});
    const bool finished = compiler.waitForFinished(60000);
    EXPECT_TRUE(finished && compiler.exitCode() == 0) << compiler.readAllStandardError().data();
    const QString compiled = folder.filePath(QStringLiteral("test.chm"));
    return QFile::exists(compiled) ? compiled : QString();
}

// The viewer on a help file compiled from the test's pages.
class ViewerOnCompiledFile : public ::testing::Test {
protected:
    void TearDown() override {
        viewer.HtmlHelpA(0, nullptr, HelpCommand::HH_CLOSE_ALL, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens `page` of the file compiled from `pages`, as a help call does.
    help::ChmViewerWindow* open(const std::vector<HelpPage>& pages, const QString& page) {
        file = compileHelpFile(folder, pages);
        if (file.isEmpty()) {
            return nullptr;
        }
        const QByteArray call =
            QDir::toNativeSeparators(file).toLocal8Bit() + "::/" + page.toUtf8();
        viewer.HtmlHelpA(0, call.constData(), HelpCommand::HH_DISPLAY_TOPIC, 0);
        const auto windows = viewer.windows();
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : windows.front();
    }

    QTemporaryDir folder;
    QString file;
    RecordingMessageBox messages;
    help::ChmViewer viewer{messages};
};

} // namespace zelmora::testing
