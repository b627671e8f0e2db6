#include "BoxTextIndex.h"

#include <QTextDocument>

#include <algorithm>

BoxTextIndex::BoxTextIndex(const QTextDocument& document) {
    // toPlainText gives one '\n' per editor line break (paragraph or line
    // separator) and keeps every other character in place, so counting '\n'
    // lines the editor's positions up with ours.
    const QString plain = document.toPlainText();
    for (qsizetype at = plain.indexOf(QLatin1Char('\n')); at >= 0;
         at = plain.indexOf(QLatin1Char('\n'), at + 1))
        m_lineBreaks.push_back(static_cast<int>(at));
    if (m_lineBreaks.empty()) {
        m_text = plain;
        return;
    }
    // Copied piecewise between the known line breaks: far quicker on long texts
    // than a search-and-replace.
    m_text.reserve(plain.size() + static_cast<qsizetype>(m_lineBreaks.size()));
    qsizetype from = 0;
    for (const int lineFeed : m_lineBreaks) {
        m_text.append(plain.constData() + from, lineFeed - from);
        m_text.append(QLatin1String("\r\n"));
        from = lineFeed + 1;
    }
    m_text.append(plain.constData() + from, plain.size() - from);
}

int BoxTextIndex::toEditor(int boxPosition) const {
    // The n-th line break (zero-based) has its line feed at box position
    // editorPosition + n + 1; every line feed before boxPosition is one extra
    // character the editor does not count.
    int low = 0;
    int high = static_cast<int>(m_lineBreaks.size());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_lineBreaks[middle] + middle + 1 < boxPosition)
            low = middle + 1;
        else
            high = middle;
    }
    return boxPosition - low;
}

int BoxTextIndex::toBox(int editorPosition) const {
    const auto before = std::lower_bound(m_lineBreaks.begin(), m_lineBreaks.end(), editorPosition) -
                        m_lineBreaks.begin();
    return editorPosition + static_cast<int>(before);
}
