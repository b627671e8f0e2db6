#include "help/viewer/chm/Sitemap.h"

#include <QRegularExpression>

namespace zelmora::help {

namespace {

// Contents and indexes nest a few levels; no reader needs more than this.
constexpr std::size_t kMaxListDepth = 64;

// The three attributes the reader looks at, compiled once: compiling the
// pattern afresh for each tag cost more than reading the whole file.
QRegularExpression attributePattern(const char* name) {
    return QRegularExpression(QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))")
                                  .arg(QLatin1String(name)),
                              QRegularExpression::CaseInsensitiveOption);
}

QString attributeValue(const QString& attributes, const QRegularExpression& pattern) {
    const auto match = pattern.match(attributes);
    if (!match.hasMatch()) {
        return {};
    }
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedStart(group) >= 0) {
            QString value = match.captured(group);
            value.replace(QLatin1String("&quot;"), QLatin1String("\""));
            value.replace(QLatin1String("&lt;"), QLatin1String("<"));
            value.replace(QLatin1String("&gt;"), QLatin1String(">"));
            value.replace(QLatin1String("&amp;"), QLatin1String("&"));
            return value;
        }
    }
    return {};
}

} // namespace

std::vector<SitemapEntry> parseSitemap(const QString& html) {
    static const QRegularExpression tag(QStringLiteral("<(/?)(ul|object|param)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression typePattern = attributePattern("type");
    static const QRegularExpression namePattern = attributePattern("name");
    static const QRegularExpression valuePattern = attributePattern("value");
    std::vector<SitemapEntry> top;
    // The lists being filled, innermost last. A nested list belongs to the
    // entry just before it; one without such an entry continues its parent.
    std::vector<std::vector<SitemapEntry>*> lists{&top};
    bool inObject = false;
    bool sitemapObject = false;
    SitemapEntry pending;

    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const auto match = it.next();
        const bool closing = !match.captured(1).isEmpty();
        const QString name = match.captured(2).toLower();
        const QString attributes = match.captured(3);
        if (name == QLatin1String("ul")) {
            if (closing) {
                if (lists.size() > 1) {
                    lists.pop_back();
                }
            } else {
                // Deeper lists continue the one they are in: every walk over
                // the entries (and their destruction) recurses once a level,
                // and a damaged file could nest without end.
                auto* current = lists.back();
                const bool nests = !current->empty() && lists.size() <= kMaxListDepth;
                lists.push_back(nests ? &current->back().children : current);
            }
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                inObject = true;
                sitemapObject =
                    attributeValue(attributes, typePattern)
                        .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
                pending = {};
            } else if (inObject) {
                inObject = false;
                if (sitemapObject && !pending.name.isEmpty()) {
                    lists.back()->push_back(std::move(pending));
                }
            }
        } else if (name == QLatin1String("param") && inObject) {
            const QString parameter = attributeValue(attributes, namePattern);
            const QString value = attributeValue(attributes, valuePattern);
            if (parameter.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
                // An index entry may repeat Name for each page; the first names it.
                if (pending.name.isEmpty()) {
                    pending.name = value;
                }
            } else if (parameter.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0) {
                pending.locals.append(value);
            }
        }
    }
    return top;
}

} // namespace zelmora::help
