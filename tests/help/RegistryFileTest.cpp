// The file-backed registry: its export text format, names ignoring case,
// typed values, and the rule that a file it cannot read is never written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "help/registry/RegistryFile.h"

namespace zelmora::help {
namespace {

// Checks the store from both sides: through the RegistryFile calls and through the raw bytes of
// its file. Tests either make changes and look at the file, or write a file by hand and see what
// the calls make of it. Three tables carry most of the detail: damaged contents that must be
// refused, single changes compared with the whole expected file, and environment references to
// expand. Every test that touches a file has its own temporary folder, while the environment
// variables are shared by the process and are unset again by the tests that set them.
constexpr char kKey[] = "Software\\Zelmora\\Test";

class RegistryFileTest : public ::testing::Test {
protected:
    // The "store" folder does not exist at first, so the first change through RegistryFile has to
    // create it along with the file.
    QString path() const { return folder.filePath(QStringLiteral("store/registry.reg")); }

    // A file that is missing or cannot be opened gives the same empty array as an empty file, so
    // tests that care about the difference ask QFile::exists.
    QByteArray fileBytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Rewrites the file in place, as an editor might, without going through the store's own
    // replacing or locking. The QFile is closed on return, so the bytes are in the file before the
    // next store call reads it.
    void writeFile(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Uses a new RegistryFile for each call, so the answer comes from the file and not from
    // anything an earlier object remembers. A missing key and a missing value both give nullopt.
    std::optional<RegistryValue> read(std::string_view key, std::string_view name) {
        RegistryFile reader(path());
        const auto handle = reader.OpenKey(RegistryRoot::LocalMachine, key, RegistryAccess::Read);
        if (!handle) {
            return std::nullopt;
        }
        return reader.QueryValue(*handle, name);
    }

    QTemporaryDir folder;
};

TEST_F(RegistryFileTest, ValuesOfEveryTypeSurviveAFreshRead) {
    {
        // The inner scope destroys the writing store before the checks, which then have only the
        // file to go by.
        RegistryFile store(path());
        const auto key =
            store.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
        ASSERT_TRUE(key);
        // Quotes and backslashes both have a meaning in the quoted form of the file, and the
        // backslash at the end would swallow the closing quote if it were not escaped.
        ASSERT_TRUE(store.SetValue(*key, "Folder",
                                   {RegistryType::String, std::string("C:\\Docs \"x\"\\") + '\0'}));
        // An empty name is the key's default value, which the file writes as @ instead of a quoted
        // name.
        ASSERT_TRUE(
            store.SetValue(*key, "", {RegistryType::String, std::string("default") + '\0'}));
        ASSERT_TRUE(store.SetValue(*key, "Expand",
                                   {RegistryType::ExpandString, std::string("%HOME%/ä") + '\0'}));
        // The length is given because the bytes contain NULs, at which a plain C string would end.
        // The lowest byte comes first, so this is the number 0x0100002A, and its different first
        // and last bytes would show a swapped order.
        ASSERT_TRUE(store.SetValue(*key, "Count",
                                   {RegistryType::Dword, std::string("\x2A\x00\x00\x01", 4)}));
        ASSERT_TRUE(store.SetValue(*key, "Blob", {RegistryType::Binary, std::string(40, '\x7F')}));
        EXPECT_TRUE(store.CloseKey(*key));
    }
    // Asks for "folder" where "Folder" was stored, so this also checks that value names ignore
    // case.
    EXPECT_EQ(read(kKey, "folder")->data, std::string("C:\\Docs \"x\"\\") + '\0');
    EXPECT_EQ(read(kKey, "")->data, std::string("default") + '\0');
    const auto expand = read(kKey, "EXPAND");
    EXPECT_EQ(expand->type, RegistryType::ExpandString);
    EXPECT_EQ(expand->data, std::string("%HOME%/ä") + '\0');
    EXPECT_EQ(read(kKey, "Count")->data, std::string("\x2A\x00\x00\x01", 4));
    EXPECT_EQ(read(kKey, "Count")->type, RegistryType::Dword);
    EXPECT_EQ(read(kKey, "Blob")->data, std::string(40, '\x7F'));
    EXPECT_EQ(read("SOFTWARE\\ZELMORA\\TEST", "Count")->type, RegistryType::Dword)
        << "key paths match ignoring case";
}

TEST_F(RegistryFileTest, TextWithALineBreakKeepsTheFileReadable) {
    const std::string twoLines = std::string("/docs/two\nlines\r\n/") + '\0';
    {
        RegistryFile store(path());
        const auto key =
            store.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
        ASSERT_TRUE(key);
        // Quoted text has to close on its own line, so text with breaks needs another form in the
        // file. The checks below want it back with the same type and bytes, whatever that form is.
        ASSERT_TRUE(store.SetValue(*key, "Folder", {RegistryType::String, twoLines}));
        // A name stands on its own line in the file: one with a break is refused.
        EXPECT_FALSE(store.SetValue(*key, "Two\nLines", {RegistryType::String, twoLines}));
        EXPECT_FALSE(store.CreateKey(RegistryRoot::LocalMachine, "Software\\Bad\nKey",
                                     RegistryAccess::SetValue));
        // A further change has to read the file again first, so it fails if the text with breaks
        // or one of the refused names has spoiled the store.
        ASSERT_TRUE(store.SetValue(*key, "Later", {RegistryType::String, std::string("x") + '\0'}));
    }
    const auto read1 = read(kKey, "Folder");
    ASSERT_TRUE(read1);
    EXPECT_EQ(read1->type, RegistryType::String);
    EXPECT_EQ(read1->data, twoLines);
    EXPECT_TRUE(read(kKey, "Later"));
}

TEST_F(RegistryFileTest, FileIsWrittenInTheExportFormat) {
    RegistryFile store(path());
    const auto key = store.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
    ASSERT_TRUE(key);
    ASSERT_TRUE(store.SetValue(*key, "Manual.chm",
                               {RegistryType::String, std::string("C:\\Docs\\") + '\0'}));
    ASSERT_TRUE(
        store.SetValue(*key, "Count", {RegistryType::Dword, std::string("\x01\x02\x00\x00", 4)}));

    // The store object is still alive here: a change has to be in the file when SetValue returns,
    // not when the store is destroyed.
    const QByteArray bytes = fileBytes();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE")) << "UTF-16LE with its byte-order mark";
    QStringDecoder decoder(QStringConverter::Utf16LE);
    // Skips the two bytes of the mark, leaving only text to compare.
    const QString text = decoder.decode(bytes.mid(2));
    // Only the full key path gets a section, with none for its parents Software and
    // Software\Zelmora. Values stand in the order they were set. The dword is written as a number,
    // highest digits first, so the bytes 01 02 00 00 become 00000201.
    EXPECT_EQ(text, QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                                   "\"Manual.chm\"=\"C:\\\\Docs\\\\\"\r\n"
                                   "\"Count\"=dword:00000201\r\n\r\n"));
}

TEST_F(RegistryFileTest, HandWrittenExportIsRead) {
    // Plain UTF-8 without a mark is accepted as well as the UTF-16 the store writes for a new
    // file. The hex(2) bytes are UTF-16LE pairs: 25,00 is %, 41,00 is A, 2f,00 is / and 62,00 is
    // b, with 00,00 as the closing NUL, giving %A%/b. The backslash at the end of a line carries
    // the value on to the next one.
    writeFile("Windows Registry Editor Version 5.00\r\n"
              "\r\n"
              "; a comment\r\n"
              "[HKEY_CLASSES_ROOT\\CLSID\\{X}\\InprocServer32]\r\n"
              "@=\"C:\\\\WINDOWS\\\\hhctrl.ocx\"\r\n"
              "\"Long\"=hex(2):25,00,41,00,25,00,\\\r\n"
              "  2f,00,62,00,00,00\r\n");
    RegistryFile store(path());
    const auto key = store.OpenKey(RegistryRoot::ClassesRoot, "clsid\\{x}\\INPROCSERVER32",
                                   RegistryAccess::QueryValue);
    ASSERT_TRUE(key);
    // Enumeration follows the order of the file and counts from 0; the first index past the end
    // gives nothing, which is how a loop over the values knows to stop.
    const auto first = store.EnumValue(*key, 0);
    const auto second = store.EnumValue(*key, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "");
    EXPECT_EQ(first->type, RegistryType::String);
    EXPECT_EQ(second->name, "Long");
    EXPECT_EQ(second->type, RegistryType::ExpandString);
    EXPECT_FALSE(store.EnumValue(*key, 2));
    EXPECT_EQ(store.QueryValue(*key, "")->data, std::string("C:\\WINDOWS\\hhctrl.ocx") + '\0');
    EXPECT_EQ(store.QueryValue(*key, "long")->data, std::string("%A%/b") + '\0');
}

TEST_F(RegistryFileTest, DeletedValueIsGoneAndOthersStay) {
    RegistryFile store(path());
    const auto key = store.CreateKey(RegistryRoot::CurrentUser, kKey, RegistryAccess::SetValue);
    ASSERT_TRUE(key);
    store.SetValue(*key, "One", {RegistryType::String, std::string("1") + '\0'});
    store.SetValue(*key, "Two", {RegistryType::String, std::string("2") + '\0'});
    // The value was stored as "One", so deleting goes by the name ignoring case, as reading does.
    EXPECT_TRUE(store.DeleteValue(*key, "ONE"));
    EXPECT_FALSE(store.DeleteValue(*key, "One")) << "already gone";
    EXPECT_FALSE(store.QueryValue(*key, "One"));
    EXPECT_EQ(store.QueryValue(*key, "Two")->data, std::string("2") + '\0');
}

TEST_F(RegistryFileTest, MissingFileHasNoKeysUntilOneIsCreated) {
    RegistryFile store(path());
    EXPECT_FALSE(store.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::Read));
    EXPECT_FALSE(QFile::exists(path())) << "reading creates nothing";
    EXPECT_TRUE(store.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::CreateSubKey));
    // The file did not exist before, so creating a key made both it and its folder, even with no
    // value to store.
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_TRUE(store.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::Read));
    // The file and the key exist by now, so only the root can be the reason for this failure.
    EXPECT_FALSE(store.OpenKey(0x12345678, kKey, RegistryAccess::Read)) << "unknown root";
}

