// A registry kept in one text file in the registry export format
// ("Windows Registry Editor Version 5.00"), standing in for the system
// registry where there is none. Every call reads the file afresh, so other
// programs' edits are seen; every change writes the whole file atomically.
// A file that exists but cannot be read or understood is never written:
// lookups find nothing and changes fail, leaving the user's file as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

#include "Registry.h"

namespace zelmora::platform {

class RegistryFile : public Registry {
public:
    explicit RegistryFile(QString filePath);

    // ZELMORA_REGISTRY when set, else "zelmora/registry.reg" in the user's
    // configuration folder.
    static QString DefaultLocation();

    const QString& filePath() const { return m_filePath; }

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

    // One stored value; `data` as the 8-bit interface sees it.
    struct Value {
        QString name;
        std::uint32_t type = RegistryType::None;
        QByteArray data;
    };
    // `path` starts with the root's full name ("HKEY_LOCAL_MACHINE\...").
    struct Key {
        QString path;
        std::vector<Value> values;
    };
    using Store = std::vector<Key>;

    enum class LoadState { Missing, Loaded, Unreadable };

    // Reads the file into `store`.
    LoadState load(Store& store) const;

private:
    bool save(const Store& store) const;
    std::optional<RegistryKey> handleFor(const QString& keyPath);
    const QString* openPath(RegistryKey key) const;

    QString m_filePath;
    std::map<RegistryKey, QString> m_openKeys;
    RegistryKey m_nextKey = 1;
};

} // namespace zelmora::platform
