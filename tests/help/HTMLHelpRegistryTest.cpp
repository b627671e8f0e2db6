// Registration of help files and the environment checks of the help class,
// run against a registry file in a temporary folder and faked files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/help/HelpFixture.h"

namespace zelmora::testing {
namespace {

using help::FixedFileVersion;
using help::HTMLHelp;
using help::RegistryFile;

// The first line of a registry export and the blank line after it. Tests put it before the keys
// they write, since a store without it counts as damaged; alone it makes a store with no keys.
constexpr char kHeader[] = "Windows Registry Editor Version 5.00\n\n";
// The key as a section line of the store file, brackets and line end included, so value lines can
// follow it directly. HTMLHelp::kRegistrationKey is what the tests pass to the store's own
// methods.
constexpr char kRegistrationKey[] =
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\HTML Help]\n";

// The data of a value in the store, read back through a fresh store object.
std::optional<help::RegistryValue> StoredValue(const QString& storePath, std::string_view key,
                                               std::string_view name) {
    // Reading through a second object shows that the change reached the file and not just the
    // memory of the object under test.
    RegistryFile reader(storePath);
    const auto handle =
        reader.OpenKey(help::RegistryRoot::LocalMachine, key, help::RegistryAccess::QueryValue);
    // A missing key gives the same empty result as a missing value, so callers that expect no
    // value need not care which it was.
    if (!handle) {
        return std::nullopt;
    }
    // The value has to be read while the key is still open; the handle is closed before the copy
    // is returned.
    auto value = reader.QueryValue(*handle, name);
    reader.CloseKey(*handle);
    return value;
}

// Puts the manual on the faked disk, as HHRegister refuses a file that does not exist. Nothing is
// registered yet when a test starts.
class RegistrationTest : public HelpFixture {
protected:
    void SetUp() override { files.addFile("/docs/Manual.chm"); }
};

// The value's name is the bare file name and its data the folder. HHRegister takes the path by
// reference and cuts it down to the name, so callers that need the full path afterwards must keep
// a copy.
TEST_F(RegistrationTest, RegisterStoresTheFolderUnderTheBareName) {
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(path, "Manual.chm") << "the caller's variable is shortened";
    EXPECT_EQ(registry.createAccess, std::vector<std::uint32_t>{0x0006});
    const auto value = StoredValue(storePath(), HTMLHelp::kRegistrationKey, "Manual.chm");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, help::RegistryType::String);
    // The stored text includes its closing NUL, so the data is seven bytes for the six characters
    // of /docs/. It is appended as a character because a string literal would end at it.
    EXPECT_EQ(value->data, std::string("/docs/") + '\0');
}

// The lookup returns the name as it was asked for, manual.CHM, but searches the disk with the
// registered spelling. The stored folder already ends in a separator and another is added, hence
// the double slash.
TEST_F(RegistrationTest, LookupMatchesNamesIgnoringCaseAndChecksTheFile) {
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);

    help.HHCheckRegistry("manual.CHM");
    EXPECT_EQ(help.HHRegFileName(), "manual.CHM");
    EXPECT_EQ(help.HHRegFilePath(), "/docs/");
    EXPECT_TRUE(help.HHRegFileExists());
    EXPECT_EQ(files.searched.back(), "/docs//Manual.chm")
        << "folder, separator and the name as registered";
}

// On a case-sensitive file system a name that matches only ignoring case
// is still found when it is the one such name in its folder.
struct CaseCase {
    const char* name;
    std::vector<std::string> files; // present on disk
    bool registerManual;            // "/docs/Manual.chm" registered first
    std::string asked;              // bare name given to EnsureFileExists
    bool found;
    std::string completed; // the caller's variable afterwards
};

// GoogleTest finds this by its argument type and names the row in its output, instead of printing
// the contents of the struct.
void PrintTo(const CaseCase& row, std::ostream* out) {
    *out << row.name;
}

