#include "hyperlink/FormPointer.h"

#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace zelmora::hyperlink {

void FormPointer::setMouseIcon(QWidget& window, const QCursor& icon) {
    window.setProperty(kMouseIconProperty, QVariant::fromValue(icon));
    if (window.property(kMousePointerProperty).toInt() == kCustom)
        window.setCursor(icon);
}

void FormPointer::setMousePointer(QWidget& window, QTextEdit& box, int kind) {
    window.setProperty(kMousePointerProperty, kind);
    const QVariant icon = window.property(kMouseIconProperty);
    if (kind == kCustom && icon.canConvert<QCursor>())
        window.setCursor(icon.value<QCursor>());
    else
        window.unsetCursor();
    box.viewport()->setCursor(window.cursor());
}

} // namespace zelmora::hyperlink
