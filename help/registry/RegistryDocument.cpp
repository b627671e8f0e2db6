/*
 * Reads a registry export file into keys and values, remembering which bytes each value came from,
 * and answers changed copies of those bytes. parse decodes the text, cuts it into lines with byte
 * ranges, then reads header, headings and values in file order. The functions that make a change
 * find the key through findKey, build new text with formatValue or newSection, and let spliced
 * swap byte ranges. They leave the document itself as it was, so a change shows up only once the
 * answered bytes are parsed again.
 */
#include "help/registry/RegistryDocument.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <utility>

namespace zelmora::help {

namespace {

constexpr char kHeader[] = "Windows Registry Editor Version 5.00";

// Used both ways: rootName goes from number to name, isKnownRoot checks names read from a file. A
// heading under a root not listed here makes parse refuse the file.
constexpr std::array<std::pair<std::uint32_t, const char*>, 6> kRootNames{{
    {RegistryRoot::ClassesRoot, "HKEY_CLASSES_ROOT"},
    {RegistryRoot::CurrentUser, "HKEY_CURRENT_USER"},
    {RegistryRoot::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {RegistryRoot::Users, "HKEY_USERS"},
    {RegistryRoot::CurrentConfig, "HKEY_CURRENT_CONFIG"},
    {RegistryRoot::DynData, "HKEY_DYN_DATA"},
}};

bool isKnownRoot(const QString& keyPath) {
    const QString root = keyPath.section(u'\\', 0, 0);
    return std::any_of(kRootNames.begin(), kRootNames.end(), [&](const auto& entry) {
        return root.compare(QLatin1String(entry.second), Qt::CaseInsensitive) == 0;
    });
}

// A value line whose data is a hex list, which may go on over several lines.
bool isHexValueLine(const QString& line) {
    static const QRegularExpression hexData(
        QStringLiteral("^(@|\".*\")\\s*=\\s*hex(\\([0-9a-fA-F]+\\))?:"),
        QRegularExpression::CaseInsensitiveOption);
    return line.contains(hexData);
}

bool isTextType(std::uint32_t type) {
    return type == RegistryType::String || type == RegistryType::ExpandString ||
           type == RegistryType::MultiString;
}

bool hasLineBreak(QStringView text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// Text types are stored in the file as UTF-16LE, the interface sees UTF-8.
QByteArray utf16FromUtf8(const QByteArray& data) {
    const QString text = QString::fromUtf8(data);
    // Terminating NULs are converted like any other character: the two bytes 41 00 become 41 00 00
    // 00.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

// An odd count would leave half a UTF-16 unit, so it is refused. The bytes 41 00 00 00 give A and
// a NUL, two bytes of UTF-8.
std::optional<QByteArray> utf8FromUtf16(const QByteArray& data) {
    if (data.size() % 2 != 0) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringConverter::Utf16LE);
    const QString text = decoder.decode(data);
    return text.toUtf8();
}

QString quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QLatin1String("\\\\"));
    escaped.replace(u'"', QLatin1String("\\\""));
    return u'"' + escaped + u'"';
}

// Reads a quoted text starting at `pos` (on the opening quote); leaves `pos`
// after the closing quote.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"') {
        return std::nullopt;
    }
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        // A backslash stands for whatever character follows it, which undoes quoted; one at the
        // end of the line has nothing after it and fails.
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

std::optional<QByteArray> readHexBytes(QString list) {
    list.remove(u' ');
    QByteArray bytes;
    // Splitting an empty text gives one empty part, which the loop would refuse, so an empty list
    // is settled here as zero bytes.
    if (list.isEmpty()) {
        return bytes;
    }
    for (const QString& part : list.split(u',')) {
        bool ok = false;
        const uint byte = part.toUInt(&ok, 16);
        // Each part needs exactly two characters: 41,00 passes, while 4,00 or a trailing comma
        // fails the whole list.
        if (!ok || part.size() != 2) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(byte));
    }
    return bytes;
}