// Makes the faked disk tell spellings apart before the test body adds its files.
class CaseSensitiveLookupTest : public HelpFixture, public ::testing::WithParamInterface<CaseCase> {
protected:
    void SetUp() override { files.caseSensitive = true; }
};

TEST_P(CaseSensitiveLookupTest, BareNameFindsTheFileAsSpeltOnDisk) {
    const CaseCase& row = GetParam();
    for (const std::string& file : row.files) {
        files.addFile(file);
    }
    if (row.registerManual) {
        std::string path = "/docs/Manual.chm";
        help.HHRegister(path);
        // Registration must have gone through quietly, because the checks below count the messages
        // of the lookup alone.
        ASSERT_TRUE(messages.shown.empty());
    }

    // A copy, since EnsureFileExists writes the completed path back into its argument, whether or
    // not the file is found.
    std::string path = row.asked;
    EXPECT_EQ(help.EnsureFileExists(path), row.found);
    EXPECT_EQ(path, row.completed);
    // A file that is found gives no message. One that is not gives a single warning, which names
    // the completed path and not the bare name that was asked for.
    if (row.found) {
        EXPECT_TRUE(messages.shown.empty());
    } else {
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text,
                  "The file " + row.completed + " does not exist." + '\n' +
                      "Please make sure the correct path and file name have been specified.");
    }
}

// For guide.chm the folder holds Guide.chm and GUIDE.chm: neither is an exact match and two match
// ignoring case, so nothing is found and the asked spelling is kept. Asking for GUIDE.chm succeeds
// in the same folder, because an exact match settles it.
INSTANTIATE_TEST_SUITE_P(
    Spellings, CaseSensitiveLookupTest,
    ::testing::Values(
        CaseCase{"RegisteredOtherCase",
                 {"/docs/Manual.chm"},
                 true,
                 "manual.CHM",
                 true,
                 "/docs/Manual.chm"},
        CaseCase{"RegisteredExactCase",
                 {"/docs/Manual.chm"},
                 true,
                 "Manual.chm",
                 true,
                 "/docs/Manual.chm"},
        CaseCase{"ProgramFolderOtherCase",
                 {"/opt/zelmora/Guide.chm"},
                 false,
                 "guide.CHM",
                 true,
                 "/opt/zelmora/Guide.chm"},
        CaseCase{"ProgramFolderTwoSpellings",
                 {"/opt/zelmora/Guide.chm", "/opt/zelmora/GUIDE.chm"},
                 false,
                 "guide.chm",
                 false,
                 "/opt/zelmora/guide.chm"},
        CaseCase{"ProgramFolderExactAmongTwo",
                 {"/opt/zelmora/Guide.chm", "/opt/zelmora/GUIDE.chm"},
                 false,
                 "GUIDE.chm",
                 true,
                 "/opt/zelmora/GUIDE.chm"},
        CaseCase{"ProgramFolderMissing", {}, false, "guide.chm", false, "/opt/zelmora/guide.chm"}),
    [](const ::testing::TestParamInfo<CaseCase>& row) { return std::string(row.param.name); });

TEST_F(RegistrationTest, RegisteredNameMatchedIgnoringCaseExistsOnACaseSensitiveDisk) {
    // The fixture's file was added case-insensitively; start over with a
    // disk that tells spellings apart.
    FakeFileSearch disk;
    disk.caseSensitive = true;
    disk.addFile("/docs/Manual.chm");
    // Assigning over the fixture's object replaces its files and its case rule together, while the
    // object itself stays the same one.
    files = disk;
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);

    help.HHCheckRegistry("manual.CHM");
    EXPECT_TRUE(help.HHRegFileExists());
    EXPECT_EQ(help.HHRegFilePath(), "/docs/");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// The program folder does not hold this file, so the completed path can come only from the
