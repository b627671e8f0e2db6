#include "desktop/FramePlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zelmora::desktop {

namespace {

// Waits on the window's native handle for its first exposure, places the
// window then and goes away. A child of the widget, so it goes with it.
class PendingPlacement final : public QObject {
public:
    PendingPlacement(QWidget& window, FrameTarget target)
        : QObject(&window), window_(window), target_(std::move(target)) {}

    void retarget(FrameTarget target) { target_ = std::move(target); }

    void apply() const {
        const QWindow* handle = window_.windowHandle();
        // Before the window manager has framed the window the margins read 0,
        // and the frame is taken to be the client area.
        const QMargins margins = handle ? handle->frameMargins() : QMargins();
        const QScreen* screen = window_.screen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        if (available.isValid()) {
            shrinkToFit(available.size().shrunkBy(margins));
        }
        const QSize frameSize = window_.size().grownBy(margins);
        QPoint frameTopLeft = target_(frameSize, available);
        if (available.isValid()) {
            frameTopLeft = keptWithin(available, frameSize, frameTopLeft);
        }
        // The client area is placed, not the frame: QWidget::move() would
        // subtract margins the widget cached before the frame existed.
        window_.setGeometry(
            QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window_.size()));
    }

private:
    // A window the user may resize is made small enough for the screen, down
    // to its minimum size; a fixed-size one keeps its size.
    void shrinkToFit(const QSize& room) const {
        if (window_.minimumSize() == window_.maximumSize()) {
            return;
        }
        const QSize fitting = window_.size().boundedTo(room).expandedTo(window_.minimumSize());
        if (fitting != window_.size()) {
            window_.resize(fitting);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched == window_.windowHandle() &&
            window_.windowHandle()->isExposed()) {
            apply();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    FrameTarget target_;
};

// Waits on the widget for its first Show event; by then it has its native
// handle, not yet mapped.
class FirstShowPlacement final : public QObject {
public:
    FirstShowPlacement(QWidget& window, FrameTarget target)
        : QObject(&window), window_(window), target_(std::move(target)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == &window_) {
            window_.removeEventFilter(this);
            placeFrame(window_, std::move(target_));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    FrameTarget target_;
};

PendingPlacement* pendingPlacementOf(const QWidget& window) {
    for (QObject* child : window.children()) {
        if (auto* pending = dynamic_cast<PendingPlacement*>(child)) {
            return pending;
        }
    }
    return nullptr;
}

// Worked in 64 bits: a frame read from a damaged settings file may be as
// long as int reaches, and its far edge past that. The result lies between
// availableStart and start, so it is an int again.
int keptWithinSpan(qint64 start, qint64 length, qint64 availableStart, qint64 availableLength) {
    return int(
        std::max(availableStart, std::min(start, availableStart + availableLength - length)));
}

// A side from a rectangle's edges, which is what it holds: right - left + 1
// overflows int for the widest ones.
qint64 sideOf(int first, int last) {
    return qint64(last) - first + 1;
}

qint64 overlapOf(qint64 start, qint64 length, qint64 areaStart, qint64 areaLength) {
    return std::max<qint64>(0, std::min(start + length, areaStart + areaLength) -
                                   std::max(start, areaStart));
}

} // namespace

QPoint keptWithin(const QRect& available, const QSize& frameSize, QPoint frameTopLeft) {
    return {
        keptWithinSpan(frameTopLeft.x(), frameSize.width(), available.x(), available.width()),
        keptWithinSpan(frameTopLeft.y(), frameSize.height(), available.y(), available.height())};
}

QPoint centredIn(const QRect& available, const QSize& frameSize) {
    QRect frame(QPoint(), frameSize);
    frame.moveCenter(available.center());
    return frame.topLeft();
}

void placeFrame(QWidget& window, FrameTarget target) {
    if (!window.windowHandle()) {
        window.winId(); // creates the native window
    }
    PendingPlacement* pending = pendingPlacementOf(window);
    if (pending) {
        pending->retarget(std::move(target));
    } else {
        pending = new PendingPlacement(window, std::move(target));
    }
    pending->apply();
    QWindow* handle = window.windowHandle();
    if (handle && handle->isExposed()) {
        delete pending;
        return;
    }
    if (handle) {
        handle->installEventFilter(pending);
    }
}

void placeFrameWhenFirstShown(QWidget& window, FrameTarget target) {
    new FirstShowPlacement(window, std::move(target));
}

QRect fittedOnScreens(const QRect& frame, const QList<QRect>& availableAreas, qsizetype primary) {
    if (availableAreas.isEmpty()) {
        return frame;
    }
    const qint64 left = frame.left();
    const qint64 top = frame.top();
    const qint64 width = sideOf(frame.left(), frame.right());
    const qint64 height = sideOf(frame.top(), frame.bottom());
    const auto within = [&](const QRect& area) {
        return width >= 1 && height >= 1 && left >= area.left() && top >= area.top() &&
               left + width <= area.left() + sideOf(area.left(), area.right()) &&
               top + height <= area.top() + sideOf(area.top(), area.bottom());
    };
    for (const QRect& area : availableAreas) {
        if (within(area)) {
            return frame;
        }
    }
    qsizetype best = primary >= 0 && primary < availableAreas.size() ? primary : 0;
    qint64 bestOverlap = 0;
    for (qsizetype i = 0; i < availableAreas.size(); ++i) {
        const QRect& area = availableAreas[i];
        const qint64 size = overlapOf(left, width, area.left(), sideOf(area.left(), area.right())) *
                            overlapOf(top, height, area.top(), sideOf(area.top(), area.bottom()));
        if (size > bestOverlap) {
            bestOverlap = size;
            best = i;
        }
    }
    const QRect& area = availableAreas[best];
    const qint64 areaWidth = sideOf(area.left(), area.right());
    const qint64 areaHeight = sideOf(area.top(), area.bottom());
    // A side that is no length at all takes the area's.
    const qint64 fittedWidth = width >= 1 ? std::min(width, areaWidth) : areaWidth;
    const qint64 fittedHeight = height >= 1 ? std::min(height, areaHeight) : areaHeight;
    return {keptWithinSpan(left, fittedWidth, area.left(), areaWidth),
            keptWithinSpan(top, fittedHeight, area.top(), areaHeight), int(fittedWidth),
            int(fittedHeight)};
}

} // namespace zelmora::desktop
