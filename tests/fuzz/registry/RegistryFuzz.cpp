// Any bytes as a registry store file: read every value of every key, set
// one value, and read the store again. A store that reads must take the
// change and read it back, keep every other value as it was, and, when the
// value is new, keep every byte it had: the change only inserts. A store
// that does not read must refuse the change and stay as it was. The length
// of the input picks the type of the value set.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "help/registry/FileReplacer.h"
#include "help/registry/RegistryDocument.h"
#include "help/registry/RegistryFile.h"

namespace {

using namespace zelmora::help;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "registry fuzz: %s\n", what);
        std::abort();
    }
}

// Whether the disk keeps the bytes is not the format's concern; not syncing
// keeps the fuzzer fast.
class UnsyncedReplacer : public FileReplacer {
protected:
    bool sync(int) override { return true; }
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr std::array<std::uint32_t, 6> kRoots{
    RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser,   RegistryRoot::LocalMachine,
    RegistryRoot::Users,       RegistryRoot::CurrentConfig, RegistryRoot::DynData};

// The root and the path below it of a key path from the file.
std::optional<std::pair<std::uint32_t, std::string>> splitKeyPath(const QString& path) {
    const QString rootName = path.section(u'\\', 0, 0);
    for (const std::uint32_t root : kRoots) {
        if (rootName.compare(QLatin1String(RegistryDocument::rootName(root)),
                             Qt::CaseInsensitive) == 0) {
            return std::pair{root, path.section(u'\\', 1).toStdString()};
        }
    }
    return std::nullopt;
}

// A path below a root as the interface matches it: without backslashes at
// either end.
QString trimmedKeyPath(const std::string& path) {
    QString trimmed = QString::fromStdString(path);
    while (trimmed.startsWith(u'\\')) {
        trimmed.remove(0, 1);
    }
    while (trimmed.endsWith(u'\\')) {
        trimmed.chop(1);
    }
    return trimmed;
}

struct SeenValue {
    std::uint32_t root;
    std::string key;
    std::string name;
    RegistryValue value;
};

// Every value the interface lists and reads, key by key.
std::vector<SeenValue> readAll(RegistryFile& store, const std::vector<QString>& keyPaths) {
    std::vector<SeenValue> seen;
    for (const QString& keyPath : keyPaths) {
        const auto split = splitKeyPath(keyPath);
        check(split.has_value(), "a key of the file has an unknown root");
        const auto key = store.OpenKey(split->first, split->second, RegistryAccess::Read);
        if (!key) {
            continue; // a path the 8-bit interface cannot spell
        }
        for (std::uint32_t index = 0; const auto entry = store.EnumValue(*key, index); ++index) {
            check(index < 100000, "listing does not end");
            if (const auto value = store.QueryValue(*key, entry->name)) {
                check(value->type == entry->type, "listing and reading disagree on the type");
                seen.push_back({split->first, split->second, entry->name, *value});
            }
        }
        store.CloseKey(*key);
    }
    return seen;
}

RegistryValue valueToSet(std::size_t size) {
    switch (size % 6) {
    case 0:
        return {RegistryType::String, std::string("set by the fuzzer") + '\0'};
    case 1:
        return {RegistryType::String, std::string("two\r\nlines \"quoted\" \\") + '\0'};
    case 2:
        return {RegistryType::Dword, std::string("\x78\x56\x34\x12", 4)};
    case 3: {
        std::string bytes(100, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(i * 37);
        }
        return {RegistryType::Binary, bytes};
    }
    case 4:
        return {RegistryType::ExpandString, std::string("%HOME%/\xC3\xA4") + '\0'};
    default:
        return {RegistryType::MultiString, std::string("a\0b\0\0", 5)};
    }
}

constexpr char kValueName[] = "Fuzz Value";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A folder of its own for every input, in memory where there is some (the
    // lock file is synced to the disk), so nothing is left from one to the next.
    const QString memory = QStringLiteral("/dev/shm");
    const QTemporaryDir folder((QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) +
                               QStringLiteral("/zelmora-registry-fuzz-XXXXXX"));
    check(folder.isValid(), "cannot make a folder");
    const QString storePath = folder.filePath(QStringLiteral("registry.reg"));

    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(storePath);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        check(file.write(original) == original.size(), "cannot write the input");
    }
    const auto document = RegistryDocument::parse(original);
    RegistryFile store(storePath, std::make_unique<UnsyncedReplacer>());

