/*
 * BoxTextCache.h - keeps the index of the last box text the control read, so
 * that hovering over a long text does not read the whole text again on every
 * mouse move.
 *
 * The kept index is handed out only while it is certainly the document's
 * current text: it is dropped on the document's first change report (text and
 * format changes look alike there, so both drop it), and before use it must
 * still match the document's revision and length, which also catches a change
 * made with the document's signals blocked or inside an edit block that has not
 * ended yet. Another document (another box, or the box given a new document)
 * gets a fresh index. Users hold the index they were given as a shared pointer,
 * so dropping it never pulls the text from under a running call.
 */
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTextDocument>

#include <memory>

class QTextEdit;

namespace zelmora::hyperlink {

class BoxTextIndex;

class BoxTextCache : public QObject {
public:
    BoxTextCache();
    ~BoxTextCache() override;

    // The index of the box's current text: the kept one while that text is
    // unchanged, else a newly read one, which is then kept.
    std::shared_ptr<const BoxTextIndex> indexOf(const QTextEdit& box);

private:
    void watch(QTextDocument* document);

    QPointer<QTextDocument> document_;
    QMetaObject::Connection changes_;
    std::shared_ptr<const BoxTextIndex> index_;
    int revision_ = 0;
    int characterCount_ = 0;
};

} // namespace zelmora::hyperlink
