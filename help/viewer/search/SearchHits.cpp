/*
 * Finds each term as a run of neighbouring tokens with equal stems, then sorts the ranges and
 * merges them in one pass.
 */
#include "help/viewer/search/SearchHits.h"

#include <algorithm>

#include "help/viewer/search/SearchTokenizer.h"

namespace zelmora::help {

std::vector<SearchHit> findSearchHits(const QString& text, const SearchQuery& query) {
    std::vector<SearchHit> hits;
    if (query.isEmpty()) {
        return hits;
    }
    const std::vector<SearchToken> tokens = SearchTokenizer().tokens(text);
    for (const QStringList& term : query.terms()) {
        const auto size = static_cast<std::size_t>(term.size());
        // Adding to `first` rather than subtracting from the token count avoids unsigned wrap when
        // the text has fewer words than the term.
        for (std::size_t first = 0; first + size <= tokens.size(); ++first) {
            bool whole = true;
            for (std::size_t i = 0; i < size && whole; ++i) {
                whole = tokens[first + i].stem == term[qsizetype(i)];
            }
            if (whole) {
                const SearchToken& last = tokens[first + size - 1];
                const qsizetype start = tokens[first].start;
                hits.push_back({start, last.start + last.length - start});
            }
        }
    }
    // Hits were gathered term by term; the merge below compares only with the last range, so it
    // needs them by start.
    std::sort(hits.begin(), hits.end(),
              [](const SearchHit& a, const SearchHit& b) { return a.start < b.start; });
    std::vector<SearchHit> joined;
    for (const SearchHit& hit : hits) {
        if (!joined.empty() && hit.start <= joined.back().start + joined.back().length) {
            SearchHit& previous = joined.back();
            // A hit may lie inside the previous one: 10 long at 10, then 3 long at 12, gives
            // max(10, 5) and keeps 10.
            previous.length = std::max(previous.length, hit.start + hit.length - previous.start);
        } else {
            joined.push_back(hit);
        }
    }
    return joined;
}

} // namespace zelmora::help
