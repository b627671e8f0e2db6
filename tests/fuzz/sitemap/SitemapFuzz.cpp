// Any bytes as a help file's contents (.hhc) or index (.hhk), read as UTF-8
// by the sitemap reader the viewer fills its panes from. Properties: every
// entry has a name; no entry stands deeper than the reader's 64 levels (so
// walking and freeing the tree cannot exhaust the stack); there are no more
// entries than <object> tags and no more pages than <param> tags; every
// page named leads to an inner path of the file.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "help/viewer/chm/ChmArchive.h"
#include "help/viewer/chm/Sitemap.h"

namespace {

using zelmora::help::ChmArchive;
using zelmora::help::parseSitemap;
using zelmora::help::SitemapEntry;

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr std::size_t kMaxLevels = 65; // the top list and 64 nested ones

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "sitemap fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) {
        return 0;
    }
    const QString html =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<SitemapEntry> top = parseSitemap(html);

    const qsizetype objects = html.count(QLatin1String("<object"), Qt::CaseInsensitive);
    const qsizetype params = html.count(QLatin1String("<param"), Qt::CaseInsensitive);
    qsizetype entries = 0;
    qsizetype locals = 0;
    // Walked without recursion, so a deep tree tests the reader, not this loop.
    std::vector<std::pair<const std::vector<SitemapEntry>*, std::size_t>> pending{{&top, 1}};
    while (!pending.empty()) {
        const auto [list, level] = pending.back();
        pending.pop_back();
        check(level <= kMaxLevels, "entries nest at most 64 levels");
        for (const SitemapEntry& entry : *list) {
            ++entries;
            check(!entry.name.isEmpty(), "an entry has a name");
            for (const QString& local : entry.locals) {
                ++locals;
                check(ChmArchive::innerPathOf(local).startsWith(u'/'),
                      "a page named leads to an inner path");
            }
            if (!entry.children.empty()) {
                pending.emplace_back(&entry.children, level + 1);
            }
        }
    }
    check(entries <= objects, "every entry comes from an <object>");
    check(locals <= params, "every page comes from a <param>");
    return 0;
}