// Expects a trimmed line with its hex continuations already joined by parse. An empty name stands
// for the default value, written @ in the file.
std::optional<RegistryDocument::Value> parseValueLine(const QString& line) {
    RegistryDocument::Value value;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        auto name = readQuoted(line, pos);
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
        auto text = readQuoted(data, textPos);
        if (!text || textPos != data.size()) {
            return std::nullopt;
        }
        value.type = RegistryType::String;
        // The quoted form shows no NUL in the file, but text types carry one in Value, so it is
        // added here.
        value.data = text->toUtf8() + '\0';
        return value;
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6);
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        // Nothing shorter than eight digits is taken: dword:1 is refused. The loop below stores
        // the low byte first, so dword:00000102 becomes 02 01 00 00.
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
        // Four characters before the number and one after it are cut off, so hex(7) leaves 7. The
        // number is hexadecimal: hex(10) means type 16, and hex() fails.
        value.type = kind.mid(4, kind.size() - 5).toUInt(&ok, 16);
        if (!ok) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    auto bytes = readHexBytes(data.mid(colon + 1));
    if (!bytes) {
        return std::nullopt;
    }
    // hex(1), hex(2) and hex(7) hold UTF-16LE even when the file itself is UTF-8. Any other
    // number, known or not, keeps its bytes as they are.
    if (isTextType(value.type)) {
        bytes = utf8FromUtf16(*bytes);
        if (!bytes) {
            return std::nullopt;
        }
    }
    value.data = *bytes;
    return value;
}

// firstLineUsed is the width already taken by the name and kind. A byte and its comma take three
// columns, so a continuation line, starting at 2 after its indent, holds 25 bytes (2 + 75 = 77,
// over 76) before it breaks.
QString hexList(const QByteArray& bytes, qsizetype firstLineUsed, const QString& lineBreak) {
    QString out;
    qsizetype lineLength = firstLineUsed;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QString byte =
            QString::number(static_cast<unsigned char>(bytes[i]), 16).rightJustified(2, u'0');
        out += byte;
        lineLength += 2;
        // The last byte gets neither comma nor break: readHexBytes would refuse a trailing comma,
        // and a trailing backslash would pull the next line into the list.
        if (i + 1 < bytes.size()) {
            out += u',';
            ++lineLength;
            if (lineLength > 76) {
                out += u'\\' + lineBreak + QLatin1String("  ");
                lineLength = 2;
            }
        }
    }
    return out;
}

// The value's line (or lines, for a long hex list), without the final break.
QString formatValue(const RegistryDocument::Value& value, const QString& lineBreak) {
    const QString name = value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
    const QByteArray& data = value.data;
    // A text with a line break cannot stand on one quoted line; it goes
    // out in the hex form, which reads back the same.
    if (value.type == RegistryType::String && data.endsWith('\0') &&
        data.indexOf('\0') == data.size() - 1 && !data.contains('\r') && !data.contains('\n')) {
        // The one NUL dropped here is the one parseValueLine adds back. Text without a NUL at its
        // end, or with another inside, would not survive that and goes out as hex(1).
        return name + u'=' + quoted(QString::fromUtf8(data.left(data.size() - 1)));
    }
    // Only four bytes fit this form; a Dword of another length goes out as hex(4) with its bytes
    // intact. The loop runs from the high byte down, so 02 01 00 00 gives 00000102.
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
    const QByteArray bytes = isTextType(value.type) ? utf16FromUtf8(data) : data;
    const QString head = name + u'=' + kind;
    return head + hexList(bytes, head.size(), lineBreak);
}

