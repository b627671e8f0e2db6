// What a help page may hold before Qt's rich-text import sees it. The import
// takes time that grows with the square of how deeply elements nest, so a
// damaged page of unclosed tags would hold the window for minutes. One
// linear pass over the page's bytes bounds its size, its number of tags and
// how deeply they nest, reading tags as the import does: a closing tag ends
// the nearest open element of its name and is ignored when none is open, and
// a list item, paragraph, cell, row, term or option ends an open one of its
// kind. The bounds are far beyond any real help page.
#pragma once

#include <QByteArrayView>

namespace zelmora::help {

struct PageMarkupLimits {
    qsizetype bytes = 1024 * 1024;
    qsizetype tags = 20000;
    qsizetype depth = 512;
};

// True when `html` keeps within `limits`.
bool pageWithinLimits(QByteArrayView html, const PageMarkupLimits& limits = {});

} // namespace zelmora::help
