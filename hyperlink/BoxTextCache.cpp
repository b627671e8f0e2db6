#include "hyperlink/BoxTextCache.h"

#include "hyperlink/BoxTextIndex.h"

#include <QTextEdit>

namespace zelmora::hyperlink {

BoxTextCache::BoxTextCache() = default;

BoxTextCache::~BoxTextCache() = default;

std::shared_ptr<const BoxTextIndex> BoxTextCache::indexOf(const QTextEdit& box) {
    QTextDocument* document = box.document();
    // The revision alone is not enough: Qt promises it grows only for a document
    // that was unmodified, and the change report alone misses blocked signals.
    if (index_ != nullptr && document_ == document && document->revision() == revision_ &&
        document->characterCount() == characterCount_)
        return index_;
    if (document_ != document)
        watch(document);
    index_ = std::make_shared<const BoxTextIndex>(*document);
    revision_ = document->revision();
    characterCount_ = document->characterCount();
    return index_;
}

void BoxTextCache::watch(QTextDocument* document) {
    QObject::disconnect(changes_);
    document_ = document;
    changes_ = connect(document, &QTextDocument::contentsChange, this, [this] { index_.reset(); });
}

} // namespace zelmora::hyperlink