// A line of the file: its text without the break, and its bytes with it.
struct Line {
    // Points into the text decoded by parse, so it must not outlive that string.
    QStringView text;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Decodes the text between the byte-order mark and `textEnd`, which the
// caller gets back: the decoder holds back an odd last byte of UTF-16 or an
// unfinished UTF-8 sequence rather than refusing them, so the text may end
// before the bytes do. No value for bytes that are not UTF-8 text.
std::optional<QString> decodedText(const QByteArray& bytes, bool utf16, qsizetype textBegin,
                                   qsizetype& textEnd) {
    const QByteArrayView body = QByteArrayView(bytes).sliced(textBegin);
    if (utf16) {
        // Copied unit by unit, so every character stands for exactly two
        // bytes; lone surrogates are kept as they are.
        const qsizetype units = body.size() / 2;
        QString text(units, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(body.data(), units, text.data());
        // Half a unit is left outside: 7 bytes in the file are a 2-byte mark, 2 units and 1 spare
        // byte, and textEnd is 6.
        textEnd = textBegin + units * 2;
        return text;
    }
    // The flag keeps a leading byte-order mark in the text; if dropped, it would be missing from
    // the re-encoded bytes compared below.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(body);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    // Valid UTF-8 encodes back to the same bytes; that is what lets every
    // line's bytes be found from its text.
    const QByteArray again = text.toUtf8();
    if (!body.startsWith(again)) {
        return std::nullopt;
    }
    textEnd = textBegin + again.size();
    return text;
}

} // namespace

const char* RegistryDocument::rootName(std::uint32_t root) {
    for (const auto& [value, name] : kRootNames) {
        if (value == root) {
            return name;
        }
    }
    return nullptr;
}

// Works in two passes, first the lines and their byte ranges, then their meaning. A single line it
// cannot read refuses the whole file rather than being passed over.
std::optional<RegistryDocument> RegistryDocument::parse(const QByteArray& bytes) {
    RegistryDocument document;
    document.bytes_ = bytes;
    const bool utf16 = bytes.startsWith("\xFF\xFE");
    document.encoding_ = utf16 ? Encoding::Utf16Le : Encoding::Utf8;
    const qsizetype textBegin = utf16 ? 2 : bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto text = decodedText(bytes, utf16, textBegin, document.textEnd_);
    if (!text) {
        return std::nullopt;
    }

    std::vector<Line> lines;
    {
        qsizetype from = 0;
        qsizetype byteFrom = textBegin;
        while (from < text->size()) {
            const qsizetype newline = text->indexOf(u'\n', from);
            const qsizetype to = newline < 0 ? text->size() : newline + 1;
            // In UTF-16LE the offset follows from the character count: with textBegin 2, a line
            // ending at character 10 ends at byte 22. In UTF-8 the line feed byte can be searched
            // for, as it never occurs inside a longer sequence.
            const qsizetype byteTo =
                utf16 ? textBegin + to * 2
                      : (newline < 0 ? document.textEnd_ : bytes.indexOf('\n', byteFrom) + 1);
            lines.push_back({QStringView(*text).sliced(from, (newline < 0 ? to : newline) - from),
                             byteFrom, byteTo});
            from = to;
            byteFrom = byteTo;
        }
    }
    // The decoder would drop a second byte-order mark at the start; so does
    // the reading, while the bytes stay.
    if (!lines.empty() && lines.front().text.startsWith(QChar(0xFEFF))) {
        lines.front().text = lines.front().text.sliced(1);
    }
    if (!lines.empty()) {
        document.endsWithLineBreak_ = text->endsWith(u'\n');
        document.endsWithBlankLine_ = lines.back().text.trimmed().isEmpty();
        // New lines end the way the first one does.
        if (text->contains(u'\n') && !lines.front().text.endsWith(u'\r')) {
            document.lineBreak_ = QStringLiteral("\n");
        }
    }

    bool headerSeen = false;
    // An index, as a pointer into keys_ could dangle once a new heading makes the vector grow.
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t first = i;
        QString line = lines[i].text.trimmed().toString();
        // Long hex data continues on the next line after a backslash. Once
        // the first line reads as hex data, so does every longer one.
        if (line.endsWith(u'\\') && i + 1 < lines.size() && isHexValueLine(line)) {
            while (line.endsWith(u'\\') && i + 1 < lines.size()) {
                line.chop(1);
                line += lines[++i].text.trimmed();
            }
        }
        // Covers every joined line and the last one's break, so replacing or dropping the span
        // leaves no remains of the value.
        const Span span{lines[first].begin, lines[i].end};
        // Blank lines and comments leave appendAt alone, so a value added later goes right after
        // the key's last value, ahead of them.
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
            QString path = line.mid(1, line.size() - 2);
            if (!isKnownRoot(path)) {
                return std::nullopt;
            }
            // The index offered is the one push_back is about to fill, so map and vector must grow
            // together. A heading met again, in whatever letter case, leads to the existing key,
            // whose first spelling stays.
            const auto [entry, added] = document.keyIndex_.try_emplace(path, document.keys_.size());
            if (added) {
                document.keys_.push_back({std::move(path), {}, {}, span.end});
            }
            current = entry->second;
            document.keys_[*current].appendAt = span.end;
            continue;
        }
        if (!current) {
            return std::nullopt;
        }
        auto value = parseValueLine(line);
        if (!value) {
            return std::nullopt;
        }
        StoredKey& key = document.keys_[*current];
        const auto [entry, added] = key.valueIndex.try_emplace(value->name, key.values.size());
        if (added) {
            key.values.push_back({std::move(*value), {span}});
        } else {
            // The slot stays where the first line put it, while the data and the name's spelling
            // come from the last. The earlier spans are kept too, as changing the value must touch
            // each of them.
            StoredValue& stored = key.values[entry->second];
            stored.value = std::move(*value);
            stored.spans.push_back(span);
        }
        key.appendAt = span.end;
    }
    if (!headerSeen) {
        return std::nullopt;
    }
    return document;
}

