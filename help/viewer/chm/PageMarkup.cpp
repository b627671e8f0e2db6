/*
 * Walks a page's bytes once, jumping from one "<" to the next, and keeps a stack of the names of
 * the elements open at that point. Opening tags may first pop elements they implicitly end and
 * then push their own name; closing tags cut the stack back. The walk stops with false as soon as
 * a limit is passed, so a bad page costs no more than the part read up to there.
 */
#include "help/viewer/chm/PageMarkup.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace zelmora::help {

namespace {

// Elements that never hold others, open or closed.
constexpr std::array<std::string_view, 17> kVoidElements = {
    "area",  "base",    "basefont", "br",   "col",   "embed",  "frame", "hr", "img",
    "input", "isindex", "link",     "meta", "param", "source", "track", "wbr"};

bool isVoid(std::string_view name) {
    return std::find(kVoidElements.begin(), kVoidElements.end(), name) != kVoidElements.end();
}

// The open element an opening tag ends, when it is one of the same kind.
bool endsOpen(std::string_view opening, std::string_view open) {
    if (opening == "li" || opening == "p" || opening == "option") {
        return open == opening;
    }
    if (opening == "td" || opening == "th") {
        return open == "td" || open == "th";
    }
    if (opening == "dt" || opening == "dd") {
        return open == "dt" || open == "dd";
    }
    // A new row ends the open cell and then the row around it, since the caller asks again after
    // each pop: with table, tr, td open, "<tr>" pops td and tr and leaves table.
    if (opening == "tr") {
        return open == "tr" || open == "td" || open == "th";
    }
    return false;
}

// ASCII letters and digits only, so a name stops at any other byte: "<o:p>" is read as "o".
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

bool pageWithinLimits(QByteArrayView html, const PageMarkupLimits& limits) {
    if (html.size() > limits.bytes) {
        return false;
    }
    const qsizetype size = html.size();
    std::vector<std::string> open;
    qsizetype tags = 0;
    qsizetype at = 0;
    while (at < size) {
        at = html.indexOf('<', at);
        if (at < 0) {
            break;
        }
        // The end is searched behind the opening four bytes, so "<!-->" does not close itself.
        // Tags inside a comment are not counted, and an unclosed comment swallows the rest of the
        // page.
        if (html.sliced(at).startsWith("<!--")) {
            const qsizetype end = html.indexOf(QByteArrayView("-->"), at + 4);
            at = end < 0 ? size : end + 3;
            continue;
        }
        const bool closing = at + 1 < size && html[at + 1] == '/';
        qsizetype nameEnd = at + 1 + (closing ? 1 : 0);
        std::string name;
        while (nameEnd < size && isNameCharacter(html[nameEnd])) {
            name.push_back(lower(html[nameEnd]));
            ++nameEnd;
        }
        if (name.empty()) {
            // "<!DOCTYPE …>", "<?xml …?>" or a "<" in the text.
            ++at;
            continue;
        }
        const qsizetype end = html.indexOf('>', nameEnd);
        const qsizetype next = end < 0 ? size : end + 1;
        if (++tags > limits.tags) {
            return false;
        }
        if (closing) {
            // Searching from the top costs at most `depth` a tag.
            const auto match = std::find(open.rbegin(), open.rend(), name);
            if (match != open.rend()) {
                // base() of a reverse iterator points one past the match, hence std::prev.
                // Everything opened inside the element goes with it: "</ul>" with ul, li, b open
                // removes all three.
                open.erase(std::prev(match.base()), open.end());
            }
        } else if (!isVoid(name) && !(end > 0 && html[end - 1] == '/')) {
            // Only the innermost element is looked at, so in "<li><b><li>" the open b keeps the
            // second li nested in the first.
            while (!open.empty() && endsOpen(name, open.back())) {
                open.pop_back();
            }
            open.push_back(std::move(name));
            if (static_cast<qsizetype>(open.size()) > limits.depth) {
                return false;
            }
        }
        at = next;
    }
    return true;
}

} // namespace zelmora::help