struct DamagedCase {
    const char* name;
    const char* bytes;
};

// RegistryFileTest is a plain fixture, so the parameter comes from a second base; this keeps the
// file helpers without making every RegistryFileTest parameterized.
class DamagedStoreTest : public RegistryFileTest,
                         public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsNeverOverwritten) {
    const QByteArray damaged(GetParam().bytes);
    writeFile(damaged);
    RegistryFile store(path());
    // Several rows do contain this very key. It still must not open, because a file that is wrong
    // in one place is refused as a whole instead of being read up to the bad line.
    EXPECT_FALSE(store.OpenKey(RegistryRoot::LocalMachine, "Software", RegistryAccess::Read));
    // Making a change means writing the store back, and whatever could not be understood would be
    // lost. So the change has to fail and the bytes below must be the same as before.
    EXPECT_FALSE(store.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue));
    EXPECT_EQ(fileBytes(), damaged);
}

// Each row breaks one rule of the format. In NotText the byte C3 promises a second byte that 28
// cannot be, and this is in the middle of the file; an unfinished sequence at the very end is
// tolerated, as a row of RewriteTest shows. DeletionLine is valid in an export file, but it is an
// instruction to remove a key and not stored content, so the store refuses it.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedStoreTest,
    ::testing::Values(
        DamagedCase{"OtherFormat", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n"},
        DamagedCase{"NotText", "Windows Registry Editor Version 5.00\r\n\xC3\x28\r\n"},
        DamagedCase{"UnknownRoot", "Windows Registry Editor Version 5.00\r\n[HKEY_NOWHERE\\X]\r\n"},
        DamagedCase{"ValueBeforeKey", "Windows Registry Editor Version 5.00\r\n\"a\"=\"b\"\r\n"},
        DamagedCase{"BadHex",
                    "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n"
                    "\"a\"=hex:zz\r\n"},
        DamagedCase{"UnclosedText", "Windows Registry Editor Version 5.00\r\n"
                                    "[HKEY_LOCAL_MACHINE\\Software]\r\n\"a\"=\"b\r\n"},
        DamagedCase{"DeletionLine", "Windows Registry Editor Version 5.00\r\n"
                                    "[-HKEY_LOCAL_MACHINE\\Software]\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RegistryFileTest, RepeatedKeysAndValuesMerge) {
    // The third section names the first key again in other case. Its "X" falls on the place of "x"
    // and replaces both data and spelling, "y" is left alone, and "w" is new and goes last. The
    // section for B in between must not leak into the result.
    writeFile("Windows Registry Editor Version 5.00\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\A]\r\n"
              "\"x\"=\"1\"\r\n"
              "\"y\"=\"1\"\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\B]\r\n"
              "\"z\"=\"1\"\r\n"
              "[hkey_local_machine\\SOFTWARE\\a]\r\n"
              "\"X\"=\"2\"\r\n"
              "\"w\"=\"3\"\r\n");
    RegistryFile store(path());
    const auto key = store.OpenKey(RegistryRoot::LocalMachine, "software\\a", RegistryAccess::Read);
    ASSERT_TRUE(key);
    std::vector<std::string> names;
    for (std::uint32_t index = 0; const auto entry = store.EnumValue(*key, index); ++index) {
        names.push_back(entry->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"X", "y", "w"}))
        << "a repeated value keeps its first place and takes its last spelling";
    EXPECT_EQ(store.QueryValue(*key, "x")->data, std::string("2") + '\0') << "the last one counts";
}

TEST_F(RegistryFileTest, EditsByOthersAreSeenByTheNextCall) {
    const QByteArray first = "Windows Registry Editor Version 5.00\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\A]\r\n"
                             "\"x\"=\"1\"\r\n";
    writeFile(first);
    RegistryFile store(path());
    // The handle is taken once and used again after the file has been rewritten, so it must stay
    // good across a change made by somebody else.
    const auto key = store.OpenKey(RegistryRoot::LocalMachine, "Software\\A", RegistryAccess::Read);
    ASSERT_TRUE(key);
    EXPECT_EQ(store.QueryValue(*key, "x")->data, std::string("1") + '\0');
    // Same size, written in place: only the bytes tell them apart.
    QByteArray second = first;
    second.replace("\"1\"", "\"2\"");
    writeFile(second);
    // A store that judged the file by its size, or by a timestamp too coarse for two quick writes,
    // could still answer "1" here.
    EXPECT_EQ(store.QueryValue(*key, "x")->data, std::string("2") + '\0');
}

// A store as its bytes: UTF-16LE with its byte-order mark, or UTF-8 as
// written; `tail` goes after the text as it stands.
QByteArray storeBytes(bool utf16, const char* text, const char* tail) {
    QByteArray bytes;
    if (utf16) {
        // The rows spell their text in UTF-8, so both encodings can be built from the same
        // literal.
        const QString decoded = QString::fromUtf8(text);
        // utf16() gives units in the byte order of the machine, so the result matches the FF FE
        // mark on a little-endian one. Each unit is two bytes, hence the doubled size.
        bytes = QByteArray("\xFF\xFE") +
                QByteArray(reinterpret_cast<const char*>(decoded.utf16()), decoded.size() * 2);
    } else {
        bytes = text;
    }
    // The tail is added as raw bytes in both encodings, since it is meant to be something that
    // does not decode.
    return bytes + tail;
}

// Says which store call a row makes; the two Set kinds share SetValue and differ in the type and
// in the closing NUL.
enum class ChangeKind { SetText, SetBinary, Delete, CreateKey };

// One change to one store: the content before, the call to make and the whole content expected
// after. Both contents are given as UTF-8 text without a mark, and storeBytes turns them into the
// file's encoding. The key is under HKEY_LOCAL_MACHINE, and a CreateKey row leaves the value name
// and data unused.
struct RewriteCase {
    const char* name;
    bool utf16;
    const char* before;
    ChangeKind kind;
    const char* key;
    const char* valueName;
    const char* data;
    const char* after;
    // Bytes after the text: an odd last byte of UTF-16, an unfinished
    // UTF-8 sequence.
    const char* tail = "";
};

void PrintTo(const RewriteCase& row, std::ostream* out) {
    *out << row.name;
}

class RewriteTest : public RegistryFileTest, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(RewriteTest, ChangesOnlyTheLinesItTouches) {
    const RewriteCase& row = GetParam();
    writeFile(storeBytes(row.utf16, row.before, row.tail));
    RegistryFile store(path());
    if (row.kind == ChangeKind::CreateKey) {
        // A new section goes after all the text but before the tail. It is set off by one blank
        // line: NewKeyGoesAtTheEnd already ends with one and gets no second, while
        // UnfinishedUtf8SequenceStaysLast has none and gets one added.
        EXPECT_TRUE(
            store.CreateKey(RegistryRoot::LocalMachine, row.key, RegistryAccess::CreateSubKey));
    } else {
        const auto key =
            store.OpenKey(RegistryRoot::LocalMachine, row.key, RegistryAccess::SetValue);
        ASSERT_TRUE(key);
        if (row.kind == ChangeKind::Delete) {
            // Deleting "Long" takes its continuation line along, but leaves the comment above it
            // and the blank line that closes the section.
            EXPECT_TRUE(store.DeleteValue(*key, row.valueName));
        } else if (row.kind == ChangeKind::SetBinary) {
            // The data becomes a std::string up to its first NUL, so a binary row cannot contain a
            // zero byte. The "\x01" here is a single byte, and it replaces both lines of the old
            // value with hex:01.
            EXPECT_TRUE(store.SetValue(*key, row.valueName, {RegistryType::Binary, row.data}));
        } else {
            // A value already there is rewritten where it first stands. In
            // LaterRepeatsOfAChangedValueGo, Name=x and a later name=z become a single name=y in
            // the first place, spelled as the last one was; the later line goes, or it would win
            // over the new data on the next read. A new value goes after the last line of the
            // key's values, ahead of the blank line.
            EXPECT_TRUE(store.SetValue(*key, row.valueName,
                                       {RegistryType::String, std::string(row.data) + '\0'}));
        }
    }
    const QByteArray bytes = fileBytes();
    // Compares every byte, so lines the change has no business with must come back exactly as they
    // were. The Surrogate line shows why they cannot just be decoded and written anew: its first
    // unit is D800, half of a pair, which has no valid UTF-8 form.
    EXPECT_EQ(bytes, storeBytes(row.utf16, row.after, row.tail))
        << "the file holds:\n"
        << (row.utf16 ? QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2))
                      : QString::fromUtf8(bytes))
               .toStdString();
    // A new object reads the result from the file, tail included, so the odd byte or unfinished
    // sequence must not make the store unreadable after a change either.
    EXPECT_TRUE(
        RegistryFile(path()).OpenKey(RegistryRoot::LocalMachine, row.key, RegistryAccess::Read))
        << "the file still reads";
}

