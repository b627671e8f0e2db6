// What a reader typed into the help search, read into terms: each term is a
// sequence of stemmed words that must stand next to each other in a page,
// and a page is found only when it holds every term. A single word is a term
// of one word; "full power" in quotes is one term of two.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zelmora::help {

class SearchQuery {
public:
    // Words outside quotes are terms of their own, in any order; the words of
    // a quoted part form one term. A quote left open makes the rest of the
    // text one term, as if closed at the end. A word the tokenizer splits
    // ("inverse-square", "x/y") stays one term, so its parts must stand
    // together as they were typed. A query without words has no terms and
    // finds nothing. The same term typed twice counts once.
    static SearchQuery parse(const QString& text);

    const std::vector<QStringList>& terms() const { return terms_; }
    bool isEmpty() const { return terms_.empty(); }

private:
    void add(QStringList term);

    std::vector<QStringList> terms_;
};

} // namespace zelmora::help
