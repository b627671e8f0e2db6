// The file-backed registry: its export text format, names ignoring case,
// typed values, and the rule that a file it cannot read is never written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/RegistryFile.h"

namespace zelmora::platform {
namespace {

constexpr char kKey[] = "Software\\Zelmora\\Test";

class RegistryFileTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("store/registry.reg")); }

    QByteArray fileBytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeFile(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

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
        RegistryFile store(path());
        const auto key =
            store.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue);
        ASSERT_TRUE(key);
        ASSERT_TRUE(store.SetValue(*key, "Folder",
                                   {RegistryType::String, std::string("C:\\Docs \"x\"\\") + '\0'}));
        ASSERT_TRUE(
            store.SetValue(*key, "", {RegistryType::String, std::string("default") + '\0'}));
        ASSERT_TRUE(store.SetValue(*key, "Expand",
                                   {RegistryType::ExpandString, std::string("%HOME%/ä") + '\0'}));
        ASSERT_TRUE(store.SetValue(*key, "Count",
                                   {RegistryType::Dword, std::string("\x2A\x00\x00\x01", 4)}));
        ASSERT_TRUE(store.SetValue(*key, "Blob", {RegistryType::Binary, std::string(40, '\x7F')}));
        EXPECT_TRUE(store.CloseKey(*key));
    }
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
        ASSERT_TRUE(store.SetValue(*key, "Folder", {RegistryType::String, twoLines}));
        // A name stands on its own line in the file: one with a break is refused.
        EXPECT_FALSE(store.SetValue(*key, "Two\nLines", {RegistryType::String, twoLines}));
        EXPECT_FALSE(store.CreateKey(RegistryRoot::LocalMachine, "Software\\Bad\nKey",
                                     RegistryAccess::SetValue));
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

    const QByteArray bytes = fileBytes();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE")) << "UTF-16LE with its byte-order mark";
    QStringDecoder decoder(QStringConverter::Utf16LE);
    const QString text = decoder.decode(bytes.mid(2));
    EXPECT_EQ(text, QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Zelmora\\Test]\r\n"
                                   "\"Manual.chm\"=\"C:\\\\Docs\\\\\"\r\n"
                                   "\"Count\"=dword:00000201\r\n\r\n"));
}

TEST_F(RegistryFileTest, HandWrittenExportIsRead) {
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
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_TRUE(store.OpenKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::Read));
    EXPECT_FALSE(store.OpenKey(0x12345678, kKey, RegistryAccess::Read)) << "unknown root";
}

struct DamagedCase {
    const char* name;
    const char* bytes;
};

class DamagedStoreTest : public RegistryFileTest,
                         public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsNeverOverwritten) {
    const QByteArray damaged(GetParam().bytes);
    writeFile(damaged);
    RegistryFile store(path());
    EXPECT_FALSE(store.OpenKey(RegistryRoot::LocalMachine, "Software", RegistryAccess::Read));
    EXPECT_FALSE(store.CreateKey(RegistryRoot::LocalMachine, kKey, RegistryAccess::SetValue));
    EXPECT_EQ(fileBytes(), damaged);
}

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

TEST_F(RegistryFileTest, LocationComesFromTheEnvironmentWhenSet) {
    qputenv("ZELMORA_REGISTRY", "/tmp/elsewhere.reg");
    EXPECT_EQ(RegistryFile::DefaultLocation(), QStringLiteral("/tmp/elsewhere.reg"));
    qunsetenv("ZELMORA_REGISTRY");
    EXPECT_TRUE(RegistryFile::DefaultLocation().endsWith(QStringLiteral("/zelmora/registry.reg")));
}

struct ExpandCase {
    const char* name;
    const char* text;
    const char* expanded;
};

class ExpandTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandTest, ReferencesToSetVariablesAreReplaced) {
    qputenv("ZELMORA_EXPAND_A", "alpha");
    RegistryFile store(QStringLiteral("/nonexistent/registry.reg"));
    EXPECT_EQ(store.ExpandEnvironmentStrings(GetParam().text), GetParam().expanded);
    qunsetenv("ZELMORA_EXPAND_A");
}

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
} // namespace zelmora::platform
