// Reads the sitemap files of a compiled help file: the table of contents
// (.hhc) and the index (.hhk), both HTML lists of <OBJECT> entries whose
// parameters give a name and the page(s) it leads to. Nested lists become
// children, down to 64 levels; deeper ones continue the list they are in.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zelmora::help {

struct SitemapEntry {
    QString name;
    // Pages in the file, as written in the sitemap ("page.htm", "dir/page.htm#part").
    QStringList locals;
    std::vector<SitemapEntry> children;
};

std::vector<SitemapEntry> parseSitemap(const QString& html);

} // namespace zelmora::help