    // Where the value goes: the first key the interface opens, else a new one.
    std::uint32_t root = RegistryRoot::LocalMachine;
    std::string keyPath = "Software\\Zelmora\\Fuzz";
    std::vector<SeenValue> before;
    if (document) {
        before = readAll(store, document->keyPaths());
        for (const QString& path : document->keyPaths()) {
            const auto split = splitKeyPath(path);
            if (const auto key = store.OpenKey(split->first, split->second, RegistryAccess::Read)) {
                store.CloseKey(*key);
                root = split->first;
                keyPath = split->second;
                break;
            }
        }
    }
    const auto key = store.CreateKey(root, keyPath, RegistryAccess::SetValue);
    const RegistryValue value = valueToSet(size);
    if (!document) {
        check(!key || !store.SetValue(*key, kValueName, value),
              "an unreadable store took a change");
        check(fileBytes(storePath) == original, "an unreadable store was written");
        return 0;
    }
    check(key.has_value(), "a readable store refused a key");
    const auto opened = store.OpenKey(root, keyPath, RegistryAccess::Read);
    check(opened.has_value(), "a created key does not open");
    const bool valueWasThere = store.QueryValue(*opened, kValueName).has_value();
    const QByteArray withKey = fileBytes(storePath);
    check(store.SetValue(*key, kValueName, value), "a readable store refused a value");

    const QByteArray after = fileBytes(storePath);
    if (!valueWasThere) {
        // Only an insertion: the old bytes are a prefix and a suffix of the new.
        check(after.size() > withKey.size(), "a new value added no bytes");
        qsizetype common = 0;
        while (common < withKey.size() && withKey[common] == after[common]) {
            ++common;
        }
        check(after.endsWith(QByteArrayView(withKey).sliced(common)),
              "setting a new value changed bytes it did not add");
    }

    RegistryFile reader(storePath);
    const auto readerKey = reader.OpenKey(root, keyPath, RegistryAccess::Read);
    check(readerKey.has_value(), "the key is gone after setting a value");
    const auto readBack = reader.QueryValue(*readerKey, kValueName);
    check(readBack && readBack->type == value.type && readBack->data == value.data,
          "the value set does not read back");
    const auto cached = store.QueryValue(*opened, kValueName);
    check(cached && cached->data == value.data, "the writer does not see its own value");

    const auto reparsed = RegistryDocument::parse(after);
    check(reparsed.has_value(), "the written store does not parse");
    for (const SeenValue& old : before) {
        const bool isTheSetValue =
            old.root == root &&
            trimmedKeyPath(old.key).compare(trimmedKeyPath(keyPath), Qt::CaseInsensitive) == 0 &&
            QString::fromStdString(old.name).compare(QLatin1String(kValueName),
                                                     Qt::CaseInsensitive) == 0;
        if (isTheSetValue) {
            continue;
        }
        const auto oldKey = reader.OpenKey(old.root, old.key, RegistryAccess::Read);
        check(oldKey.has_value(), "another key is gone");
        const auto now = reader.QueryValue(*oldKey, old.name);
        check(now && now->type == old.value.type && now->data == old.value.data,
              "another value changed");
    }

    check(store.DeleteValue(*key, kValueName), "the value set cannot be deleted");
    check(!reader.QueryValue(*readerKey, kValueName), "a deleted value stays");
    return 0;
}
