// A registry kept in one text file in the registry export format
// ("Windows Registry Editor Version 5.00"), standing in for the system
// registry where there is none. Every call reads the file afresh, so other
// programs' edits are seen; the file is parsed again only when its bytes
// changed. Every change is one read-modify-write under a lock file beside
// the store ("<store>.lock"), so changes from several processes all land;
// it rewrites only the lines it changes, and replaces the file only once
// every byte of the new one is on the disk.
// A file that exists but cannot be read or understood is never written:
// lookups find nothing and changes fail, leaving the user's file as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>

#include "help/registry/FileReplacer.h"
#include "help/registry/Registry.h"
#include "help/registry/RegistryDocument.h"

namespace zelmora::help {

class RegistryFile : public Registry {
public:
    explicit RegistryFile(QString filePath);
    // Writes through `replacer`; tests pass one whose disk fills up.
    RegistryFile(QString filePath, std::unique_ptr<FileReplacer> replacer);

    // ZELMORA_REGISTRY when set, else "zelmora/registry.reg" in the user's
    // configuration folder.
    static QString defaultLocation();

    // How long a change waits while another one holds the lock, and how
    // often it looks again.
    static constexpr int kLockWaitMs = 10000;
    static constexpr int kLockPollMs = 5;

    const QString& filePath() const { return filePath_; }

    std::optional<RegistryKey> OpenKey(std::uint32_t root, std::string_view path,
                                       std::uint32_t access) override;
    std::optional<RegistryKey> CreateKey(std::uint32_t root, std::string_view path,
                                         std::uint32_t access) override;
    std::optional<RegistryValueName> EnumValue(RegistryKey key, std::uint32_t index) override;
    std::optional<RegistryValue> QueryValue(RegistryKey key, std::string_view name) override;
    bool SetValue(RegistryKey key, std::string_view name, const RegistryValue& value) override;
    bool DeleteValue(RegistryKey key, std::string_view name) override;
    bool CloseKey(RegistryKey key) override;
    std::string ExpandEnvironmentStrings(std::string_view text) override;

private:
    enum class LoadState { Missing, Loaded, Unreadable };
    struct Snapshot {
        LoadState state = LoadState::Missing;
        std::shared_ptr<const RegistryDocument> document;
    };
    // The new bytes of the file, or no value to refuse the change.
    using Edit = std::function<std::optional<QByteArray>(const RegistryDocument&)>;

    Snapshot read();
    // Applies `edit` to the file as it is under the lock and writes the
    // result when it differs. A missing file counts as one without keys
    // when `createWhenMissing`, else the change fails.
    bool change(bool createWhenMissing, const Edit& edit);
    std::optional<RegistryKey> handleFor(const QString& keyPath);
    const QString* openPath(RegistryKey key) const;

    QString filePath_;
    std::unique_ptr<FileReplacer> replacer_;
    std::shared_ptr<const RegistryDocument> lastRead_;
    std::map<RegistryKey, QString> openKeys_;
    RegistryKey nextKey_ = 1;
};

} // namespace zelmora::help
