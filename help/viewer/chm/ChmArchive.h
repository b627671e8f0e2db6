// One open compiled help (.chm) file, read through ChmReader: its inner files,
// the system block (title, default page, names of the contents and index
// files), the parsed contents and index, the context map from topic
// numbers to pages, text pop-up sources, and a ranked full-text search over
// the pages' titles and texts (SearchIndex). Inner paths are absolute ("/page.htm") and match
// ignoring case.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "help/viewer/chm/Sitemap.h"
#include "help/viewer/search/SearchIndex.h"
#include "help/viewer/search/SearchQuery.h"

namespace zelmora::help {

class ChmReader;

class ChmArchive {
public:
    // No archive when the file cannot be opened, is damaged or beyond the
    // reader's limits (see ChmReader), or holds no pages.
    static std::unique_ptr<ChmArchive> open(const QString& filePath);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    const QString& filePath() const { return filePath_; }
    const QString& title() const { return title_; }
    const QString& defaultPage() const { return defaultPage_; }
    const std::vector<SitemapEntry>& contents() const { return contents_; }
    const std::vector<SitemapEntry>& index() const { return index_; }
    const std::map<std::uint32_t, QString>& contextMap() const { return contextMap_; }
    const QStringList& pages() const { return pages_; }

    std::optional<QByteArray> read(const QString& innerPath) const;
    // The text of a page to show or search; nothing when the page is not in
    // the file or is beyond what a page may hold (see PageMarkup), which
    // only a damaged file has.
    std::optional<QString> readPage(const QString& page) const;
    // What the user is told when the help file at `filePath`, or a page of
    // it, cannot be read.
    static QString damagedFileMessage(const QString& filePath);
    bool contains(const QString& innerPath) const;

    // "page.htm", "/page.htm", "ms-its:x.chm::/page.htm" all become "/page.htm".
    static QString innerPathOf(const QString& link);
    // "/page.htm#part" becomes "/page.htm".
    static QString withoutFragment(const QString& innerPath);

    // The text of <title> of a page, or its path when it has none.
    QString pageTitle(const QString& page) const;
    // Pages holding every term of `query` in their title or text, best first
    // (see SearchIndex). The pages are indexed on the first search.
    std::vector<SearchMatch> search(const SearchQuery& query) const;
    // The paths of search(SearchQuery::parse(query)), in the same order.
    QStringList search(const QString& query) const;
    // Pages the index lists under `keyword` (ignoring case), sub-entries included.
    QStringList pagesForKeyword(const QString& keyword) const;
    // Text of topic `id` in a pop-up text file (".topic <id>" sections).
    std::optional<QString> popupText(const QString& innerFile, std::uint32_t id) const;

private:
    ChmArchive(QString filePath, std::unique_ptr<ChmReader> reader);
    void readSystem();
    void readContextMap();
    QString resolveMappedPath(const QString& stored) const;
    const QString& plainText(const QString& page) const;

    QString filePath_;
    std::unique_ptr<ChmReader> reader_;
    QStringList files_;
    // files_ case-folded, for lookups that stay quick however many files
    // a damaged directory lists.
    QSet<QString> fileKeys_;
    // The longest path in files_, in characters.
    qsizetype longestFile_ = 0;
    QStringList pages_;
    QString title_;
    QString defaultPage_;
    QString contentsFile_;
    QString indexFile_;
    std::vector<SitemapEntry> contents_;
    std::vector<SitemapEntry> index_;
    std::map<std::uint32_t, QString> contextMap_;
    mutable std::map<QString, QString> plainText_;
    mutable std::unique_ptr<SearchIndex> searchIndex_;
};

} // namespace zelmora::help