RegistryDocument RegistryDocument::blank() {
    RegistryDocument document;
    document.bytes_ = QByteArray("\xFF\xFE") +
                      document.encoded(QLatin1String(kHeader) + QLatin1String("\r\n\r\n"));
    // parse does not run here, so its results are set by hand; without these flags newSection
    // would add needless breaks before the first key.
    document.textEnd_ = document.bytes_.size();
    document.endsWithLineBreak_ = true;
    document.endsWithBlankLine_ = true;
    return document;
}

std::vector<QString> RegistryDocument::keyPaths() const {
    std::vector<QString> paths;
    paths.reserve(keys_.size());
    for (const StoredKey& key : keys_) {
        paths.push_back(key.path);
    }
    return paths;
}

// The pointer reaches into keys_ and is good only while the document lives. Matching ignores case,
// through the order of keyIndex_.
const RegistryDocument::StoredKey* RegistryDocument::findKey(const QString& path) const {
    const auto it = keyIndex_.find(path);
    return it == keyIndex_.end() ? nullptr : &keys_[it->second];
}

const QString* RegistryDocument::keyPath(const QString& path) const {
    const StoredKey* key = findKey(path);
    return key ? &key->path : nullptr;
}

const RegistryDocument::Value* RegistryDocument::valueAt(const QString& path,
                                                         std::size_t index) const {
    const StoredKey* key = findKey(path);
    return key && index < key->values.size() ? &key->values[index].value : nullptr;
}

const RegistryDocument::Value* RegistryDocument::value(const QString& path,
                                                       const QString& name) const {
    const StoredKey* key = findKey(path);
    if (!key) {
        return nullptr;
    }
    const auto it = key->valueIndex.find(name);
    return it == key->valueIndex.end() ? nullptr : &key->values[it->second].value;
}

// Key paths and value names that go into the file stand on lines of their
// own; ones already in it are not written again.
std::optional<QByteArray> RegistryDocument::withKey(const QString& path) const {
    if (findKey(path)) {
        return bytes_;
    }
    if (hasLineBreak(path)) {
        return std::nullopt;
    }
    // An empty range replaces nothing, so this only inserts, ahead of a stray byte past textEnd_.
    // The path must start with a known root, or parse would refuse the result.
    return spliced({{{textEnd_, textEnd_}, newSection(path, QString())}});
}