// registration.
TEST_F(RegistrationTest, BareNameIsCompletedFromTheRegistration) {
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);

    std::string bare = "Manual.chm";
    EXPECT_TRUE(help.EnsureFileExists(bare));
    EXPECT_EQ(bare, "/docs/Manual.chm");
    EXPECT_TRUE(messages.shown.empty());
}

// The second call needs a new variable, because the first one shortened its own to the bare name.
// An existing registration means no write, an unchanged argument and an information box rather
// than a warning.
TEST_F(RegistrationTest, RegisteringTwiceOnlyInforms) {
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);
    // Taken after the first registration, so that the comparison below sees writes of the second
    // call alone.
    const int writes = registry.setCalls;

    std::string again = "/docs/Manual.chm";
    help.HHRegister(again);
    EXPECT_EQ(registry.setCalls, writes);
    EXPECT_EQ(again, "/docs/Manual.chm");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The file /docs/Manual.chm is already registered.  "
                                      "HHRegister will not be run as no action need be taken.");
    EXPECT_EQ(messages.shown[0].title, "HTML Help Class");
    EXPECT_EQ(messages.shown[0].icon, desktop::MessageBoxIcon::Information);
}

// The registration stores a folder, and a bare name has none to give. The call ends with a warning
// before anything is written.
TEST_F(RegistrationTest, RegisteringWithoutFolderIsRefused) {
    std::string path = "Manual.chm";
    help.HHRegister(path);
    EXPECT_EQ(registry.setCalls, 0);
    EXPECT_EQ(path, "Manual.chm");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Cannot register Manual.chm without having a supplied path.\"");
    EXPECT_EQ(messages.shown[0].icon, desktop::MessageBoxIcon::Warning);
}

// The path has a folder here, so it is the check of the file that stops the call. The argument
// keeps its full path.
TEST_F(RegistrationTest, RegisteringAMissingFileWarnsAndWritesNothing) {
    std::string path = "/docs/Other.chm";
    help.HHRegister(path);
    EXPECT_EQ(registry.setCalls, 0);
    EXPECT_EQ(path, "/docs/Other.chm");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The file /docs/Other.chm" + kMissingFileTail);
}

// The file is fine but the key cannot be made. The user gets a general error that names the
// method, and no write is tried.
TEST_F(RegistrationTest, KeyThatCannotBeCreatedGivesTheRegisterError) {
    registry.failCreate = true;
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);
    EXPECT_EQ(registry.setCalls, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "HTML Help Class: HHRegister Error");
    EXPECT_EQ(messages.shown[0].icon, desktop::MessageBoxIcon::Warning);
}

// A write that fails is not reported: one attempt, no message, and the argument is shortened as
// after a success. What gives it away is the lookup, which runs again and finds no name.
TEST_F(RegistrationTest, FailedWriteQuietlyRefreshesTheLookup) {
    registry.failSet = true;
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);
    EXPECT_EQ(registry.setCalls, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(path, "Manual.chm");
    EXPECT_EQ(help.HHRegFileName(), "");
    EXPECT_FALSE(StoredValue(storePath(), HTMLHelp::kRegistrationKey, "Manual.chm"));
}

// A store that cannot be parsed gives the same error as a key that cannot be created. The bytes
// are compared afterwards, because writing a new store over the damaged one would lose what the
// user had in it.
TEST_F(RegistrationTest, UnreadableStoreIsLeftAloneByRegister) {
    const std::string damaged = "this is not a registry export\n";
    writeStore(damaged);
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "HTML Help Class: HHRegister Error");
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), damaged);
}

