// InstallLayout on fake prefixes in a temporary folder, laid out with the
// build's own install directories: the program's folder is <prefix>/<bindir>,
// the installed help file is in <prefix>/<datadir>/zelmora and the link
// library in <prefix>/<libdir>/zelmora. Whatever is beside the program wins.
#include "app/services/InstallLayout.h"
#include "hyperlink/host/HyperlinkClient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace zelmora {
namespace {

using hyperlink::HyperlinkClient;
using hyperlink::HyperlinkLoad;
using hyperlink::HyperlinkLoadOptions;

const QString kHelpFileName = QStringLiteral("ZelmoraHelp.chm");
const QString kLibraryFileName = QStringLiteral("libHyperlink.so");

enum class Place { ProgramFolder, Installed, Nowhere };

class FakePrefix {
public:
    FakePrefix() { EXPECT_TRUE(QDir(root_.path()).mkpath(QStringLiteral(ZELMORA_INSTALL_BINDIR))); }

    QString programFolder() const { return folder(ZELMORA_INSTALL_BINDIR); }
    QString installedDataFolder() const { return folder(ZELMORA_INSTALL_DATADIR); }
    QString installedLibraryFolder() const { return folder(ZELMORA_INSTALL_PLUGINDIR); }
    QString registryFolder() const { return folder("registry"); }

    // Any bytes do for the help file: the layout only asks whether it exists.
    void putHelpFile(const QString& intoFolder) const {
        ASSERT_TRUE(QDir().mkpath(intoFolder));
        QFile file(QDir(intoFolder).filePath(kHelpFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ITSF");
    }

    // A copy of the built library, so it loads as the installed one would.
    void putControlLibrary(const QString& intoFolder) const {
        ASSERT_TRUE(QDir().mkpath(intoFolder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELMORA_CONTROL_LIBRARY),
                                QDir(intoFolder).filePath(kLibraryFileName)));
    }

private:
    QString folder(const char* relative) const {
        return QDir(root_.path()).filePath(QString::fromUtf8(relative));
    }

    QTemporaryDir root_;
};

QString folderFor(Place place, const FakePrefix& prefix, const QString& installedFolder) {
    return place == Place::Installed ? installedFolder : prefix.programFolder();
}

struct HelpFileCase {
    const char* name;
    bool besideTheProgram;
    bool installed;
    Place expected; // Nowhere is not a result: the layout then names the program folder
};

void PrintTo(const HelpFileCase& row, std::ostream* out) {
    *out << row.name;
}

class HelpFileLookup : public ::testing::TestWithParam<HelpFileCase> {};

TEST_P(HelpFileLookup, FindsTheHelpFileWhereTheLayoutKeepsIt) {
    const HelpFileCase& row = GetParam();
    FakePrefix prefix;
    if (row.besideTheProgram) {
        prefix.putHelpFile(prefix.programFolder());
    }
    if (row.installed) {
        prefix.putHelpFile(prefix.installedDataFolder());
    }

    const QString found = InstallLayout(prefix.programFolder()).helpFile();

    // Compared as text: the installed path must come out clean, without "..".
    const QString expected =
        QDir(folderFor(row.expected, prefix, prefix.installedDataFolder())).filePath(kHelpFileName);
    EXPECT_EQ(found.toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    InstallLayout, HelpFileLookup,
    ::testing::Values(
        HelpFileCase{"BuildTreeKeepsItBesideTheProgram", true, false, Place::ProgramFolder},
        HelpFileCase{"InstalledProgramFindsItInTheDataFolder", false, true, Place::Installed},
        HelpFileCase{"CopyBesideTheProgramComesFirst", true, true, Place::ProgramFolder},
        // The help's missing-file warning then names the first place looked at.
        HelpFileCase{"MissingEverywhereNamesTheProgramFolder", false, false, Place::ProgramFolder}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct LibraryCase {
    const char* name;
    bool besideTheProgram;
    bool installed;
    Place expected;
};

void PrintTo(const LibraryCase& row, std::ostream* out) {
    *out << row.name;
}

class ControlLibraryLookup : public ::testing::TestWithParam<LibraryCase> {};

// The layout's folders handed to the real loader, as the program's link line
// does, with an empty control registry so nothing else can answer.
TEST_P(ControlLibraryLookup, LoadsTheLibraryWhereTheLayoutKeepsIt) {
    const LibraryCase& row = GetParam();
    FakePrefix prefix;
    if (row.besideTheProgram) {
        prefix.putControlLibrary(prefix.programFolder());
    }
    if (row.installed) {
        prefix.putControlLibrary(prefix.installedLibraryFolder());
    }
    const QStringList folders = InstallLayout(prefix.programFolder()).privateLibraryFolders();
    ASSERT_FALSE(folders.isEmpty());
    HyperlinkLoadOptions options;
    options.programFolder = folders.front();
    options.installedFolders = folders.mid(1);
    options.registryFolder = prefix.registryFolder();

    const HyperlinkLoad loaded = HyperlinkClient::create(options);

    const QString installedLibrary =
        QDir(prefix.installedLibraryFolder()).filePath(kLibraryFileName);
    if (row.expected == Place::Nowhere) {
        EXPECT_EQ(loaded.control, nullptr);
        // Says where the installed program's library was looked for.
        EXPECT_TRUE(loaded.error.contains(
            QStringLiteral("no %1 in the installed folder").arg(installedLibrary)))
            << loaded.error.toStdString();
        return;
    }
    ASSERT_NE(loaded.control, nullptr) << loaded.error.toStdString();
    const QString expected = QDir(folderFor(row.expected, prefix, prefix.installedLibraryFolder()))
                                 .filePath(kLibraryFileName);
    EXPECT_EQ(loaded.control->libraryPath().toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    InstallLayout, ControlLibraryLookup,
    ::testing::Values(
        LibraryCase{"InstalledProgramLoadsItFromTheLibraryFolder", false, true, Place::Installed},
        LibraryCase{"CopyBesideTheProgramComesFirst", true, true, Place::ProgramFolder},
        LibraryCase{"MissingEverywhereSaysWhereItLooked", false, false, Place::Nowhere}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace zelmora
