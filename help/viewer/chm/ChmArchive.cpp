#include "help/viewer/chm/ChmArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <vector>

#include "help/viewer/chm/ChmReader.h"
#include "help/viewer/chm/PageMarkup.h"

namespace zelmora::help {

namespace {

// A context map lists a topic number and a page per entry; help projects map
// a few thousand topics at most, so entries beyond this are damage, and each
// costs a path lookup.
constexpr qsizetype kMaxMappedTopics = 65536;
// The compiler stores the pages of its map as Windows paths, which end
// within MAX_PATH (260 characters, at most 3 bytes each in UTF-8); a longer
// text is no path.
constexpr qsizetype kMaxStoredPathBytes = 1024;

// Answers every style sheet and image a page names with nothing. Without
// it the import reads them itself: a file: address or a path from the disk,
// where "/dev/zero" never ends and a FIFO never answers.
class NothingFromOutside final : public QTextDocument {
protected:
    QVariant loadResource(int /*type*/, const QUrl& /*name*/) override {
        // Empty, not null: a null answer is what makes the import read the disk.
        return QByteArray();
    }
};

// The text of a piece of a page as the search reads it.
QString plainTextOf(const QString& html) {
    const NothingFromOutside resources;
    return QTextDocumentFragment::fromHtml(html, &resources).toPlainText();
}

bool isShownFile(const ChmReader::Entry& entry) {
    // Storage directories, empty entries and the compiler's own "/#…" and
    // "/$…" files are not part of what the help file shows.
    const QString& path = entry.path;
    return entry.length > 0 && path.startsWith(u'/') && !path.endsWith(u'/') &&
           !path.startsWith(QLatin1String("/#")) && !path.startsWith(QLatin1String("/$"));
}

std::uint32_t littleEndian32(const QByteArray& bytes, qsizetype offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

QString textAt(const QByteArray& bytes, qsizetype offset) {
    if (offset < 0 || offset >= bytes.size()) {
        return {};
    }
    const qsizetype end = bytes.indexOf('\0', offset);
    return QString::fromUtf8(bytes.mid(offset, end < 0 ? -1 : end - offset));
}

QString storedPathAt(const QByteArray& bytes, qsizetype offset) {
    if (offset < 0 || offset >= bytes.size()) {
        return {};
    }
    const QByteArrayView rest = QByteArrayView(bytes).sliced(offset);
    const qsizetype end = rest.first(std::min(rest.size(), kMaxStoredPathBytes + 1)).indexOf('\0');
    const qsizetype length = end < 0 ? rest.size() : end;
    return length > kMaxStoredPathBytes ? QString() : QString::fromUtf8(rest.first(length));
}

bool isPage(const QString& path) {
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

void collectKeywordPages(const std::vector<SitemapEntry>& entries, const QString& keyword,
                         QStringList& pages) {
    for (const SitemapEntry& entry : entries) {
        if (entry.name.compare(keyword, Qt::CaseInsensitive) == 0) {
            for (const QString& local : entry.locals) {
                const QString page = ChmArchive::innerPathOf(local);
                if (!pages.contains(page, Qt::CaseInsensitive)) {
                    pages.append(page);
                }
            }
        }
        collectKeywordPages(entry.children, keyword, pages);
    }
}

} // namespace

ChmArchive::ChmArchive(QString filePath, std::unique_ptr<ChmReader> reader)
    : filePath_(std::move(filePath)), reader_(std::move(reader)) {}

ChmArchive::~ChmArchive() = default;

std::unique_ptr<ChmArchive> ChmArchive::open(const QString& filePath) {
    auto reader = ChmReader::open(filePath);
    if (!reader) {
        return nullptr;
    }
    std::unique_ptr<ChmArchive> archive(new ChmArchive(filePath, std::move(reader)));
    for (const ChmReader::Entry& entry : archive->reader_->entries()) {
        if (isShownFile(entry)) {
            archive->files_.append(entry.path);
            archive->fileKeys_.insert(entry.path.toCaseFolded());
            archive->longestFile_ = std::max(archive->longestFile_, entry.path.size());
        }
    }
    for (const QString& file : archive->files_) {
        // A "#" in a page's name would start a fragment in every link to
        // it, so no link, search hit or contents entry could open it.
        if (isPage(file) && withoutFragment(file) == file) {
            archive->pages_.append(file);
        }
    }
    if (archive->pages_.isEmpty()) {
        return nullptr;
    }
    archive->readSystem();
    if (const auto contents = archive->read(archive->contentsFile_)) {
        archive->contents_ = parseSitemap(QString::fromUtf8(*contents));
    }
    if (const auto index = archive->read(archive->indexFile_)) {
        archive->index_ = parseSitemap(QString::fromUtf8(*index));
    }
    archive->readContextMap();
    return archive;
}

QString ChmArchive::withoutFragment(const QString& innerPath) {
    // The file's own system files are named "/#SYSTEM" and the like: a "#"
    // opening the name is part of it, a later one starts a fragment.
    const qsizetype nameStart = innerPath.lastIndexOf(u'/') + 1;
    const qsizetype hash = innerPath.indexOf(u'#', nameStart + 1);
    return hash < 0 ? innerPath : innerPath.left(hash);
}

QString ChmArchive::damagedFileMessage(const QString& filePath) {
    return QObject::tr("The help file %1 could not be read. It may be damaged; reinstall "
                       "Zelmora to restore it.")
        .arg(QDir::toNativeSeparators(filePath));
}

std::optional<QString> ChmArchive::readPage(const QString& page) const {
    const auto bytes = read(page);
    if (!bytes || !pageWithinLimits(*bytes)) {
        return std::nullopt;
    }
    return QString::fromUtf8(*bytes);
}

QString ChmArchive::innerPathOf(const QString& link) {
    QString path = link.trimmed();
    const qsizetype inner = path.indexOf(QLatin1String("::"));
    if (inner >= 0) {
        path = path.mid(inner + 2);
    }
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/')) {
        path.prepend(u'/');
    }
    return path;
}

std::optional<QByteArray> ChmArchive::read(const QString& innerPath) const {
    if (innerPath.isEmpty()) {
        return std::nullopt;
    }
    // Inner files of a help file are small; the reader refuses one longer
    // than its limit (64 MiB), which only a damaged file lists.
    return reader_->read(withoutFragment(innerPathOf(innerPath)));
}

bool ChmArchive::contains(const QString& innerPath) const {
    return fileKeys_.contains(withoutFragment(innerPathOf(innerPath)).toCaseFolded());
}

void ChmArchive::readSystem() {
    const auto system = read(QStringLiteral("/#SYSTEM"));
    if (system && system->size() >= 4) {
        qsizetype pos = 4;
        while (pos + 4 <= system->size()) {
            const int code = static_cast<unsigned char>((*system)[pos]) |
                             (static_cast<unsigned char>((*system)[pos + 1]) << 8);
            const int length = static_cast<unsigned char>((*system)[pos + 2]) |
                               (static_cast<unsigned char>((*system)[pos + 3]) << 8);
            pos += 4;
            if (pos + length > system->size()) {
                break;
            }
            const QString text = textAt(system->left(pos + length), pos);
            switch (code) {
            case 0:
                contentsFile_ = innerPathOf(text);
                break;
            case 1:
                indexFile_ = innerPathOf(text);
                break;
            case 2:
                defaultPage_ = innerPathOf(text);
                break;
            case 3:
                title_ = text;
                break;
            default:
                break;
            }
            pos += length;
        }
    }
    // Files compiled without a system block still show: the first sitemap
    // files and page found stand in.
    for (const QString& file : files_) {
        if (contentsFile_.isEmpty() && file.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive)) {
            contentsFile_ = file;
        }
        if (indexFile_.isEmpty() && file.endsWith(QLatin1String(".hhk"), Qt::CaseInsensitive)) {
            indexFile_ = file;
        }
    }
    if (defaultPage_.isEmpty() || !contains(defaultPage_)) {
        defaultPage_ = pages_.front();
    }
}

QString ChmArchive::resolveMappedPath(const QString& stored) const {
    // The compiler may store the page as the path it had on the build
    // machine; the longest tail of that path naming a page here wins.
    QString path = stored;
    path.replace(u'\\', u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // A tail longer than every file here names none of them; skipping those
    // keeps a damaged map of long paths from costing a lookup per part.
    std::vector<qsizetype> tailLength(parts.size() + 1, 0);
    for (qsizetype first = parts.size() - 1; first >= 0; --first) {
        tailLength[first] = tailLength[first + 1] + 1 + parts[first].size();
    }
    for (qsizetype first = 0; first < parts.size(); ++first) {
        if (tailLength[first] > longestFile_) {
            continue;
        }
        const QString candidate = u'/' + parts.mid(first).join(u'/');
        if (contains(candidate)) {
            return candidate;
        }
    }
    return {};
}

void ChmArchive::readContextMap() {
    const auto ivb = read(QStringLiteral("/#IVB"));
    const auto strings = read(QStringLiteral("/#STRINGS"));
    if (ivb && strings && ivb->size() >= 4) {
        const qsizetype end = std::min<qsizetype>(
            {ivb->size(), 4 + qsizetype(littleEndian32(*ivb, 0)), 4 + 8 * kMaxMappedTopics});
        for (qsizetype pos = 4; pos + 8 <= end; pos += 8) {
            const std::uint32_t id = littleEndian32(*ivb, pos);
            const QString page = resolveMappedPath(
                storedPathAt(*strings, static_cast<qsizetype>(littleEndian32(*ivb, pos + 4))));
            if (!page.isEmpty()) {
                contextMap_[id] = page;
            }
        }
    }

    // The project's map sources travel inside the file as well: "#define
    // NAME number" lines and "NAME=page" aliases. They supply what the
    // compiled map lacks (the compiler leaves topic 0 out of it).
    std::map<QString, std::uint32_t> numbers;
    std::map<QString, QString> aliases;
    static const QRegularExpression define(QStringLiteral("^\\s*#define\\s+(\\w+)\\s+(\\S+)"));
    static const QRegularExpression alias(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(\\S+)\\s*$"));
    for (const QString& file : files_) {
        const bool isHeader = file.endsWith(QLatin1String(".h"), Qt::CaseInsensitive) ||
                              file.endsWith(QLatin1String(".hh"), Qt::CaseInsensitive) ||
                              file.endsWith(QLatin1String(".hm"), Qt::CaseInsensitive);
        const bool isAlias = file.endsWith(QLatin1String(".ali"), Qt::CaseInsensitive);
        if (!isHeader && !isAlias) {
            continue;
        }
        const auto text = read(file);
        if (!text) {
            continue;
        }
        for (const QString& line : QString::fromUtf8(*text).split(u'\n')) {
            if (isHeader) {
                const auto match = define.match(line);
                bool ok = false;
                const std::uint32_t number =
                    match.hasMatch() ? match.captured(2).toUInt(&ok, 0) : 0;
                if (ok) {
                    numbers[match.captured(1).toUpper()] = number;
                }
            } else if (const auto match = alias.match(line); match.hasMatch()) {
                aliases[match.captured(1).toUpper()] = match.captured(2);
            }
        }
    }
    for (const auto& [name, number] : numbers) {
        const auto target = aliases.find(name);
        if (target != aliases.end() && !contextMap_.contains(number)) {
            const QString page = innerPathOf(target->second);
            if (contains(page)) {
                contextMap_[number] = page;
            }
        }
    }
}

QString ChmArchive::pageTitle(const QString& page) const {
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    if (const auto html = readPage(page)) {
        const auto match = title.match(*html);
        if (match.hasMatch()) {
            const QString text = plainTextOf(match.captured(1));
            if (!text.trimmed().isEmpty()) {
                return text.simplified();
            }
        }
    }
    return innerPathOf(page);
}

const QString& ChmArchive::plainText(const QString& page) const {
    auto it = plainText_.find(page);
    if (it == plainText_.end()) {
        QString text;
        if (const auto html = readPage(page)) {
            text = plainTextOf(*html);
        }
        it = plainText_.emplace(page, text.simplified()).first;
    }
    return it->second;
}

std::vector<SearchMatch> ChmArchive::search(const SearchQuery& query) const {
    if (query.isEmpty()) {
        return {};
    }
    if (!searchIndex_) {
        std::vector<SearchDocument> documents;
        documents.reserve(static_cast<std::size_t>(pages_.size()));
        for (const QString& page : pages_) {
            documents.push_back({page, pageTitle(page), plainText(page)});
        }
        searchIndex_ = std::make_unique<SearchIndex>(documents);
    }
    return searchIndex_->find(query);
}

QStringList ChmArchive::search(const QString& query) const {
    QStringList pages;
    for (const SearchMatch& match : search(SearchQuery::parse(query))) {
        pages.append(match.page);
    }
    return pages;
}

QStringList ChmArchive::pagesForKeyword(const QString& keyword) const {
    QStringList pages;
    collectKeywordPages(index_, keyword.trimmed(), pages);
    return pages;
}

std::optional<QString> ChmArchive::popupText(const QString& innerFile, std::uint32_t id) const {
    const auto bytes = read(innerFile);
    if (!bytes) {
        return std::nullopt;
    }
    static const QRegularExpression topic(QStringLiteral("^\\.topic\\s+(\\S+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    bool inTopic = false;
    for (const QString& line : QString::fromUtf8(*bytes).split(u'\n')) {
        const auto match = topic.match(line);
        if (match.hasMatch()) {
            if (inTopic) {
                break;
            }
            bool ok = false;
            inTopic = match.captured(1).toUInt(&ok, 0) == id && ok;
            continue;
        }
        if (inTopic) {
            lines.append(line.trimmed());
        }
    }
    if (!inTopic && lines.isEmpty()) {
        return std::nullopt;
    }
    return lines.join(u'\n').trimmed();
}

} // namespace zelmora::help
