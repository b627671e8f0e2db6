#include "app/controls/WheelNeedsFocus.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace zelmora {

void WheelNeedsFocus::guardSelectors(QWidget& window) {
    auto* guard = new WheelNeedsFocus(&window);
    for (QComboBox* selector : window.findChildren<QComboBox*>()) {
        // Qt's own policy for selectors, WheelFocus, lets the wheel take the
        // focus too.
        selector->setFocusPolicy(Qt::StrongFocus);
        selector->installEventFilter(guard);
    }
}

bool WheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const auto* selector = qobject_cast<QWidget*>(watched);
        if (selector && !selector->hasFocus()) {
            // Ignored, so Qt offers it to the parent, which may scroll.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelmora
