// One open compiled help (.chm) file, read through ChmReader: its inner files,
// the system block (title, default page, names of the contents and index
// files), the parsed contents and index, the context map from topic
// numbers to pages, text pop-up sources, and a full-text search over the
// pages. Inner paths are absolute ("/page.htm") and match ignoring case.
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

#include "Sitemap.h"

namespace zelmora::platform {

class ChmReader;

class ChmArchive {
public:
    // No archive when the file cannot be opened, is damaged or beyond the
    // reader's limits (see ChmReader), or holds no pages.
    static std::unique_ptr<ChmArchive> Open(const QString& filePath);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    const QString& filePath() const { return m_filePath; }
    const QString& title() const { return m_title; }
    const QString& defaultPage() const { return m_defaultPage; }
    const std::vector<SitemapEntry>& contents() const { return m_contents; }
    const std::vector<SitemapEntry>& index() const { return m_index; }
    const std::map<std::uint32_t, QString>& contextMap() const { return m_contextMap; }
    const QStringList& pages() const { return m_pages; }

    std::optional<QByteArray> read(const QString& innerPath) const;
    bool contains(const QString& innerPath) const;

    // "page.htm", "/page.htm", "ms-its:x.chm::/page.htm" all become "/page.htm".
    static QString innerPathOf(const QString& link);
    // "/page.htm#part" becomes "/page.htm".
    static QString withoutFragment(const QString& innerPath);

    // The text of <title> of a page, or its path when it has none.
    QString pageTitle(const QString& page) const;
    // Pages containing every word of `query`, ignoring case.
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

    QString m_filePath;
    std::unique_ptr<ChmReader> m_reader;
    QStringList m_files;
    // m_files case-folded, for lookups that stay quick however many files
    // a damaged directory lists.
    QSet<QString> m_fileKeys;
    // The longest path in m_files, in characters.
    qsizetype m_longestFile = 0;
    QStringList m_pages;
    QString m_title;
    QString m_defaultPage;
    QString m_contentsFile;
    QString m_indexFile;
    std::vector<SitemapEntry> m_contents;
    std::vector<SitemapEntry> m_index;
    std::map<std::uint32_t, QString> m_contextMap;
    mutable std::map<QString, QString> m_plainText;
};

} // namespace zelmora::platform