// Comments, a hand-written hex text holding a lone surrogate, a long hex
// value over two lines, and (as tail) an odd last byte.
constexpr char kHandKept[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; kept by hand\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
    "\"Surrogate\"=hex(1):00,d8,41,00,00,00\r\n"
    "; between values\r\n"
    "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
    "  16,17\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
    "\"Name\"=\"x\"\r\n"
    "\r\n";

// Most rows share kHandKept and differ by a few lines, so a failure points at one rule.
// SameDataWritesNothing expects its own input back. In the row with a carriage return, a lone \r
// inside a key path is part of the name and does not end the line. The UTF-8 rows check that a
// store keeps its encoding and its own line ends: one with bare \n gets new lines with bare \n.
// UnfinishedLastLineIsEnded adds the missing line end first, or "B" would run on from "A" on the
// same line.
INSTANTIATE_TEST_SUITE_P(
    Changes, RewriteTest,
    ::testing::Values(
        RewriteCase{"NewValueFollowsTheKeysLastValue", true, kHandKept, ChangeKind::SetText, kKey,
                    "New", "v",
                    "Windows Registry Editor Version 5.00\r\n"
                    "\r\n"
                    "; kept by hand\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                    "\"Surrogate\"=hex(1):00,d8,41,00,00,00\r\n"
                    "; between values\r\n"
                    "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,"
                    "14,15,\\\r\n"
                    "  16,17\r\n"
                    "\"New\"=\"v\"\r\n"
                    "\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                    "\"Name\"=\"x\"\r\n"
                    "\r\n",
                    "\x7F"},
        RewriteCase{"ChangedValueKeepsItsPlaceAndSpelling", true, kHandKept, ChangeKind::SetText,
                    "Software\\Other", "NAME", "y",
                    "Windows Registry Editor Version 5.00\r\n"
                    "\r\n"
                    "; kept by hand\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                    "\"Surrogate\"=hex(1):00,d8,41,00,00,00\r\n"
                    "; between values\r\n"
                    "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,"
                    "14,15,\\\r\n"
                    "  16,17\r\n"
                    "\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                    "\"Name\"=\"y\"\r\n"
                    "\r\n",
                    "\x7F"},
        RewriteCase{"LongValueIsReplacedWithAllItsLines", true, kHandKept, ChangeKind::SetBinary,
                    kKey, "long", "\x01",
                    "Windows Registry Editor Version 5.00\r\n"
                    "\r\n"
                    "; kept by hand\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                    "\"Surrogate\"=hex(1):00,d8,41,00,00,00\r\n"
                    "; between values\r\n"
                    "\"Long\"=hex:01\r\n"
                    "\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                    "\"Name\"=\"x\"\r\n"
                    "\r\n",
                    "\x7F"},
        RewriteCase{"DeletedValueTakesOnlyItsLines", true, kHandKept, ChangeKind::Delete, kKey,
                    "Long", "",
                    "Windows Registry Editor Version 5.00\r\n"
                    "\r\n"
                    "; kept by hand\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                    "\"Surrogate\"=hex(1):00,d8,41,00,00,00\r\n"
                    "; between values\r\n"
                    "\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                    "\"Name\"=\"x\"\r\n"
                    "\r\n",
                    "\x7F"},
        RewriteCase{"NewKeyGoesAtTheEnd", true, kHandKept, ChangeKind::CreateKey, "Software\\New",
                    "", "",
                    "Windows Registry Editor Version 5.00\r\n"
                    "\r\n"
                    "; kept by hand\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                    "\"Surrogate\"=hex(1):00,d8,41,00,00,00\r\n"
                    "; between values\r\n"
                    "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,"
                    "14,15,\\\r\n"
                    "  16,17\r\n"
                    "\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                    "\"Name\"=\"x\"\r\n"
                    "\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\New]\r\n"
                    "\r\n",
                    "\x7F"},
        RewriteCase{"SameDataWritesNothing", true, kHandKept, ChangeKind::SetText,
                    "Software\\Other", "Name", "x", kHandKept, "\x7F"},
        RewriteCase{"LaterRepeatsOfAChangedValueGo", true,
                    "Windows Registry Editor Version 5.00\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                    "\"Name\"=\"x\"\r\n"
                    "\"Keep\"=\"k\"\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\OTHER]\r\n"
                    "\"name\"=\"z\"\r\n",
                    ChangeKind::SetText, "Software\\Other", "Name", "y",
                    "Windows Registry Editor Version 5.00\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                    "\"name\"=\"y\"\r\n"
                    "\"Keep\"=\"k\"\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\OTHER]\r\n"},
        RewriteCase{"KeyPathWithACarriageReturnTakesValues", false,
                    "Windows Registry Editor Version 5.00\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\A\rB]\r\n",
                    ChangeKind::SetText, "Software\\A\rB", "New", "v",
                    "Windows Registry Editor Version 5.00\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\A\rB]\r\n"
                    "\"New\"=\"v\"\r\n"},
        RewriteCase{"Utf8StoreKeepsItsEncodingAndLineEnds", false,
                    "Windows Registry Editor Version 5.00\n"
                    "; \xC3\xA4 by hand\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\n"
                    "\"Gr\xC3\xB6\xC3\x9F\x65\"=\"1\"\n"
                    "\n",
                    ChangeKind::SetText, kKey, "Neu", "\xC3\xBC",
                    "Windows Registry Editor Version 5.00\n"
                    "; \xC3\xA4 by hand\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\n"
                    "\"Gr\xC3\xB6\xC3\x9F\x65\"=\"1\"\n"
                    "\"Neu\"=\"\xC3\xBC\"\n"
                    "\n"},
        RewriteCase{"UnfinishedLastLineIsEnded", false,
                    "Windows Registry Editor Version 5.00\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                    "\"A\"=\"1\"",
                    ChangeKind::SetText, kKey, "B", "2",
                    "Windows Registry Editor Version 5.00\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                    "\"A\"=\"1\"\r\n"
                    "\"B\"=\"2\"\r\n"},
        RewriteCase{"UnfinishedUtf8SequenceStaysLast", false,
                    "Windows Registry Editor Version 5.00\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\n",
                    ChangeKind::CreateKey, "Software\\New", "", "",
                    "Windows Registry Editor Version 5.00\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\n"
                    "\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\New]\n"
                    "\n",
                    "\xE2\x82"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RegistryFileTest, LocationComesFromTheEnvironmentWhenSet) {
    qputenv("ZELMORA_REGISTRY", "/tmp/elsewhere.reg");
    EXPECT_EQ(RegistryFile::defaultLocation(), QStringLiteral("/tmp/elsewhere.reg"));
    // Clears the variable for the second half and for later tests in the same process. Without it
    // the path is built from a default folder that depends on the machine, so only its end is
    // compared.
    qunsetenv("ZELMORA_REGISTRY");
    EXPECT_TRUE(RegistryFile::defaultLocation().endsWith(QStringLiteral("/zelmora/registry.reg")));
}

struct ExpandCase {
    const char* name;
    const char* text;
    const char* expanded;
};

// Needs no fixture folder, since expanding a text reads the environment and not the store.
class ExpandTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandTest, ReferencesToSetVariablesAreReplaced) {
    qputenv("ZELMORA_EXPAND_A", "alpha");
    // The path leads nowhere on purpose: expansion has to work without a store file.
    RegistryFile store(QStringLiteral("/nonexistent/registry.reg"));
    // An EXPECT lets the test run on after a mismatch, so the variable is unset in either case.
    EXPECT_EQ(store.ExpandEnvironmentStrings(GetParam().text), GetParam().expanded);
    qunsetenv("ZELMORA_EXPAND_A");
}

// An unknown reference stays in the text with both its percent signs, and the closing one is used
// up. So in UnknownThenKnown the sign after NOT_SET does not open a second reference, and the rest
// has only a lone percent at its end. If that sign were used twice, the result would be
// %ZELMORA_NOT_SETalpha. Twice shows the opposite case, where two complete references touch and
// both are replaced.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpandTest,
    ::testing::Values(ExpandCase{"Plain", "C:\\Docs", "C:\\Docs"},
                      ExpandCase{"Known", "%ZELMORA_EXPAND_A%\\x", "alpha\\x"},
                      ExpandCase{"Twice", "%ZELMORA_EXPAND_A%%ZELMORA_EXPAND_A%", "alphaalpha"},
                      ExpandCase{"UnknownStays", "%ZELMORA_NOT_SET%\\x", "%ZELMORA_NOT_SET%\\x"},
                      ExpandCase{"UnknownThenKnown", "%ZELMORA_NOT_SET%ZELMORA_EXPAND_A%",
                                 "%ZELMORA_NOT_SET%ZELMORA_EXPAND_A%"},
                      ExpandCase{"LonePercent", "100% sure", "100% sure"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::help
