#include "RegistryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <utility>

namespace zelmora::platform {

namespace {

constexpr char kHeader[] = "Windows Registry Editor Version 5.00";

// A value line whose data is a hex list, which may go on over several lines.
bool IsHexValueLine(const QString& line) {
    static const QRegularExpression hexData(
        QStringLiteral("^(@|\".*\")\\s*=\\s*hex(\\([0-9a-fA-F]+\\))?:"),
        QRegularExpression::CaseInsensitiveOption);
    return line.contains(hexData);
}

constexpr std::array<std::pair<std::uint32_t, const char*>, 6> kRootNames{{
    {RegistryRoot::ClassesRoot, "HKEY_CLASSES_ROOT"},
    {RegistryRoot::CurrentUser, "HKEY_CURRENT_USER"},
    {RegistryRoot::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {RegistryRoot::Users, "HKEY_USERS"},
    {RegistryRoot::CurrentConfig, "HKEY_CURRENT_CONFIG"},
    {RegistryRoot::DynData, "HKEY_DYN_DATA"},
}};

std::optional<QString> FullKeyPath(std::uint32_t root, std::string_view path) {
    for (const auto& [value, name] : kRootNames) {
        if (value == root) {
            QString inner = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
            while (inner.startsWith(u'\\')) {
                inner.remove(0, 1);
            }
            while (inner.endsWith(u'\\')) {
                inner.chop(1);
            }
            return inner.isEmpty() ? QString::fromLatin1(name)
                                   : QString::fromLatin1(name) + u'\\' + inner;
        }
    }
    return std::nullopt;
}

bool IsKnownRoot(const QString& keyPath) {
    const QString root = keyPath.section(u'\\', 0, 0);
    return std::any_of(kRootNames.begin(), kRootNames.end(), [&](const auto& entry) {
        return root.compare(QLatin1String(entry.second), Qt::CaseInsensitive) == 0;
    });
}

RegistryFile::Key* FindKey(RegistryFile::Store& store, const QString& path) {
    const auto it = std::find_if(store.begin(), store.end(), [&](const RegistryFile::Key& key) {
        return key.path.compare(path, Qt::CaseInsensitive) == 0;
    });
    return it == store.end() ? nullptr : &*it;
}

RegistryFile::Value* FindValue(RegistryFile::Key& key, const QString& name) {
    const auto it =
        std::find_if(key.values.begin(), key.values.end(), [&](const RegistryFile::Value& value) {
            return value.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    return it == key.values.end() ? nullptr : &*it;
}

bool IsTextType(std::uint32_t type) {
    return type == RegistryType::String || type == RegistryType::ExpandString ||
           type == RegistryType::MultiString;
}

// Text types are stored in the file as UTF-16LE, the interface sees UTF-8.
QByteArray Utf16FromUtf8(const QByteArray& data) {
    const QString text = QString::fromUtf8(data);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

std::optional<QByteArray> Utf8FromUtf16(const QByteArray& data) {
    if (data.size() % 2 != 0) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringConverter::Utf16LE);
    const QString text = decoder.decode(data);
    return text.toUtf8();
}

QString Quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QLatin1String("\\\\"));
    escaped.replace(u'"', QLatin1String("\\\""));
    return u'"' + escaped + u'"';
}

// Reads a quoted text starting at `pos` (on the opening quote); leaves `pos`
// after the closing quote.
std::optional<QString> ReadQuoted(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"') {
        return std::nullopt;
    }
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'\\') {
            if (++pos >= line.size()) {
                return std::nullopt;
            }
            text += line[pos];
        } else if (c == u'"') {
            ++pos;
            return text;
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> ReadHexBytes(QString list) {
    list.remove(u' ');
    QByteArray bytes;
    if (list.isEmpty()) {
        return bytes;
    }
    for (const QString& part : list.split(u',')) {
        bool ok = false;
        const uint byte = part.toUInt(&ok, 16);
        if (!ok || part.size() != 2) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(byte));
    }
    return bytes;
}

std::optional<RegistryFile::Value> ParseValueLine(const QString& line) {
    RegistryFile::Value value;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        auto name = ReadQuoted(line, pos);
        if (!name) {
            return std::nullopt;
        }
        value.name = *name;
    }
    if (pos >= line.size() || line[pos] != u'=') {
        return std::nullopt;
    }
    const QString data = line.mid(pos + 1).trimmed();
    if (data.startsWith(u'"')) {
        qsizetype textPos = 0;
        auto text = ReadQuoted(data, textPos);
        if (!text || textPos != data.size()) {
            return std::nullopt;
        }
        value.type = RegistryType::String;
        value.data = text->toUtf8() + '\0';
        return value;
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6);
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        if (!ok || digits.size() != 8) {
            return std::nullopt;
        }
        value.type = RegistryType::Dword;
        for (int shift = 0; shift < 32; shift += 8) {
            value.data.append(static_cast<char>((number >> shift) & 0xFF));
        }
        return value;
    }
    qsizetype colon = data.indexOf(u':');
    if (colon < 0) {
        return std::nullopt;
    }
    const QString kind = data.left(colon).toLower();
    if (kind == QLatin1String("hex")) {
        value.type = RegistryType::Binary;
    } else if (kind.startsWith(QLatin1String("hex(")) && kind.endsWith(u')')) {
        bool ok = false;
        value.type = kind.mid(4, kind.size() - 5).toUInt(&ok, 16);
        if (!ok) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    auto bytes = ReadHexBytes(data.mid(colon + 1));
    if (!bytes) {
        return std::nullopt;
    }
    if (IsTextType(value.type)) {
        bytes = Utf8FromUtf16(*bytes);
        if (!bytes) {
            return std::nullopt;
        }
    }
    value.data = *bytes;
    return value;
}

std::optional<RegistryFile::Store> ParseStore(const QByteArray& bytes) {
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        text = decoder.decode(bytes.mid(2));
        if (decoder.hasError()) {
            return std::nullopt;
        }
    } else {
        QStringDecoder decoder(QStringConverter::Utf8);
        text = decoder.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        if (decoder.hasError()) {
            return std::nullopt;
        }
    }
    QStringList lines = text.split(u'\n');
    RegistryFile::Store store;
    bool headerSeen = false;
    RegistryFile::Key* current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        // Long hex data continues on the next line after a backslash.
        while (line.endsWith(u'\\') && i + 1 < lines.size() && IsHexValueLine(line)) {
            line.chop(1);
            line += lines[++i].trimmed();
        }
        if (line.isEmpty() || line.startsWith(u';')) {
            continue;
        }
        if (!headerSeen) {
            if (line != QLatin1String(kHeader)) {
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.startsWith(QLatin1String("[-"))) {
                return std::nullopt;
            }
            const QString path = line.mid(1, line.size() - 2);
            if (!IsKnownRoot(path)) {
                return std::nullopt;
            }
            current = FindKey(store, path);
            if (!current) {
                store.push_back({path, {}});
                current = &store.back();
            }
            continue;
        }
        if (!current) {
            return std::nullopt;
        }
        auto value = ParseValueLine(line);
        if (!value) {
            return std::nullopt;
        }
        if (auto* existing = FindValue(*current, value->name)) {
            *existing = std::move(*value);
        } else {
            current->values.push_back(std::move(*value));
        }
    }
    if (!headerSeen) {
        return std::nullopt;
    }
    return store;
}

