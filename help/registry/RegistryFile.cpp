/*
 * Serves the registry calls from an export file on disk, going back to the file on each call that
 * looks at keys or values. Handles stand for key paths in openKeys_, not for places in the file,
 * so they still fit after another process rewrites it. Reading calls take a snapshot through read
 * without a lock. Writing calls go through change, which takes the lock, reads again, lets a
 * callback work out the new bytes and passes them to the replacer.
 */
#include "help/registry/RegistryFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <utility>

namespace zelmora::help {

namespace {

std::optional<QString> fullKeyPath(std::uint32_t root, std::string_view path) {
    const char* rootName = RegistryDocument::rootName(root);
    if (!rootName) {
        return std::nullopt;
    }
    QString inner = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    while (inner.startsWith(u'\\')) {
        inner.remove(0, 1);
    }
    while (inner.endsWith(u'\\')) {
        inner.chop(1);
    }
    return inner.isEmpty() ? QString::fromLatin1(rootName)
                           : QString::fromLatin1(rootName) + u'\\' + inner;
}

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A change holds the lock for milliseconds. QLockFile's own waiting sleeps
// 100 ms and then twice as long each time, which lets a busy writer keep the
// lock while another one sleeps; looking again every few milliseconds keeps
// them close. A lock left by a process that died is taken over by QLockFile.
bool acquire(QLockFile& lock) {
    const QDeadlineTimer deadline(RegistryFile::kLockWaitMs);
    while (!lock.tryLock(0)) {
        // Waiting only helps while someone else holds the lock; any other error ends the loop at
        // once.
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(RegistryFile::kLockPollMs);
    }
    return true;
}

} // namespace

RegistryFile::RegistryFile(QString filePath)
    : RegistryFile(std::move(filePath), std::make_unique<FileReplacer>()) {}

RegistryFile::RegistryFile(QString filePath, std::unique_ptr<FileReplacer> replacer)
    : filePath_(std::move(filePath)), replacer_(std::move(replacer)) {}

QString RegistryFile::defaultLocation() {
    const QString fromEnvironment = qEnvironmentVariable("ZELMORA_REGISTRY");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelmora/registry.reg");
}

// Missing and Unreadable are kept apart for change: the first may start a new file, the second
// must not lead to a write over content that could not be read. The document is null unless the
// state is Loaded.
RegistryFile::Snapshot RegistryFile::read() {
    QFile file(filePath_);
    if (!file.exists()) {
        return {LoadState::Missing, nullptr};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {LoadState::Unreadable, nullptr};
    }
    const QByteArray bytes = file.readAll();
    // readAll hands back what it got even on failure, and a shortened file could still parse.
    if (file.error() != QFileDevice::NoError) {
        return {LoadState::Unreadable, nullptr};
    }
    // Listing a key's values takes one call per value; they all read the
    // same bytes, which are parsed once.
    if (!lastRead_ || lastRead_->bytes() != bytes) {
        auto parsed = RegistryDocument::parse(bytes);
        if (!parsed) {
            return {LoadState::Unreadable, nullptr};
        }
        // Shared and const, so a snapshot already handed out stays whole when a later read
        // replaces lastRead_.
        lastRead_ = std::make_shared<const RegistryDocument>(std::move(*parsed));
    }
    return {LoadState::Loaded, lastRead_};
}

bool RegistryFile::change(bool createWhenMissing, const Edit& edit) {
    // Checked before the folder is made, so that deleting from a store that does not exist leaves
    // no folder or lock file behind.
    if (!createWhenMissing && !QFileInfo::exists(filePath_)) {
        return false;
    }
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath())) {
        return false;
    }
    QLockFile lock(filePath_ + QStringLiteral(".lock"));
    if (!acquire(lock)) {
        return false;
    }
    // Read only once the lock is held: working from an earlier snapshot would undo what another
    // writer stored in between. The lock is let go when it leaves scope, after the replacement.
    const Snapshot now = read();
    if (now.state == LoadState::Unreadable ||
        (now.state == LoadState::Missing && !createWhenMissing)) {
        return false;
    }
    if (now.state == LoadState::Missing) {
        const auto bytes = edit(RegistryDocument::blank());
        return bytes && replacer_->replace(filePath_, *bytes);
    }
    const auto bytes = edit(*now.document);
    if (!bytes) {
        return false;
    }
    if (*bytes == now.document->bytes()) {
        return true;
    }
    return replacer_->replace(filePath_, *bytes);
}

// Opening a key twice gives two handles, each to be closed by itself.
std::optional<RegistryKey> RegistryFile::handleFor(const QString& keyPath) {
    const RegistryKey key = nextKey_++;
    openKeys_.emplace(key, keyPath);
    return key;
}

