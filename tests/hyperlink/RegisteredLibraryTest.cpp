// The loader trusts a registration record only as far as the file it names: a
// library that others could have written, or that is no plain file of the
// user's (or the system's), is refused before any of its code can run.

#include "hyperlink/ControlRegistration.h"
#include "hyperlink/HyperlinkIdentity.h"
#include "hyperlink/host/ControlLocator.h"
#include "hyperlink/host/HyperlinkClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace zelmora::hyperlink::testing {
namespace {

// QStringLiteral builds its data at compile time, so the macro has to expand to a string literal.
const QString kMarkerLibrary = QStringLiteral(LOAD_MARKER_LIBRARY_FILE);
constexpr const char* kMarkerVariable = "ZELMORA_TEST_LOAD_MARKER";

// An empty program folder, a registry, and a folder for the registered files.
class RegisteredLibrary : public ::testing::Test {
protected:
    // Every test gets new temporary folders, so a marker file left by an earlier test can't be
    // taken for this one's. Only the marker's path is prepared here: the file itself appears when
    // the library's load-time code runs, which is why the variable must be set before create() is
    // called.
    void SetUp() override {
        ASSERT_TRUE(programFolder.isValid());
        ASSERT_TRUE(registry.isValid());
        ASSERT_TRUE(files.isValid());
        marker = QDir(files.path()).filePath(QStringLiteral("loaded"));
        qputenv(kMarkerVariable, QFile::encodeName(marker));
    }
    void TearDown() override { qunsetenv(kMarkerVariable); }

    // A fresh copy of the marker library with the given permissions.
    QString copyOfMarkerLibrary(const QString& name, QFile::Permissions permissions) {
        // These are EXPECT checks because ASSERT can't be used in a function that returns a value.
        // The permissions are set after the copy, since QFile::copy brings along those of the
        // source file.
        const QString copy = QDir(files.path()).filePath(name);
        EXPECT_TRUE(QFile::copy(kMarkerLibrary, copy));
        EXPECT_TRUE(QFile::setPermissions(copy, permissions));
        return copy;
    }

    // The path goes into the JSON text without escaping, so it must hold no quotes or backslashes.
    // The record is closed when it goes out of scope, so its content is on disk before create()
    // looks for it.
    void registerLibrary(const QString& libraryPath) {
        QFile record(ControlRegistration::registrationFile(registry.path(),
                                                           QStringLiteral("Tarvik.Hyperlink")));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(QStringLiteral(R"({"progId": "Tarvik.Hyperlink",
            "classId": "{FF473ABA-F55C-4B6D-906A-EA760BA86579}", "libraryPath": "%1"})")
                         .arg(libraryPath)
                         .toUtf8());
    }

    // Both folders are the fixture's own temporary ones, so the record that is found is the one
    // registerLibrary wrote.
    HyperlinkLoad create() {
        HyperlinkLoadOptions options;
        options.programFolder = programFolder.path();
        options.registryFolder = registry.path();
        return HyperlinkClient::create(options);
    }

    QTemporaryDir programFolder;
    QTemporaryDir registry;
    QTemporaryDir files;
    QString marker;
};

// Private with regard to writing only: this is mode 0644, which everyone may read and the owner
// alone may write. The refusal cases add one or two write bits to it, so those bits are the only
// difference from a file that is accepted.
constexpr QFile::Permissions kPrivate =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

struct RefusalCase {
    const char* name;
    QFile::Permissions permissions;
    bool throughSymlink; // registered as a link to the copy, which must be judged
    const char* reason;
};

// Google Test finds this overload through the namespace of the row's type and prints the case name
// in place of the raw bytes of the struct.
void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedLibrary : public RegisteredLibrary,
                       public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedLibrary, IsNamedAndNoneOfItsCodeRuns) {
    const RefusalCase& row = GetParam();
    const QString copy = copyOfMarkerLibrary(QStringLiteral("libShared.so"), row.permissions);
    QString registered = copy;
    // The link carries another name and lies in another folder than the copy, so an error that
    // names the copy shows that the link was followed to its target.
    if (row.throughSymlink) {
        registered = QDir(programFolder.path()).filePath(QStringLiteral("libLink.so"));
        ASSERT_TRUE(QFile::link(copy, registered));
    }
    registerLibrary(registered);

    const HyperlinkLoad loaded = create();

    // A null control alone proves little, because the marker library holds no control and would
    // give null even after being loaded. The absent marker file is what shows that the refusal
    // came before any code ran.
    EXPECT_EQ(loaded.control, nullptr);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "the refused library's code ran";
    // The canonical path resolves every link on the way, including any in the path of the
    // temporary folder, so the same expectation serves both the direct and the linked cases.
    const QString expected = QFileInfo(copy).canonicalFilePath() + QString::fromLatin1(row.reason) +
                             QStringLiteral("; not loading it");
    EXPECT_TRUE(loaded.error.contains(expected))
        << loaded.error.toStdString() << "\nexpected: " << expected.toStdString();
    // The whole message has to stay on one line.
    EXPECT_FALSE(loaded.error.contains(QLatin1Char('\n')));
}

