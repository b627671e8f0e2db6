/*
 * Splits text into words in one left-to-right pass and gives each its comparable form. tokens()
 * finds the bounds and hands each slice to stem(), which folds it and asks the stemmer for the
 * stem. The bounds refer to the text as passed in, not to the folded form, whose length may
 * differ.
 */
#include "help/viewer/search/SearchTokenizer.h"

#include <libstemmer.h>

#include <algorithm>

namespace zelmora::help {

namespace {

bool isWordCharacter(QChar c) {
    // Combining marks count, or a decomposed accent would cut its word in two.
    return c.isLetterOrNumber() || c.isMark();
}

bool isApostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019';
}

bool isDecimalMark(QChar c) {
    return c == u'.' || c == u',';
}

} // namespace

void SearchTokenizer::StemmerDeleter::operator()(sb_stemmer* stemmer) const {
    sb_stemmer_delete(stemmer);
}

SearchTokenizer::SearchTokenizer() : stemmer_(sb_stemmer_new("english", "UTF_8")) {}

SearchTokenizer::~SearchTokenizer() = default;

QString SearchTokenizer::stem(const QString& word) const {
    // Composed and decomposed accents read alike, and the stemmer knows the
    // apostrophe only as U+0027.
    QString folded = word.normalized(QString::NormalizationForm_C).toCaseFolded();
    folded.replace(u'\u2019', u'\'');
    const bool hasDigit =
        std::any_of(folded.cbegin(), folded.cend(), [](QChar c) { return c.isDigit(); });
    // Without a stemmer (it is only missing when memory ran out) words still
    // match as written.
    if (hasDigit || !stemmer_) {
        return folded;
    }
    const QByteArray utf8 = folded.toUtf8();
    const sb_symbol* stemmed = sb_stemmer_stem(
        stemmer_.get(), reinterpret_cast<const sb_symbol*>(utf8.constData()), int(utf8.size()));
    if (!stemmed) {
        return folded;
    }
    // The stemmer owns this result and its next call overwrites it, so it is copied out at once.
    return QString::fromUtf8(reinterpret_cast<const char*>(stemmed),
                             sb_stemmer_length(stemmer_.get()));
}

std::vector<SearchToken> SearchTokenizer::tokens(const QString& text) const {
    std::vector<SearchToken> words;
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos < size) {
        if (!isWordCharacter(text[pos])) {
            ++pos;
            continue;
        }
        const qsizetype start = pos;
        while (pos < size) {
            if (isWordCharacter(text[pos])) {
                ++pos;
                continue;
            }
            // Both neighbours exist when this holds, so the reads at pos - 1 and pos + 1 below
            // stay within the text.
            const bool inside = pos + 1 < size && pos > start;
            if (inside && isApostrophe(text[pos]) && text[pos - 1].isLetter() &&
                text[pos + 1].isLetter()) {
                pos += 2;
                continue;
            }
            if (inside && isDecimalMark(text[pos]) && text[pos - 1].isDigit() &&
                text[pos + 1].isDigit()) {
                // The digit after the mark is already checked, so both are taken: "2.83, " gives a
                // word of 4 characters, as no digit follows the comma.
                pos += 2;
                continue;
            }
            break;
        }
        const QString word = text.mid(start, pos - start);
        words.push_back({stem(word), start, pos - start});
    }
    return words;
}

} // namespace zelmora::help
