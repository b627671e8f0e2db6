/*
 * Splits the typed text at quote marks and stems each part into terms, whose stems come from the
 * same tokenizer the index and the hits use.
 */
#include "help/viewer/search/SearchQuery.h"

#include <algorithm>

#include "help/viewer/search/SearchTokenizer.h"

namespace zelmora::help {

namespace {

bool isQuote(QChar c) {
    // Typed quotes and the curly ones word processors put into copied text.
    return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\u201E';
}

QStringList stemsOf(const SearchTokenizer& tokenizer, const QString& text) {
    QStringList stems;
    for (const SearchToken& token : tokenizer.tokens(text)) {
        stems.append(token.stem);
    }
    return stems;
}

} // namespace

SearchQuery SearchQuery::parse(const QString& text) {
    const SearchTokenizer tokenizer;
    SearchQuery query;
    bool quoted = false;
    QString part;
    const auto endPart = [&] {
        if (quoted) {
            query.add(stemsOf(tokenizer, part));
        } else {
            for (const QString& chunk : part.split(u' ', Qt::SkipEmptyParts)) {
                query.add(stemsOf(tokenizer, chunk));
            }
        }
        part.clear();
    };
    for (const QChar c : text) {
        if (isQuote(c)) {
            // The part must be ended before `quoted` flips, because endPart reads it to tell one
            // phrase from separate words. For a "b c" d the terms are a, then b c, then d.
            endPart();
            quoted = !quoted;
        } else {
            part.append(c.isSpace() ? QChar(u' ') : c);
        }
    }
    endPart();
    return query;
}

void SearchQuery::add(QStringList term) {
    // Terms are compared after stemming, so two forms of one word count once. Empty terms, as from
    // "", are dropped because the searches need a first word.
    if (!term.isEmpty() && std::find(terms_.begin(), terms_.end(), term) == terms_.end()) {
        terms_.push_back(std::move(term));
    }
}

} // namespace zelmora::help