std::optional<QByteArray> RegistryDocument::withValue(const QString& path,
                                                      const Value& value) const {
    const StoredKey* key = findKey(path);
    if (!key) {
        if (hasLineBreak(path) || hasLineBreak(value.name)) {
            return std::nullopt;
        }
        return spliced({{{textEnd_, textEnd_}, newSection(path, formatValue(value, lineBreak_))}});
    }
    const auto it = key->valueIndex.find(value.name);
    if (it == key->valueIndex.end()) {
        if (hasLineBreak(value.name)) {
            return std::nullopt;
        }
        return spliced({{{key->appendAt, key->appendAt},
                         insertion(key->appendAt, formatValue(value, lineBreak_) + lineBreak_)}});
    }
    const StoredValue& stored = key->values[it->second];
    if (stored.value.type == value.type && stored.value.data == value.data) {
        return bytes_;
    }
    // The value keeps its place and the spelling of its name; later lines
    // that set it again would override the new data, so they go.
    Value changed = value;
    changed.name = stored.value.name;
    const Span first = stored.spans.front();
    // The span includes the line's break if it has one; only the last line of a file may lack it,
    // and then the new line goes without it too.
    const bool lineEnds = first.end < textEnd_ || endsWithLineBreak_;
    std::vector<Edit> edits{
        {first, encoded(formatValue(changed, lineBreak_) + (lineEnds ? lineBreak_ : QString()))}};
    for (std::size_t i = 1; i < stored.spans.size(); ++i) {
        edits.push_back({stored.spans[i], {}});
    }
    return spliced(std::move(edits));
}

std::optional<QByteArray> RegistryDocument::withoutValue(const QString& path,
                                                         const QString& name) const {
    const StoredKey* key = findKey(path);
    if (!key) {
        return std::nullopt;
    }
    const auto it = key->valueIndex.find(name);
    if (it == key->valueIndex.end()) {
        return std::nullopt;
    }
    std::vector<Edit> edits;
    // All of them must go, since an earlier line left behind would bring its old data back. The
    // heading stays even when the key has no value left.
    for (const Span& span : key->values[it->second].spans) {
        edits.push_back({span, {}});
    }
    return spliced(std::move(edits));
}

QByteArray RegistryDocument::encoded(const QString& text) const {
    if (encoding_ == Encoding::Utf8) {
        return text.toUtf8();
    }
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QByteArray RegistryDocument::insertion(qsizetype at, const QString& lines) const {
    // Only the file's last line can lack its break; it gets one first.
    const bool finishLastLine = at == textEnd_ && !endsWithLineBreak_;
    return encoded(finishLastLine ? lineBreak_ + lines : lines);
}

QByteArray RegistryDocument::newSection(const QString& path, const QString& valueLines) const {
    // Sections are set apart by a blank line, and the new one ends with one.
    QString text;
    // A file ending in bare text gets two breaks, one ending in a line break gets one, and one
    // ending in a finished blank line gets none.
    if (!endsWithLineBreak_) {
        text += lineBreak_;
    }
    if (!endsWithBlankLine_) {
        text += lineBreak_;
    }
    text += u'[' + path + u']' + lineBreak_;
    if (!valueLines.isEmpty()) {
        text += valueLines + lineBreak_;
    }
    text += lineBreak_;
    return encoded(text);
}

// Copies the stretch before each edit, then its new bytes, and jumps to the end of its range;
// putting 4 bytes over [10, 20) of a 50-byte file gives 44. Ranges must not overlap, and the sort
// is needed because kept only moves forward.
QByteArray RegistryDocument::spliced(std::vector<Edit> edits) const {
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.replaced.begin < b.replaced.begin; });
    QByteArray out;
    out.reserve(bytes_.size() + 256);
    qsizetype kept = 0;
    for (const Edit& edit : edits) {
        out.append(QByteArrayView(bytes_).sliced(kept, edit.replaced.begin - kept));
        out.append(edit.bytes);
        kept = edit.replaced.end;
    }
    out.append(QByteArrayView(bytes_).sliced(kept));
    return out;
}

} // namespace zelmora::help
