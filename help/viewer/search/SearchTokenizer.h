// Turns text into the words the help search compares: runs of letters and
// digits, case-folded and reduced to their English stem by the Snowball
// stemmer, each with where it stands in the text so that hits can be shown.
// The index, the query and the hit highlighting all read text through this
// one class, so a word matches wherever it was written the same way.
#pragma once

#include <QString>

#include <memory>
#include <vector>

struct sb_stemmer;

namespace zelmora::help {

struct SearchToken {
    // The word as compared: "clipping", "Clipped" and "clips" all read "clip".
    QString stem;
    // Where the word stands in the text it was read from, in UTF-16 units.
    qsizetype start = 0;
    qsizetype length = 0;
};

class SearchTokenizer {
public:
    SearchTokenizer();
    ~SearchTokenizer();
    SearchTokenizer(const SearchTokenizer&) = delete;
    SearchTokenizer& operator=(const SearchTokenizer&) = delete;

    // The words of `text` in order. A word is a run of letters, digits and
    // combining marks; an apostrophe between letters stays inside it
    // ("channel's" reads as "channel"). A "." or "," between two digits stays
    // inside it too, so "2.83" and "2,83" are one word, each found as typed,
    // and "105" is found as a whole number, not inside "1050". Words holding
    // a digit are compared as written, without stemming.
    std::vector<SearchToken> tokens(const QString& text) const;

private:
    QString stem(const QString& word) const;

    // The stemmer keeps its working buffer inside, so one tokenizer is never
    // used from two threads at once.
    struct StemmerDeleter {
        void operator()(sb_stemmer* stemmer) const;
    };
    std::unique_ptr<sb_stemmer, StemmerDeleter> stemmer_;
};

} // namespace zelmora::help
