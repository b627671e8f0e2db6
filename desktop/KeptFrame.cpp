/*
 * Brings a window back to its stored geometry and records later changes through an event filter on
 * that window. restore() checks the stored pair, sizes the window at once and leaves the position
 * to the first showing. From the first Show event on, moves and resizes refresh only the members;
 * hiding the window or destroying the keeper writes them out.
 */
#include "desktop/KeptFrame.h"

#include "desktop/FramePlacement.h"
#include "desktop/UserSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zelmora::desktop {

namespace {

QString frameKey(const QString& key) {
    return key + QStringLiteral("/frame");
}

QString clientKey(const QString& key) {
    return key + QStringLiteral("/client");
}

// No screen layout reaches this far; a larger value is a damaged file.
constexpr int kLargestSide = 1 << 20;

// The edges first: a side worked out from edges near int's ends overflows.
bool isWindowFrame(const QRect& frame, const QSize& client) {
    const auto onAScreen = [](int edge) { return edge >= -kLargestSide && edge <= kLargestSide; };
    const auto sane = [](int side) { return side >= 1 && side <= kLargestSide; };
    // The && chain reaches width() and height() only once all four edges are in range, where a
    // side is at most 2^21 + 1 and fits an int.
    return onAScreen(frame.left()) && onAScreen(frame.top()) && onAScreen(frame.right()) &&
           onAScreen(frame.bottom()) && sane(frame.width()) && sane(frame.height()) &&
           sane(client.width()) && sane(client.height()) && client.width() <= frame.width() &&
           client.height() <= frame.height();
}

} // namespace

void KeptFrame::keep(QWidget& window, const QString& key, QSize firstSize) {
    auto* keeper = new KeptFrame(window, key);
    keeper->restore(firstSize);
}

KeptFrame::KeptFrame(QWidget& window, QString key)
    : QObject(&window), window_(window), key_(std::move(key)) {
    window.installEventFilter(this);
}

// As a child, the keeper is deleted while the window is being torn down, so save() works from the
// members alone and doesn't query window_.
KeptFrame::~KeptFrame() {
    // The window goes without being hidden first when its owner goes.
    save();
}

void KeptFrame::restore(QSize firstSize) {
    const QSettings settings = userSettings();
    const QRect frame = settings.value(frameKey(key_)).toRect();
    const QSize client = settings.value(clientKey(key_)).toSize();
    // With nothing stored both values are null, with sides of 0, and take the same path as a
    // damaged entry.
    if (!isWindowFrame(frame, client)) {
        window_.resize(firstSize);
        placeFrameWhenFirstShown(window_, [](const QSize& frameSize, const QRect& available) {
            return centredIn(available, frameSize);
        });
        return;
    }
    QList<QRect> areas;
    qsizetype primary = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen()) {
            // The size before the append is the index this screen's area is about to get.
            primary = areas.size();
        }
        areas.append(screen->availableGeometry());
    }
    const QRect fitted = fittedOnScreens(frame, areas, primary);
    // The title bar and borders keep their size; the client gives up what
    // the frame lost.
    const QSize lost = frame.size() - fitted.size();
    // A 1000x800 frame with a 990x760 client, fitted to 900x700, loses 100x100 and leaves a client
    // of 890x660.
    window_.resize((client - lost).expandedTo(QSize(1, 1)));
    placeFrameWhenFirstShown(window_,
                             [at = fitted.topLeft()](const QSize&, const QRect&) { return at; });
}

bool KeptFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
            seen_ = true;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Geometry set before the first showing or while hidden is not recorded.
            if (seen_ && window_.isVisible()) {
                remember();
            }
            break;
        case QEvent::Hide:
            if (seen_) {
                remember();
                save();
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeptFrame::remember() {
    const QWindow* handle = window_.windowHandle();
    // Without a native window the margins are 0 and the frame equals the client, which
    // isWindowFrame() accepts.
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    // A maximised window is kept at the size it comes back to.
    const bool maximized = window_.isMaximized() || window_.isFullScreen();
    const QRect client = maximized ? window_.normalGeometry() : window_.geometry();
    frame_ = client.marginsAdded(margins);
    client_ = client.size();
}

void KeptFrame::save() const {
    // An entry that restore() would drop is not written over a usable one.
    if (!seen_ || !isWindowFrame(frame_, client_)) {
        return;
    }
    QSettings settings = userSettings();
    settings.setValue(frameKey(key_), frame_);
    settings.setValue(clientKey(key_), client_);
}

} // namespace zelmora::desktop
