// Any bytes as a search typed into the help viewer and the pages it runs
// over: the input, read as UTF-8, is split at each unit separator (0x1F)
// into the query, then titles and texts of up to eight pages. The query is
// read (SearchQuery), the pages indexed (SearchIndex) and searched, and the
// hits of each page found (findSearchHits), as the viewer does. Properties:
// tokens are non-empty words in order inside their text; terms are
// non-empty and distinct; the index finds exactly the pages holding every
// term in their title or text, each once, titles holding every term first
// and then by occurrences; hits lie inside the text, in order, apart.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "help/viewer/search/SearchHits.h"
#include "help/viewer/search/SearchIndex.h"
#include "help/viewer/search/SearchQuery.h"
#include "help/viewer/search/SearchTokenizer.h"

namespace {

using namespace zelmora::help;

constexpr std::size_t kMaxInput = 16 * 1024;
constexpr std::size_t kMaxPages = 8;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "helpsearch fuzz: %s\n", what);
        std::abort();
    }
}

std::vector<SearchToken> checkedTokens(const SearchTokenizer& tokenizer, const QString& text) {
    const std::vector<SearchToken> tokens = tokenizer.tokens(text);
    qsizetype end = 0;
    for (const SearchToken& token : tokens) {
        check(!token.stem.isEmpty(), "a token has a stem");
        check(token.length > 0, "a token is a word");
        check(token.start >= end, "tokens stand in order, apart");
        check(token.start + token.length <= text.size(), "a token lies inside its text");
        check(text[token.start].isLetterOrNumber() || text[token.start].isMark(),
              "a token starts with a word character");
        end = token.start + token.length;
    }
    return tokens;
}

// Whether the stems of `term` stand together in `tokens`, found the slow way.
qsizetype occurrencesOf(const std::vector<SearchToken>& tokens, const QStringList& term) {
    qsizetype count = 0;
    const auto size = static_cast<std::size_t>(term.size());
    for (std::size_t first = 0; first + size <= tokens.size(); ++first) {
        bool whole = true;
        for (std::size_t i = 0; i < size && whole; ++i) {
            whole = tokens[first + i].stem == term[qsizetype(i)];
        }
        count += whole ? 1 : 0;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) {
        return 0;
    }
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList parts = input.split(QChar(0x1F));
    const QString typed = parts.front();

    const SearchTokenizer tokenizer;
    checkedTokens(tokenizer, typed);
    const SearchQuery query = SearchQuery::parse(typed);
    for (std::size_t i = 0; i < query.terms().size(); ++i) {
        const QStringList& term = query.terms()[i];
        check(!term.isEmpty(), "a term holds words");
        for (const QString& stem : term) {
            check(!stem.isEmpty(), "a term's words have stems");
        }
        for (std::size_t j = 0; j < i; ++j) {
            check(query.terms()[j] != term, "a term counts once");
        }
    }

    std::vector<SearchDocument> documents;
    for (qsizetype at = 1; at < parts.size() && documents.size() < kMaxPages; at += 2) {
        documents.push_back({QStringLiteral("/page%1.htm").arg(documents.size()), parts[at],
                             at + 1 < parts.size() ? parts[at + 1] : QString()});
    }
    const SearchIndex index(documents);
    const std::vector<SearchMatch> matches = index.find(query);

    std::set<QString> expected;
    for (const SearchDocument& document : documents) {
        const auto titleTokens = checkedTokens(tokenizer, document.title);
        const auto textTokens = checkedTokens(tokenizer, document.text);
        bool every = !query.isEmpty();
        for (const QStringList& term : query.terms()) {
            every = every &&
                    (occurrencesOf(titleTokens, term) > 0 || occurrencesOf(textTokens, term) > 0);
        }
        if (every) {
            expected.insert(document.page);
        }

        qsizetype end = -1;
        for (const SearchHit& hit : findSearchHits(document.text, query)) {
            check(hit.length > 0, "a hit covers text");
            check(hit.start > end, "hits stand in order, apart");
            check(hit.start + hit.length <= document.text.size(), "a hit lies inside the text");
            end = hit.start + hit.length;
        }
    }

    std::set<QString> found;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const SearchMatch& match = matches[i];
        check(found.insert(match.page).second, "a page is found once");
        check(expected.count(match.page) == 1, "a page found holds every term");
        if (i > 0) {
            const SearchMatch& before = matches[i - 1];
            check(before.titleHasEveryTerm || !match.titleHasEveryTerm,
                  "titles holding every term come first");
            check(before.titleHasEveryTerm != match.titleHasEveryTerm ||
                      before.occurrences >= match.occurrences,
                  "then pages holding the terms more often");
        }
    }
    check(found.size() == expected.size(), "every page holding every term is found");
    return 0;
}