const QString* RegistryFile::openPath(RegistryKey key) const {
    const auto it = openKeys_.find(key);
    return it == openKeys_.end() ? nullptr : &it->second;
}

std::optional<RegistryKey> RegistryFile::OpenKey(std::uint32_t root, std::string_view path,
                                                 std::uint32_t /*access*/) {
    const auto keyPath = fullKeyPath(root, path);
    if (!keyPath) {
        return std::nullopt;
    }
    const Snapshot now = read();
    const QString* stored = now.document ? now.document->keyPath(*keyPath) : nullptr;
    if (!stored) {
        return std::nullopt;
    }
    return handleFor(*stored);
}

std::optional<RegistryKey> RegistryFile::CreateKey(std::uint32_t root, std::string_view path,
                                                   std::uint32_t /*access*/) {
    const auto keyPath = fullKeyPath(root, path);
    if (!keyPath) {
        return std::nullopt;
    }
    // Most calls find the key there and write nothing: no lock needed.
    const Snapshot now = read();
    if (now.state == LoadState::Unreadable) {
        return std::nullopt;
    }
    if (now.document) {
        if (const QString* stored = now.document->keyPath(*keyPath)) {
            return handleFor(*stored);
        }
    }
    // Another process may have added the key since the first look, perhaps in other letter case;
    // the handle then takes the spelling in the file, and withKey answers the bytes unchanged.
    QString opened = *keyPath;
    const bool created = change(true, [&](const RegistryDocument& document) {
        if (const QString* stored = document.keyPath(*keyPath)) {
            opened = *stored;
        }
        return document.withKey(*keyPath);
    });
    if (!created) {
        return std::nullopt;
    }
    return handleFor(opened);
}

// Each call reads the file afresh, so an index holds only for the values as they are then: once
// value 0 is deleted, the former value 1 answers to 0.
std::optional<RegistryValueName> RegistryFile::EnumValue(RegistryKey key, std::uint32_t index) {
    const QString* path = openPath(key);
    if (!path) {
        return std::nullopt;
    }
    const Snapshot now = read();
    const RegistryDocument::Value* value =
        now.document ? now.document->valueAt(*path, index) : nullptr;
    if (!value) {
        return std::nullopt;
    }
    return RegistryValueName{value->name.toStdString(), value->type};
}

std::optional<RegistryValue> RegistryFile::QueryValue(RegistryKey key, std::string_view name) {
    const QString* path = openPath(key);
    if (!path) {
        return std::nullopt;
    }
    const Snapshot now = read();
    const RegistryDocument::Value* value =
        now.document ? now.document->value(*path, toQString(name)) : nullptr;
    if (!value) {
        return std::nullopt;
    }
    return RegistryValue{value->type, value->data.toStdString()};
}

bool RegistryFile::SetValue(RegistryKey key, std::string_view name, const RegistryValue& value) {
    const QString* path = openPath(key);
    if (!path) {
        return false;
    }
    const RegistryDocument::Value stored{
        toQString(name), value.type,
        QByteArray(value.data.data(), static_cast<qsizetype>(value.data.size()))};
    // Should the file or the key's heading be gone by now, withValue writes the heading again
    // along with the value.
    return change(
        true, [&](const RegistryDocument& document) { return document.withValue(*path, stored); });
}

bool RegistryFile::DeleteValue(RegistryKey key, std::string_view name) {
    const QString* path = openPath(key);
    if (!path) {
        return false;
    }
    // Fails, without creating a file, when the store, the key or the value is not there.
    return change(false, [&](const RegistryDocument& document) {
        return document.withoutValue(*path, toQString(name));
    });
}

// Only forgets the path; no change waits for the close to be written. False for an unknown handle
// or a second close.
bool RegistryFile::CloseKey(RegistryKey key) {
    return openKeys_.erase(key) == 1;
}

std::string RegistryFile::ExpandEnvironmentStrings(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto open = text.find('%', pos);
        const auto close = open == text.npos ? text.npos : text.find('%', open + 1);
        // A percent sign without a partner ends the search, and the rest is copied as it is.
        if (close == text.npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        const std::string name(text.substr(open + 1, close - open - 1));
        if (!name.empty() && qEnvironmentVariableIsSet(name.c_str())) {
            out += qEnvironmentVariable(name.c_str()).toStdString();
            // Going on after the closing sign means inserted text is not expanded again: if A
            // holds %B%, then %A% gives %B%.
            pos = close + 1;
        } else {
            // An unknown reference stays as written, both percent signs included.
            out += '%' + name + '%';
            pos = close + 1;
        }
    }
    return out;
}

} // namespace zelmora::help