TEST_F(RegistrationTest, UnregisterRemovesTheValueAndRefreshesTheLookup) {
    std::string path = "/docs/Manual.chm";
    help.HHRegister(path);

    // The first variable now holds just the bare name, so a new one with the full path is needed.
    std::string again = "/docs/Manual.chm";
    help.HHUnRegister(again);
    EXPECT_EQ(again, "Manual.chm");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(StoredValue(storePath(), HTMLHelp::kRegistrationKey, "Manual.chm"));
    // The lookup results are cleared along with the value; otherwise the help object would go on
    // naming a file that is no longer registered.
    EXPECT_EQ(help.HHRegFileName(), "");
    EXPECT_EQ(help.HHRegFilePath(), "");
    EXPECT_FALSE(help.HHRegFileExists());

    // Removing it again only informs, and the argument keeps its folder this time because nothing
    // was done.
    std::string third = "/docs/Manual.chm";
    help.HHUnRegister(third);
    EXPECT_EQ(third, "/docs/Manual.chm");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The file /docs/Manual.chm is not registered.  "
                                      "HHUnRegister will not be run as no action need be taken.");
    EXPECT_EQ(messages.shown[0].icon, desktop::MessageBoxIcon::Information);
}

// The store is written by hand, since HHRegister would not accept a missing file. Name and folder
// are still filled in from the registration, so callers have to look at HHRegFileExists to know
// whether the file is there.
TEST_F(HelpFixture, RegisteredFolderWithoutTheFileIsReportedButNotFound) {
    writeStore(std::string(kHeader) + kRegistrationKey + "\"Gone.chm\"=\"/nowhere/\"\n");
    help.HHCheckRegistry("Gone.chm");
    EXPECT_EQ(help.HHRegFileName(), "Gone.chm");
    EXPECT_EQ(help.HHRegFilePath(), "/nowhere/");
    EXPECT_FALSE(help.HHRegFileExists());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The file /nowhere//Gone.chm" + kMissingFileTail);
}

TEST_F(HelpFixture, ExpandableFolderTakesTheEnvironmentIn) {
    ::setenv("ZELMORA_HELP_TEST_DOCS", "/docs", 1);
    files.addFile("/docs/Expanded.chm");
    // "%ZELMORA_HELP_TEST_DOCS%/" as UTF-16LE with its NUL.
    std::string hex;
    // Each character is ASCII, so its UTF-16LE form is its own byte and then a zero: the percent
    // sign, 0x25, becomes 25,00 and a comma.
    for (char c : std::string("%ZELMORA_HELP_TEST_DOCS%/")) {
        // Six characters and the NUL make seven, which fits.
        char byte[8];
        std::snprintf(byte, sizeof byte, "%02x,00,", static_cast<unsigned char>(c));
        hex += byte;
    }
    // The closing NUL is two bytes as well, and it ends the list, so no comma follows.
    hex += "00,00";
    // In an export hex(2) marks text whose %NAME% parts are to be expanded. The dword is there for
    // the second lookup, which must pass over it.
    writeStore(std::string(kHeader) + kRegistrationKey + "\"Expanded.chm\"=hex(2):" + hex + "\n" +
               "\"Number.chm\"=dword:00000001\n");

    // The folder in the argument plays no part: the lookup goes by the bare name, and the folder
    // in the result is the registered one.
    help.HHCheckRegistry("/elsewhere/Expanded.chm");
    EXPECT_EQ(help.HHRegFileName(), "Expanded.chm");
    EXPECT_EQ(help.HHRegFilePath(), "/docs/");
    EXPECT_TRUE(help.HHRegFileExists());

    help.HHCheckRegistry("Number.chm");
    EXPECT_EQ(help.HHRegFileName(), "") << "values that are not text are skipped";
    ::unsetenv("ZELMORA_HELP_TEST_DOCS");
}

// ---- Environment -------------------------------------------------------------

TEST_F(HelpFixture, InstalledAsksOnlyForReadAccess) {
    // The first call finds no key. The store is then written, and the second call must see it, so
    // the answer is not remembered between calls.
    EXPECT_FALSE(help.HHInstalled());
    writeStore(std::string(kHeader) + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib\\"
                                      "{ADB880A2-D8FF-11CF-9377-00AA003B7A11}]\n");
    EXPECT_TRUE(help.HHInstalled());
    // One opening for each of the two calls; the entry at index 1 belongs to the one that
    // succeeded.
    ASSERT_EQ(registry.openAccess.size(), 2u);
    EXPECT_EQ(registry.openAccess[1], help::RegistryAccess::Read)
        << "full access would fail for every user without administrator rights";
}