// The group's write bit is enough for a refusal, without the one for everyone else. The case names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, RefusedLibrary,
    ::testing::Values(RefusalCase{"WritableByEveryone",
                                  kPrivate | QFile::WriteGroup | QFile::WriteOther, false,
                                  " is writable by other users"},
                      RefusalCase{"WritableByTheGroup", kPrivate | QFile::WriteGroup, false,
                                  " is writable by other users"},
                      RefusalCase{"LinkToAFileWritableByEveryone",
                                  kPrivate | QFile::WriteGroup | QFile::WriteOther, true,
                                  " is writable by other users"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RegisteredLibrary, FolderIsRefusedAsNoRegularFile) {
    // The folder is named like a library, so nothing but the kind of the file can give it away.
    const QString folder = QDir(files.path()).filePath(QStringLiteral("libFolder.so"));
    ASSERT_TRUE(QDir().mkpath(folder));
    registerLibrary(folder);

    const HyperlinkLoad loaded = create();

    EXPECT_EQ(loaded.control, nullptr);
    EXPECT_TRUE(loaded.error.contains(QFileInfo(folder).canonicalFilePath() +
                                      QStringLiteral(" is not a regular file; not loading it")))
        << loaded.error.toStdString();
}

TEST_F(RegisteredLibrary, FileOfAnotherUserIsRefused) {
    // The permissions are the accepted ones, which leaves the owner as the only ground for
    // refusal.
    const QString copy = copyOfMarkerLibrary(QStringLiteral("libTheirs.so"), kPrivate);
    constexpr uid_t kNobody = 65534;
    // Changing the owner needs root's rights, so an ordinary run ends here as skipped, not as
    // failed. GTEST_SKIP returns from the test, and the copy is then never registered.
    if (::chown(QFile::encodeName(copy).constData(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    registerLibrary(copy);

    const HyperlinkLoad loaded = create();

    EXPECT_EQ(loaded.control, nullptr);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "the refused library's code ran";
    EXPECT_TRUE(loaded.error.contains(QFileInfo(copy).canonicalFilePath() +
                                      QStringLiteral(" belongs to another user; not loading it")))
        << loaded.error.toStdString();
}

// A folder on the way to the file that someone else may change lets them put
// another file at the checked path, so it refuses the library as the file's
// own permissions do.
struct FolderCase {
    const char* name;
    mode_t folderMode;      // the folder holding the library
    mode_t grandparentMode; // the folder above that one
    bool givenToNobody;     // the folder holding the library belongs to another user
    const char* reason;     // after the folder's path, or empty when the library is loaded
};

void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

class LibraryInFolder : public RegisteredLibrary,
                        public ::testing::WithParamInterface<FolderCase> {};

TEST_P(LibraryInFolder, IsJudgedByTheFoldersAboveIt) {
    const FolderCase& row = GetParam();
    const QString grandparent = QDir(files.path()).filePath(QStringLiteral("shared"));
    const QString folder = QDir(grandparent).filePath(QStringLiteral("lib"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString library = QDir(folder).filePath(QStringLiteral("libPlaced.so"));
    ASSERT_TRUE(QFile::copy(kMarkerLibrary, library));
    ASSERT_TRUE(QFile::setPermissions(library, kPrivate));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), row.folderMode), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(grandparent).constData(), row.grandparentMode), 0);
    constexpr uid_t kNobody = 65534;
    if (row.givenToNobody && ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    registerLibrary(library);

    const HyperlinkLoad loaded = create();

    EXPECT_EQ(loaded.control, nullptr);
    if (*row.reason == '\0') {
        EXPECT_TRUE(QFileInfo::exists(marker)) << loaded.error.toStdString();
        EXPECT_TRUE(loaded.error.contains(QStringLiteral(" is not a control library")))
            << loaded.error.toStdString();
        return;
    }
    EXPECT_FALSE(QFileInfo::exists(marker)) << "the refused library's code ran";
    const QString changeable = row.grandparentMode != 0700 ? grandparent : folder;
    const QString expected = QFileInfo(library).canonicalFilePath() + QStringLiteral(" lies in ") +
                             QFileInfo(changeable).canonicalFilePath() +
                             QString::fromLatin1(row.reason) + QStringLiteral("; not loading it");
    EXPECT_TRUE(loaded.error.contains(expected))
        << loaded.error.toStdString() << "\nexpected: " << expected.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Hyperlink, LibraryInFolder,
    ::testing::Values(
        FolderCase{"WritableByEveryone", 0777, 0700, false, ", which other users can write to"},
        FolderCase{"WritableByTheGroup", 0775, 0700, false, ", which other users can write to"},
        FolderCase{"WritableFurtherUp", 0755, 0777, false, ", which other users can write to"},
        FolderCase{"OfAnotherUser", 0755, 0700, true, ", which belongs to another user"},
        // Sticky, as /tmp: others may add files but not replace the user's own.
        FolderCase{"StickyAndWritableByEveryone", 01777, 0700, false, ""},
        FolderCase{"PrivateFolders", 0700, 0700, false, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// What was checked is what is loaded: a file put at the checked path after
// the check is not the one the loader opens.
TEST_F(RegisteredLibrary, AFileSwappedInAfterTheCheckIsNotLoaded) {
    const QString library = copyOfMarkerLibrary(QStringLiteral("libChecked.so"), kPrivate);
    registerLibrary(library);
    ControlLocation where;
    where.progId = QStringLiteral(ZL_HYPERLINK_PROGID);
    where.libraryBaseName = QStringLiteral(ZL_HYPERLINK_CLASS_NAME);
    where.knownClassId = ZL_CLSID_Hyperlink;
    where.programFolder = programFolder.path();
    where.registryFolder = registry.path();
    const ControlSearch search = ControlLocator::locate(where);
    ASSERT_EQ(search.candidates.size(), 1u)
        << search.misses.join(QStringLiteral("; ")).toStdString();

    const QString swapped = QDir(files.path()).filePath(QStringLiteral("swapped"));
    QFile other(swapped);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("no library at all");
    other.close();
    ASSERT_EQ(
        ::rename(QFile::encodeName(swapped).constData(), QFile::encodeName(library).constData()),
        0);

    const HyperlinkLoad loaded = HyperlinkClient::create(search, HyperlinkLoadOptions{});

    // The checked library ran (it holds no control); the swapped-in bytes
    // would not even have loaded.
    EXPECT_TRUE(QFileInfo::exists(marker)) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.contains(QStringLiteral(" is not a control library")))
        << loaded.error.toStdString();
}

// The checks let a private file through: it is loaded (its code runs) and is
// then turned down only because it holds no control.
struct AcceptedCase {
    const char* name;
    bool throughSymlink;
};

void PrintTo(const AcceptedCase& row, std::ostream* out) {
    *out << row.name;
}

class AcceptedLibrary : public RegisteredLibrary,
                        public ::testing::WithParamInterface<AcceptedCase> {};

// The counterpart of the refusal test: it uses the same marker library and the same kinds of
// registration, but with write access for the owner alone. Without it, a loader that refused
// everything would pass the tests above.
TEST_P(AcceptedLibrary, IsLoaded) {
    const QString copy = copyOfMarkerLibrary(QStringLiteral("libMine.so"), kPrivate);
    QString registered = copy;
    if (GetParam().throughSymlink) {
        registered = QDir(programFolder.path()).filePath(QStringLiteral("libLink.so"));
        ASSERT_TRUE(QFile::link(copy, registered));
    }
    registerLibrary(registered);

    const HyperlinkLoad loaded = create();

    EXPECT_EQ(loaded.control, nullptr);
    // The marker is checked as well as the message, since it is the direct proof that the
    // library's code ran.
    EXPECT_TRUE(QFileInfo::exists(marker)) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.contains(QStringLiteral(" is not a control library")))
        << loaded.error.toStdString();
}

// The linked case shows that a link is no ground for refusal in itself; what counts is the file it
// leads to.
INSTANTIATE_TEST_SUITE_P(Hyperlink, AcceptedLibrary,
                         ::testing::Values(AcceptedCase{"PrivateFile", false},
                                           AcceptedCase{"LinkToAPrivateFile", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace zelmora::hyperlink::testing
