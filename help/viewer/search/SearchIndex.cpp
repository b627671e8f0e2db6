/*
 * Turns each document's title and text into a list of stems plus a map from stem to positions, and
 * answers queries from these alone. A search visits every page, but the map lets a term be checked
 * only where its first word stands. Counts from title and text are kept apart, since they play
 * different parts in the ranking.
 */
#include "help/viewer/search/SearchIndex.h"

#include <algorithm>

#include "help/viewer/search/SearchTokenizer.h"

namespace zelmora::help {

SearchIndex::SearchIndex(const std::vector<SearchDocument>& documents) {
    const SearchTokenizer tokenizer;
    const auto read = [&tokenizer](const QString& text) {
        Words words;
        for (const SearchToken& token : tokenizer.tokens(text)) {
            // The size before appending is the index this stem is about to get, so each list of
            // positions is ascending; count() relies on that.
            words.positions[token.stem].push_back(words.stems.size());
            words.stems.append(token.stem);
        }
        return words;
    };
    entries_.reserve(documents.size());
    for (const SearchDocument& document : documents) {
        entries_.push_back(
            {document.page, document.title, read(document.title), read(document.text)});
    }
}

// The term must not be empty, which SearchQuery::add ensures. Overlapping runs each count: a term
// of one word twice is found 2 times in that word three times over.
qsizetype SearchIndex::Words::count(const QStringList& term) const {
    const auto first = positions.constFind(term.front());
    if (first == positions.cend()) {
        return 0;
    }
    qsizetype found = 0;
    for (const qsizetype start : *first) {
        if (start + term.size() > stems.size()) {
            // Later starts are larger still, so none of them can fit either.
            break;
        }
        bool whole = true;
        for (qsizetype i = 1; i < term.size() && whole; ++i) {
            whole = stems[start + i] == term[i];
        }
        found += whole ? 1 : 0;
    }
    return found;
}

std::vector<SearchMatch> SearchIndex::find(const SearchQuery& query) const {
    std::vector<SearchMatch> matches;
    if (query.isEmpty()) {
        return matches;
    }
    for (const Entry& entry : entries_) {
        SearchMatch match{entry.page, entry.title, true, 0};
        bool everyTerm = true;
        for (const QStringList& term : query.terms()) {
            const qsizetype inTitle = entry.titleWords.count(term);
            const qsizetype inText = entry.textWords.count(term);
            // Each term may stand in a different place: one only in the title and another only in
            // the text still find the page, though titleHasEveryTerm is then false.
            everyTerm = everyTerm && (inTitle > 0 || inText > 0);
            match.titleHasEveryTerm = match.titleHasEveryTerm && inTitle > 0;
            match.occurrences += inText;
        }
        if (everyTerm) {
            matches.push_back(std::move(match));
        }
    }
    std::sort(matches.begin(), matches.end(), [](const SearchMatch& a, const SearchMatch& b) {
        if (a.titleHasEveryTerm != b.titleHasEveryTerm) {
            return a.titleHasEveryTerm;
        }
        if (a.occurrences != b.occurrences) {
            return a.occurrences > b.occurrences;
        }
        if (const int byTitle = a.title.compare(b.title, Qt::CaseInsensitive); byTitle != 0) {
            return byTitle < 0;
        }
        return a.page < b.page;
    });
    return matches;
}

} // namespace zelmora::help