// The section line under which the viewer's path is looked up. The path itself is the key's
// default value, written as @= in an export.
constexpr char kViewerKey[] =
    "[HKEY_CLASSES_ROOT\\CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32]\n";
constexpr char kBrowserKey[] =
    "[HKEY_CLASSES_ROOT\\CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32]\n";

// For the version and release tests, which need a component to be registered, present on disk and
// supplied with version data.
class EnvironmentTest : public HelpFixture {
protected:
    // Registers both components at their paths and gives them versions.
    void install(FixedFileVersion viewerVersion, FixedFileVersion browserVersion) {
        // A version is found in three steps: the registered path, the file at that path, then its
        // version data. Each test that expects a failure takes one or more of these away again
        // after calling this.
        writeStore(std::string(kHeader) + kViewerKey + "@=\"/sys/hhctrl.ocx\"\n\n" + kBrowserKey +
                   "@=\"/sys/shdocvw.dll\"\n");
        files.addFile("/sys/hhctrl.ocx");
        files.addFile("/sys/shdocvw.dll");
        fileVersion.versions["/sys/hhctrl.ocx"] = viewerVersion;
        fileVersion.versions["/sys/shdocvw.dll"] = browserVersion;
    }
};

// Packs four 16-bit parts into two words, the earlier part in the upper half: 4 and 74 give
// 0x0004004A. The casts come before the shifts because a 16-bit value would be shifted as a signed
// int, which parts from 0x8000 up would overflow.
constexpr FixedFileVersion fixedVersion(std::uint16_t a, std::uint16_t b, std::uint16_t c,
                                        std::uint16_t d) {
    return {static_cast<std::uint32_t>(a) << 16 | b, static_cast<std::uint32_t>(c) << 16 | d};
}

struct VersionTextCase {
    const char* name;
    FixedFileVersion version;
    const char* text;
};

class VersionTextTest : public EnvironmentTest,
                        public ::testing::WithParamInterface<VersionTextCase> {};

// Both components get the same version, so one expected text checks that the two methods format
// alike.
TEST_P(VersionTextTest, FileVersionBecomesItsText) {
    install(GetParam().version, GetParam().version);
    EXPECT_EQ(help.HHVersion(), GetParam().text);
    EXPECT_EQ(help.IEVersion(), GetParam().text);
    EXPECT_TRUE(messages.shown.empty());
}

