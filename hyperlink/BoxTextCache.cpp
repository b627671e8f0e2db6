#include "BoxTextCache.h"

#include "BoxTextIndex.h"

#include <QTextEdit>

BoxTextCache::BoxTextCache() = default;

BoxTextCache::~BoxTextCache() = default;

std::shared_ptr<const BoxTextIndex> BoxTextCache::indexOf(const QTextEdit& box) {
    QTextDocument* document = box.document();
    // The revision alone is not enough: Qt promises it grows only for a document
    // that was unmodified, and the change report alone misses blocked signals.
    if (m_index != nullptr && m_document == document && document->revision() == m_revision &&
        document->characterCount() == m_characterCount)
        return m_index;
    if (m_document != document)
        watch(document);
    m_index = std::make_shared<const BoxTextIndex>(*document);
    m_revision = document->revision();
    m_characterCount = document->characterCount();
    return m_index;
}

void BoxTextCache::watch(QTextDocument* document) {
    QObject::disconnect(m_changes);
    m_document = document;
    m_changes =
        connect(document, &QTextDocument::contentsChange, this, [this] { m_index.reset(); });
}
