/*
 * Zooms the page by rewriting the point size of each text fragment in its document. Steps from the
 * wheel or the zoom methods go through setPercent, which calls apply and then tells the listener.
 * Since sizes are overwritten, apply remembers the factor already in the text and the document
 * revision it left behind, and scales only by the difference. A newly loaded page needs a call of
 * apply, because setPercent returns early when the percentage is unchanged.
 */
#include "help/viewer/window/PageZoom.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zelmora::help {

namespace {

// The point size of text that names none: the view's font.
double defaultPointSize(const QTextEdit& view) {
    return view.font().pointSizeF();
}

} // namespace

// Must stay in ascending order: zoomIn and zoomOut search it by bisection.
const std::vector<int>& PageZoom::levels() {
    // About a tenth apart near the actual size, so one step shows; wider apart
    // at the ends, where a tenth would hardly show.
    static const std::vector<int> kLevels{50,  60,  70,  80,  90,  100, 110, 125,
                                          140, 160, 180, 200, 225, 250, 275, 300};
    return kLevels;
}

// The view becomes the parent and so deletes this object. The filter sits on the viewport because
// that is where a scroll area receives its wheel events.
PageZoom::PageZoom(QTextEdit& view, std::function<void(int)> changed)
    : QObject(&view), view_(view), changed_(std::move(changed)) {
    view_.viewport()->installEventFilter(this);
}

void PageZoom::zoomIn() {
    const auto& all = levels();
    // The first level above the current one: 100 gives 110, and so would 105. At 300 there is none
    // and nothing happens.
    const auto next = std::upper_bound(all.begin(), all.end(), percent_);
    if (next != all.end()) {
        setPercent(*next);
    }
}

void PageZoom::zoomOut() {
    const auto& all = levels();
    // Finds the first level not below the current one, so the level before it is the next smaller:
    // 100 gives 90, 105 gives 100.
    const auto next = std::lower_bound(all.begin(), all.end(), percent_);
    if (next != all.begin()) {
        setPercent(*std::prev(next));
    }
}

void PageZoom::actualSize() {
    setPercent(kActualSize);
}

void PageZoom::setPercent(int percent) {
    if (percent == percent_) {
        return;
    }
    percent_ = percent;
    apply();
    if (changed_) {
        changed_(percent_);
    }
}

void PageZoom::apply() {
    QTextDocument* document = view_.document();
    // Another edit of the document since the last apply also counts as a fresh page, so such edits
    // belong before apply.
    if (document->revision() != appliedRevision_) {
        appliedFactor_ = 1.0; // a page loaded afresh, at its compiled sizes
    }
    const double factor = percent_ / 100.0;
    // Going from 110 to 125 percent scales by 1.25 / 1.1, so text compiled at 10 points goes from
    // 11 to 12.5.
    const double scale = factor / appliedFactor_;
    if (std::abs(scale - 1.0) > 1e-9) {
        // Keeps the reader at the same place in the text.
        QScrollBar* scroll = view_.verticalScrollBar();
        // The place is kept as a share of the scroll range, as the range changes with the text:
        // 300 of 1200 becomes 375 of 1500.
        const double at = scroll->maximum() > 0 ? double(scroll->value()) / scroll->maximum() : 0.0;
        const double fallback = defaultPointSize(view_) * appliedFactor_;
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const double size = fragment.charFormat().fontPointSize();
                QTextCharFormat scaled;
                scaled.setFontPointSize((size > 0 ? size : fallback) * scale);
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(),
                                   QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(scaled);
            }
        }
        cursor.endEditBlock();
        scroll->setValue(int(std::lround(at * scroll->maximum())));
    }
    appliedFactor_ = factor;
    // Read after the edits above, which raise the revision themselves; an earlier value would make
    // the next apply take this page for a new one.
    appliedRevision_ = document->revision();
}

bool PageZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched == view_.viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta > 0) {
                zoomIn();
            } else if (delta < 0) {
                zoomOut();
            }
            // Consumed even when the vertical delta is 0, so a wheel turn with Ctrl does not
            // scroll the page as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelmora::help
