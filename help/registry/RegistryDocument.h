// One registry export file ("Windows Registry Editor Version 5.00") as read
// from the disk: its keys and typed values, and where each value's lines
// lie in the file's bytes. A change answers the whole file again with only
// the lines it touches rewritten; every other byte (comments, values spelled
// by hand or by another program, a stray byte at the end) stays as it was,
// in the file's own encoding (UTF-16LE or UTF-8) and line ends.
//
// Reading is linear in the file's size: keys and value names are found
// through ordered maps that compare ignoring case, as the registry does.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "help/registry/Registry.h"

namespace zelmora::help {

class RegistryDocument {
public:
    // One value; `data` as the 8-bit interface sees it (text types as UTF-8
    // with their terminating NUL).
    struct Value {
        QString name;
        std::uint32_t type = RegistryType::None;
        QByteArray data;
    };

    // No value when `bytes` are not an export file this class understands.
    static std::optional<RegistryDocument> parse(const QByteArray& bytes);
    // A file without keys, as a new store starts: the header in UTF-16LE
    // with its byte-order mark and CRLF line ends.
    static RegistryDocument blank();

    // The root's full name ("HKEY_LOCAL_MACHINE"); null for an unknown root.
    static const char* rootName(std::uint32_t root);

    const QByteArray& bytes() const { return bytes_; }

    // Key paths start with the root's full name ("HKEY_LOCAL_MACHINE\...").
    std::vector<QString> keyPaths() const;
    // The path as the file spells it; null when the key is not there.
    const QString* keyPath(const QString& path) const;
    // Values in the order they first appear; null past the last one.
    const Value* valueAt(const QString& path, std::size_t index) const;
    const Value* value(const QString& path, const QString& name) const;

    // The file's bytes after the change. Adding a key that is there, or
    // setting a value to what it holds, answers the bytes unchanged. A new
    // key path or value name with a line break has no value, as it could
    // not stand on its line of the file.
    std::optional<QByteArray> withKey(const QString& path) const;
    std::optional<QByteArray> withValue(const QString& path, const Value& value) const;
    // Drops every line of the value; no value when it is not there.
    std::optional<QByteArray> withoutValue(const QString& path, const QString& name) const;

private:
    // Orders names as the registry matches them: ignoring case.
    struct NameLess {
        bool operator()(const QString& left, const QString& right) const {
            return left.compare(right, Qt::CaseInsensitive) < 0;
        }
    };
    // Bytes [begin, end) of the file.
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    struct StoredValue {
        Value value;
        // Every line group that sets it; a later one overrides the data.
        std::vector<Span> spans;
    };
    struct StoredKey {
        QString path;
        std::vector<StoredValue> values;
        std::map<QString, std::size_t, NameLess> valueIndex;
        // Just after the key's last value (or its heading) in the file.
        qsizetype appendAt = 0;
    };
    struct Edit {
        Span replaced;
        QByteArray bytes;
    };
    enum class Encoding { Utf8, Utf16Le };

    RegistryDocument() = default;

    const StoredKey* findKey(const QString& path) const;
    QByteArray encoded(const QString& text) const;
    // Bytes to insert at `at` so that `lines` (each ending in a line break)
    // stand on lines of their own.
    QByteArray insertion(qsizetype at, const QString& lines) const;
    // A key's heading and `valueLines` (without their last break) at the end.
    QByteArray newSection(const QString& path, const QString& valueLines) const;
    QByteArray spliced(std::vector<Edit> edits) const;

    QByteArray bytes_;
    Encoding encoding_ = Encoding::Utf16Le;
    QString lineBreak_ = QStringLiteral("\r\n");
    // Where the text ends; an odd byte of a UTF-16 file or an unfinished
    // UTF-8 sequence after it is kept there, behind anything added.
    qsizetype textEnd_ = 0;
    bool endsWithLineBreak_ = false;
    bool endsWithBlankLine_ = false;
    std::vector<StoredKey> keys_;
    std::map<QString, std::size_t, NameLess> keyIndex_;
};

} // namespace zelmora::help