QString HexList(const QByteArray& bytes, qsizetype firstLineUsed) {
    QString out;
    qsizetype lineLength = firstLineUsed;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QString byte =
            QString::number(static_cast<unsigned char>(bytes[i]), 16).rightJustified(2, u'0');
        out += byte;
        lineLength += 2;
        if (i + 1 < bytes.size()) {
            out += u',';
            ++lineLength;
            if (lineLength > 76) {
                out += QLatin1String("\\\r\n  ");
                lineLength = 2;
            }
        }
    }
    return out;
}

bool HasLineBreak(QByteArrayView text) {
    return text.contains('\r') || text.contains('\n');
}

QString FormatValue(const RegistryFile::Value& value) {
    const QString name = value.name.isEmpty() ? QStringLiteral("@") : Quoted(value.name);
    const QByteArray& data = value.data;
    // A text with a line break cannot stand on one quoted line; it goes
    // out in the hex form, which reads back the same.
    if (value.type == RegistryType::String && data.endsWith('\0') &&
        data.indexOf('\0') == data.size() - 1 && !HasLineBreak(data)) {
        return name + u'=' + Quoted(QString::fromUtf8(data.left(data.size() - 1)));
    }
    if (value.type == RegistryType::Dword && data.size() == 4) {
        quint32 number = 0;
        for (int i = 3; i >= 0; --i) {
            number = (number << 8) | static_cast<unsigned char>(data[i]);
        }
        return name + QStringLiteral("=dword:") +
               QString::number(number, 16).rightJustified(8, u'0');
    }
    const QString kind = value.type == RegistryType::Binary
                             ? QStringLiteral("hex:")
                             : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
    const QByteArray bytes = IsTextType(value.type) ? Utf16FromUtf8(data) : data;
    const QString head = name + u'=' + kind;
    return head + HexList(bytes, head.size());
}

} // namespace

RegistryFile::RegistryFile(QString filePath) : m_filePath(std::move(filePath)) {}

QString RegistryFile::DefaultLocation() {
    const QString fromEnvironment = qEnvironmentVariable("ZELMORA_REGISTRY");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelmora/registry.reg");
}

RegistryFile::LoadState RegistryFile::load(Store& store) const {
    store.clear();
    QFile file(m_filePath);
    if (!file.exists()) {
        return LoadState::Missing;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return LoadState::Unreadable;
    }
    auto parsed = ParseStore(file.readAll());
    if (!parsed) {
        return LoadState::Unreadable;
    }
    store = std::move(*parsed);
    return LoadState::Loaded;
}

