/*
 * Supplies the menu bar's extension arrow under Fusion from stylePicture() images, gathered by
 * pngIcon() into one icon of several sizes. standardIcon() picks the set by orientation and layout
 * direction. Other requests, and a set with no picture at all, go on to the wrapped style.
 */
#include "app/startup/ExtensionButtonStyle.h"

#include "app/startup/StylePictures.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

#include <array>

namespace zelmora {

namespace {

// The pictures the common style reads for the two extension buttons, by
// the widths (horizontal) or heights (vertical) it has them in.
QIcon pngIcon(const QString& stem, const std::array<int, 3>& sizes) {
    QIcon icon;
    for (int size : sizes) {
        const QImage image = stylePicture(QStringLiteral("%1-%2").arg(stem).arg(size));
        // Skipping null images keeps the icon null when no size was found, which standardIcon()
        // relies on to fall back.
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

} // namespace

QIcon ExtensionButtonStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                         const QWidget* widget) const {
    const bool extension =
        which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
    if (extension &&
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        // The option's direction comes before the widget's, and the application's serves when both
        // are null. Only the horizontal arrow has a mirrored set, e.g. toolbar-ext-h-rtl-16 for
        // right to left.
        const Qt::LayoutDirection direction =
            option ? option->direction
                   : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
        const QIcon icon =
            which == SP_ToolBarVerticalExtensionButton
                ? pngIcon(QStringLiteral("toolbar-ext-v"), {5, 10, 20})
                : pngIcon(direction == Qt::RightToLeft ? QStringLiteral("toolbar-ext-h-rtl")
                                                       : QStringLiteral("toolbar-ext-h"),
                          {8, 16, 32});
        if (!icon.isNull()) {
            return icon;
        }
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

} // namespace zelmora
