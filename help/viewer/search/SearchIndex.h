// The full-text index of the help pages: each page's title and text read
// once into stemmed words, then searched for a SearchQuery and ranked.
// A page is found when every term of the query stands in its title or its
// text. Pages whose title holds every term come first; then pages where
// the terms stand more often in the text (the sum over the terms); then
// titles in alphabetical order, ignoring case, and last the page path, so
// the same query always lists the same order.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

#include "help/viewer/search/SearchQuery.h"

namespace zelmora::help {

struct SearchDocument {
    QString page;
    QString title;
    QString text;
};

struct SearchMatch {
    QString page;
    QString title;
    bool titleHasEveryTerm = false;
    // How often the terms stand in the page's text, summed over the terms.
    qsizetype occurrences = 0;
};

class SearchIndex {
public:
    explicit SearchIndex(const std::vector<SearchDocument>& documents);

    // The pages holding every term, best first; none for an empty query.
    std::vector<SearchMatch> find(const SearchQuery& query) const;

private:
    // The stemmed words of one text in order, and where each stem stands.
    struct Words {
        QStringList stems;
        QHash<QString, std::vector<qsizetype>> positions;
        qsizetype count(const QStringList& term) const;
    };
    struct Entry {
        QString page;
        QString title;
        Words titleWords;
        Words textWords;
    };

    std::vector<Entry> entries_;
};

} // namespace zelmora::help