bool RegistryFile::save(const Store& store) const {
    QString text = QLatin1String(kHeader) + QLatin1String("\r\n\r\n");
    for (const Key& key : store) {
        text += u'[' + key.path + QLatin1String("]\r\n");
        for (const Value& value : key.values) {
            text += FormatValue(value) + QLatin1String("\r\n");
        }
        text += QLatin1String("\r\n");
    }
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<RegistryKey> RegistryFile::handleFor(const QString& keyPath) {
    const RegistryKey key = m_nextKey++;
    m_openKeys.emplace(key, keyPath);
    return key;
}

const QString* RegistryFile::openPath(RegistryKey key) const {
    const auto it = m_openKeys.find(key);
    return it == m_openKeys.end() ? nullptr : &it->second;
}

std::optional<RegistryKey> RegistryFile::OpenKey(std::uint32_t root, std::string_view path,
                                                 std::uint32_t /*access*/) {
    const auto keyPath = FullKeyPath(root, path);
    Store store;
    if (!keyPath || load(store) != LoadState::Loaded) {
        return std::nullopt;
    }
    const Key* key = FindKey(store, *keyPath);
    if (!key) {
        return std::nullopt;
    }
    return handleFor(key->path);
}

std::optional<RegistryKey> RegistryFile::CreateKey(std::uint32_t root, std::string_view path,
                                                   std::uint32_t /*access*/) {
    const auto keyPath = FullKeyPath(root, path);
    // Key paths and value names stand on lines of their own in the file.
    if (!keyPath || HasLineBreak(keyPath->toUtf8())) {
        return std::nullopt;
    }
    Store store;
    if (load(store) == LoadState::Unreadable) {
        return std::nullopt;
    }
    if (const Key* key = FindKey(store, *keyPath)) {
        return handleFor(key->path);
    }
    store.push_back({*keyPath, {}});
    if (!save(store)) {
        return std::nullopt;
    }
    return handleFor(*keyPath);
}

std::optional<RegistryValueName> RegistryFile::EnumValue(RegistryKey key, std::uint32_t index) {
    const QString* path = openPath(key);
    Store store;
    if (!path || load(store) != LoadState::Loaded) {
        return std::nullopt;
    }
    const Key* found = FindKey(store, *path);
    if (!found || index >= found->values.size()) {
        return std::nullopt;
    }
    const Value& value = found->values[index];
    return RegistryValueName{value.name.toStdString(), value.type};
}

std::optional<RegistryValue> RegistryFile::QueryValue(RegistryKey key, std::string_view name) {
    const QString* path = openPath(key);
    Store store;
    if (!path || load(store) != LoadState::Loaded) {
        return std::nullopt;
    }
    Key* found = FindKey(store, *path);
    const Value* value =
        found
            ? FindValue(*found, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
            : nullptr;
    if (!value) {
        return std::nullopt;
    }
    return RegistryValue{value->type, value->data.toStdString()};
}

bool RegistryFile::SetValue(RegistryKey key, std::string_view name, const RegistryValue& value) {
    const QString* path = openPath(key);
    Store store;
    if (!path || HasLineBreak(name) || load(store) == LoadState::Unreadable) {
        return false;
    }
    Key* found = FindKey(store, *path);
    if (!found) {
        store.push_back({*path, {}});
        found = &store.back();
    }
    Value stored{QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), value.type,
                 QByteArray(value.data.data(), static_cast<qsizetype>(value.data.size()))};
    if (Value* existing = FindValue(*found, stored.name)) {
        existing->type = stored.type;
        existing->data = stored.data;
    } else {
        found->values.push_back(std::move(stored));
    }
    return save(store);
}

bool RegistryFile::DeleteValue(RegistryKey key, std::string_view name) {
    const QString* path = openPath(key);
    Store store;
    if (!path || load(store) != LoadState::Loaded) {
        return false;
    }
    Key* found = FindKey(store, *path);
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (!found || !FindValue(*found, wanted)) {
        return false;
    }
    std::erase_if(found->values, [&](const Value& value) {
        return value.name.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    return save(store);
}

bool RegistryFile::CloseKey(RegistryKey key) {
    return m_openKeys.erase(key) == 1;
}

std::string RegistryFile::ExpandEnvironmentStrings(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto open = text.find('%', pos);
        const auto close = open == text.npos ? text.npos : text.find('%', open + 1);
        if (close == text.npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        const std::string name(text.substr(open + 1, close - open - 1));
        if (!name.empty() && qEnvironmentVariableIsSet(name.c_str())) {
            out += qEnvironmentVariable(name.c_str()).toStdString();
            pos = close + 1;
        } else {
            // An unknown reference stays as written, both percent signs included.
            out += '%' + name + '%';
            pos = close + 1;
        }
    }
    return out;
}

} // namespace zelmora::platform
