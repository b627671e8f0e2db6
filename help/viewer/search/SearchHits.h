// Where a search's terms stand in a page's text, for highlighting the page
// opened from the search results. Words match by stem as in the index, so
// "clipped" and "clips" are hits of "clipping"; a quoted term is a hit only
// where its words stand together, and then as one range from its first word
// to its last.
#pragma once

#include <QString>

#include <vector>

#include "help/viewer/search/SearchQuery.h"

namespace zelmora::help {

struct SearchHit {
    // In UTF-16 units of the text searched, as QTextCursor positions count
    // them in a document's plain text.
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// The hits of every term of `query` in `text`, in the order they stand;
// hits that overlap or touch (a word inside a quoted term that was also
// searched on its own) are joined into one.
std::vector<SearchHit> findSearchHits(const QString& text, const SearchQuery& query);

} // namespace zelmora::help