// The minor part is padded to two digits. A build of zero is left out and the revision then has
// four digits; otherwise it has at least two. Read as signed, 0xFFFF is -1 and becomes -01 after a
// build, and 0xFFFB is -5 and becomes -0005 without one.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionTextTest,
    ::testing::Values(
        VersionTextCase{"BuildGivenRevisionZero", fixedVersion(4, 74, 8702, 0), "4.74.8702.00"},
        VersionTextCase{"FourFullParts", fixedVersion(5, 50, 3825, 1300), "5.50.3825.1300"},
        VersionTextCase{"NoBuildRevisionPadded", fixedVersion(4, 70, 0, 1155), "4.70.1155"},
        VersionTextCase{"MinorPadded", fixedVersion(5, 0, 2919, 3800), "5.00.2919.3800"},
        VersionTextCase{"MajorOfTwoDigits", fixedVersion(10, 0, 19041, 1), "10.00.19041.01"},
        // Components are signed 16-bit numbers; the sign stands before the zeros.
        VersionTextCase{"NegativeRevisionKeepsTwoDigits", fixedVersion(4, 74, 8702, 0xFFFF),
                        "4.74.8702.-01"},
        VersionTextCase{"NegativeRevisionKeepsFourDigits", fixedVersion(4, 70, 0, 0xFFFB),
                        "4.70.-0005"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EnvironmentTest, FileWithoutVersionInformationGivesEmptyText) {
    install(fixedVersion(1, 0, 0, 0), fixedVersion(1, 0, 0, 0));
    // The files stay where they are registered and just their version data goes. That gives empty
    // text and no message, unlike a missing file.
    fileVersion.versions.clear();
    EXPECT_EQ(help.HHVersion(), "");
    EXPECT_TRUE(messages.shown.empty());
}

// viewer chooses between HHVersion and IEVersion. registered tells the failures apart: false means
// the key is gone, true means the key is there but the file is not.
struct MissingComponentCase {
    const char* name;
    bool viewer;
    bool registered;
    const char* message;
};

class MissingComponentTest : public EnvironmentTest,
                             public ::testing::WithParamInterface<MissingComponentCase> {};

TEST_P(MissingComponentTest, ShowsTheErrorAndKeepsTheVersion) {
    const MissingComponentCase& row = GetParam();
    install(fixedVersion(4, 74, 8702, 0), fixedVersion(5, 50, 3825, 1300));
    // This first call succeeds and leaves a version in the help object. The later failure must
    // return that same text, so a result that is not empty does not prove the component is still
    // there.
    const std::string before = row.viewer ? help.HHVersion() : help.IEVersion();
    if (row.registered) {
        fileVersion.versions.clear();
        files = FakeFileSearch{}; // the files are gone from where they were registered
    } else {
        // A store with the header alone is valid but has no keys, so the component counts as not
        // registered.
        writeStore(kHeader);
    }

    const std::string after = row.viewer ? help.HHVersion() : help.IEVersion();
    EXPECT_EQ(after, before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, row.message);
    EXPECT_EQ(messages.shown[0].title, "HTML Help Class");
    // A missing component is shown as critical, while the file and registration problems in the
    // other tests are warnings or information.
    EXPECT_EQ(messages.shown[0].icon, desktop::MessageBoxIcon::Critical);
}

INSTANTIATE_TEST_SUITE_P(
    Components, MissingComponentTest,
    ::testing::Values(
        MissingComponentCase{"ViewerNotRegistered", true, false,
                             "Hhctrl.ocx is not registered.  Please install HTML Help."},
        MissingComponentCase{
            "ViewerMoved", true, true,
            "Hhctrl.ocx is not in its registered location.  Please reinstall HTML Help."},
        MissingComponentCase{"BrowserNotRegistered", false, false,
                             "Shdocvw.dll is not registered.  Please install Internet Explorer."},
        MissingComponentCase{"BrowserMoved", false, true,
                             "Internet Explorer is not in its registered location.  "
                             "Please reinstall Internet Explorer."}),
    [](const auto& row) { return std::string(row.param.name); });

// Two versions and the release name expected for each, so one row checks a place in both tables.
struct ReleaseNameCase {
    const char* name;
    FixedFileVersion viewer;
    FixedFileVersion browser;
    const char* viewerName;
    const char* browserName;
};

class ReleaseNameTest : public EnvironmentTest,
                        public ::testing::WithParamInterface<ReleaseNameCase> {};

// The names are asked for without calling HHVersion or IEVersion first, so the methods must obtain
// the versions themselves.
TEST_P(ReleaseNameTest, VersionTextsMapToReleaseNames) {
    install(GetParam().viewer, GetParam().browser);
    EXPECT_EQ(help.HHFriendlyName(), GetParam().viewerName);
    EXPECT_EQ(help.IEFriendlyName(), GetParam().browserName);
}

// The revision can decide alone: 5.00.2919.3800 is a release candidate and 5.00.2919.6307 is 5.01.
// A version without a build, such as 4.70.1155, has no name in the table and gives unknown.
INSTANTIATE_TEST_SUITE_P(
    Tables, ReleaseNameTest,
    ::testing::Values(
        ReleaseNameCase{"FirstRow", fixedVersion(4, 72, 7290, 0), fixedVersion(5, 0, 2919, 800),
                        "1.0", "5.x (Windows 2000 RC1, build 5.00.2072)"},
        ReleaseNameCase{"LastRows", fixedVersion(4, 74, 8702, 0), fixedVersion(5, 50, 3825, 1300),
                        "1.3", "5.5 Platform Preview"},
        ReleaseNameCase{"MiddleRows", fixedVersion(4, 73, 8474, 0), fixedVersion(5, 0, 2919, 6307),
                        "1.21a", "5.01"},
        ReleaseNameCase{"ShortFormIsUnknown", fixedVersion(4, 75, 1, 0),
                        fixedVersion(4, 70, 0, 1155), "unknown", "unknown"},
        ReleaseNameCase{"ReleaseCandidate", fixedVersion(4, 74, 8637, 0),
                        fixedVersion(5, 0, 2919, 3800), "1.3 IE 5.5 Platform Preview Beta",
                        "5.x (Windows 2000 RC2, build 5.00.2128)"}),
    [](const auto& row) { return std::string(row.param.name); });

// Each code selects a minimum version for its component, and the result is true when both are
// reached. The names are the ones read after the check, which can differ from what the versions
// alone would give.
struct MinConfigCase {
    const char* name;
    FixedFileVersion viewer;
    FixedFileVersion browser;
    std::int32_t viewerCode;
    std::int32_t browserCode;
    bool result;
    const char* viewerName;
    const char* browserName;
};

class MinConfigTest : public EnvironmentTest,
                      public ::testing::WithParamInterface<MinConfigCase> {};

TEST_P(MinConfigTest, ComparesVersionsWithTheMinimumOfEachCode) {
    const MinConfigCase& row = GetParam();
    install(row.viewer, row.browser);
    // The check has to run before the names are read, because a code outside its table turns that
    // component's name into unknown even for a version that has one.
    EXPECT_EQ(help.HHVerifyMinConfig(row.viewerCode, row.browserCode), row.result);
    EXPECT_EQ(help.HHFriendlyName(), row.viewerName);
    EXPECT_EQ(help.IEFriendlyName(), row.browserName);
}

// Codes 15 and 274 lie outside their tables, so 4.74.8702, otherwise 1.3, is named unknown in the
// second row. Build 7289 is one short of 7290, which is named 1.0. Major version 10 must count as
// newer than 4; compared as text, 10 would sort before 4.
INSTANTIATE_TEST_SUITE_P(
    Codes, MinConfigTest,
    ::testing::Values(MinConfigCase{"BothReachTheirMinimum", fixedVersion(4, 74, 8702, 0),
                                    fixedVersion(5, 0, 2919, 3800), 26, 273, true, "1.3",
                                    "5.x (Windows 2000 RC2, build 5.00.2128)"},
                      MinConfigCase{"ViewerCodeOutsideTable", fixedVersion(4, 74, 8702, 0),
                                    fixedVersion(5, 0, 2919, 3800), 15, 273, false, "unknown",
                                    "5.x (Windows 2000 RC2, build 5.00.2128)"},
                      MinConfigCase{"BrowserCodeOutsideTable", fixedVersion(4, 74, 8702, 0),
                                    fixedVersion(5, 0, 2919, 3800), 26, 274, false, "1.3",
                                    "unknown"},
                      MinConfigCase{"ViewerBelowMinimum", fixedVersion(4, 72, 7289, 0),
                                    fixedVersion(5, 0, 2919, 3800), 16, 256, false, "unknown",
                                    "5.x (Windows 2000 RC2, build 5.00.2128)"},
                      MinConfigCase{"BrowserBelowMinimum", fixedVersion(4, 74, 8702, 0),
                                    fixedVersion(4, 70, 1155, 0), 26, 257, false, "1.3", "unknown"},
                      MinConfigCase{"MajorVersionTenIsNewer", fixedVersion(10, 0, 17763, 1),
                                    fixedVersion(11, 0, 19041, 1), 26, 273, true, "unknown",
                                    "unknown"},
                      MinConfigCase{"MinimumWithoutPaddingIsEqual", fixedVersion(5, 0, 2717, 2000),
                                    fixedVersion(5, 0, 2717, 2000), 16, 270, true, "unknown",
                                    "5.0c (Icon Security Issue Update)"}),
    [](const auto& row) { return std::string(row.param.name); });

// Where the registered path has short names, the platform code decides how
// the long path is found: codes 4 and up ask the system, the others rebuild
// it folder by folder with file searches.
struct PlatformCase {
    const char* name;
    // Given to the help class as they stand, in the order of OsVersionInfo.
    std::uint32_t platformId, major, minor;
    bool asksTheSystem;
};

class LongPathTest : public EnvironmentTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(LongPathTest, ShortPathIsMadeLongBeforeTheVersionIsRead) {
    const PlatformCase& row = GetParam();
    // Backslashes are doubled twice, once for C++ and once for the export format, so four here are
    // one in the path that is read.
    writeStore(std::string(kHeader) + kViewerKey + "@=\"C:\\\\PROGRA~1\\\\hhctrl.ocx\"\n");
    longPaths.hasShortNames = true;
    // The answer for platforms that ask the system. The search result for C:\PROGRA~1 further down
    // serves those that rebuild the path. Both are prepared for each row, so the platform alone
    // decides which is used.
    longPaths.longNames["C:\\PROGRA~1\\hhctrl.ocx"] = "C:\\Program Files\\hhctrl.ocx";
    osVersion.version = help::OsVersionInfo{row.platformId, row.major, row.minor};
    files.addFile("C:\\PROGRA~1", "Program Files");
    files.addFile("C:\\Program Files\\hhctrl.ocx");
    // The version is stored under the long path alone, so the right text below proves that the
    // short path was converted first.
    fileVersion.versions["C:\\Program Files\\hhctrl.ocx"] = fixedVersion(4, 74, 8702, 0);

    EXPECT_EQ(help.HHVersion(), "4.74.8702.00");
    // Both ways give the same version; the count of questions to the system is what tells them
    // apart.
    EXPECT_EQ(longPaths.asked.size(), row.asksTheSystem ? 1u : 0u);
}

// The minor version matters: 4.0 on platform 1 rebuilds the path and 4.10 asks the system. On
// platform 2 just 5.0 asks, and a later 6.1 goes back to rebuilding, as does a platform number of
// 0.
INSTANTIATE_TEST_SUITE_P(Platforms, LongPathTest,
                         ::testing::Values(PlatformCase{"Win95", 1, 4, 0, false},
                                           PlatformCase{"Win98", 1, 4, 10, true},
                                           PlatformCase{"Nt351", 2, 3, 51, false},
                                           PlatformCase{"Nt4", 2, 4, 0, false},
                                           PlatformCase{"Win2000", 2, 5, 0, true},
                                           PlatformCase{"LaterNt", 2, 6, 1, false},
                                           PlatformCase{"NotWindows", 0, 6, 1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// A tilde is an ordinary character where there are no short names. The path must then be used
// unchanged, without asking the system, and the version is found under exactly the stored text.
TEST_F(EnvironmentTest, WithoutShortNamesThePathIsUsedAsStored) {
    writeStore(std::string(kHeader) + kViewerKey + "@=\"/opt/help~viewer/hhctrl.ocx\"\n");
    files.addFile("/opt/help~viewer/hhctrl.ocx");
    fileVersion.versions["/opt/help~viewer/hhctrl.ocx"] = fixedVersion(4, 73, 8561, 0);
    EXPECT_EQ(help.HHVersion(), "4.73.8561.00");
    EXPECT_TRUE(longPaths.asked.empty());
}

} // namespace
} // namespace zelmora::testing
