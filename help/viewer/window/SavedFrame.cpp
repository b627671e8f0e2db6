#include "help/viewer/window/SavedFrame.h"

#include <QSettings>
#include <QVariant>

#include "desktop/FramePlacement.h"

namespace zelmora::help {

namespace {

const QString kFrameKey = QStringLiteral("helpViewer/frame");
const QString kSizeKey = QStringLiteral("helpViewer/size");
const QString kMaximizedKey = QStringLiteral("helpViewer/maximized");

// Far beyond any layout of screens side by side, and small enough that an
// edge plus a side always stays within int.
constexpr qint64 kLargestSide = 1 << 16;
constexpr qint64 kFarthestEdge = 1 << 20;

bool isSide(qint64 length) {
    return length >= 1 && length <= kLargestSide;
}

bool isEdge(qint64 coordinate) {
    return coordinate >= -kFarthestEdge && coordinate <= kFarthestEdge;
}

} // namespace

void saveViewerFrame(QSettings& settings, const ViewerFrame& frame) {
    settings.setValue(kFrameKey, frame.frame);
    settings.setValue(kSizeKey, frame.client);
    settings.setValue(kMaximizedKey, frame.maximized);
}

std::optional<ViewerFrame> savedViewerFrame(const QSettings& settings) {
    // The rectangle's corners are what it holds; its width and height are
    // worked out from them here, in 64 bits, as a damaged file may put them
    // anywhere.
    const QRect stored = settings.value(kFrameKey).toRect();
    const qint64 left = stored.left();
    const qint64 top = stored.top();
    const qint64 width = qint64(stored.right()) - left + 1;
    const qint64 height = qint64(stored.bottom()) - top + 1;
    const QSize client = settings.value(kSizeKey).toSize();
    if (!isEdge(left) || !isEdge(top) || !isSide(width) || !isSide(height) ||
        !isSide(client.width()) || !isSide(client.height()) || client.width() > width ||
        client.height() > height) {
        return std::nullopt;
    }
    return ViewerFrame{QRect(int(left), int(top), int(width), int(height)), client,
                       settings.value(kMaximizedKey).toBool()};
}

ViewerFrame restoredViewerFrame(const ViewerFrame& saved, const QList<QRect>& availableAreas,
                                qsizetype primary) {
    const QRect fitted = desktop::fittedOnScreens(saved.frame, availableAreas, primary);
    const QSize border = saved.frame.size() - saved.client;
    return {fitted, (fitted.size() - border).expandedTo(QSize(1, 1)), saved.maximized};
}

} // namespace zelmora::help
