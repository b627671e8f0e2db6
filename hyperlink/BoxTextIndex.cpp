#include "hyperlink/BoxTextIndex.h"

#include <QTextDocument>

#include <algorithm>

namespace zelmora::hyperlink {

BoxTextIndex::BoxTextIndex(const QTextDocument& document) {
    // toPlainText gives one '\n' per editor line break (paragraph or line
    // separator) and keeps every other character in place, so counting '\n'
    // lines the editor's positions up with ours.
    const QString plain = document.toPlainText();
    for (qsizetype at = plain.indexOf(QLatin1Char('\n')); at >= 0;
         at = plain.indexOf(QLatin1Char('\n'), at + 1))
        lineBreaks_.push_back(static_cast<int>(at));
    if (lineBreaks_.empty()) {
        text_ = plain;
        return;
    }
    // Copied piecewise between the known line breaks: far quicker on long texts
    // than a search-and-replace.
    text_.reserve(plain.size() + static_cast<qsizetype>(lineBreaks_.size()));
    qsizetype from = 0;
    for (const int lineFeed : lineBreaks_) {
        text_.append(plain.constData() + from, lineFeed - from);
        text_.append(QLatin1String("\r\n"));
        from = lineFeed + 1;
    }
    text_.append(plain.constData() + from, plain.size() - from);
}

int BoxTextIndex::toEditor(int boxPosition) const {
    // The n-th line break (zero-based) has its line feed at box position
    // editorPosition + n + 1; every line feed before boxPosition is one extra
    // character the editor does not count.
    int low = 0;
    int high = static_cast<int>(lineBreaks_.size());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (lineBreaks_[middle] + middle + 1 < boxPosition)
            low = middle + 1;
        else
            high = middle;
    }
    return boxPosition - low;
}

int BoxTextIndex::toBox(int editorPosition) const {
    const auto before = std::lower_bound(lineBreaks_.begin(), lineBreaks_.end(), editorPosition) -
                        lineBreaks_.begin();
    return editorPosition + static_cast<int>(before);
}

} // namespace zelmora::hyperlink
