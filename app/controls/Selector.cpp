#include "app/controls/Selector.h"

#include <QAbstractItemView>
#include <QEvent>

namespace zelmora {

Selector::Selector(QWidget* parent) : QComboBox(parent) {}

bool Selector::listBuilt() const {
    // The list's view is a child of the popup, which is a child of the box.
    return findChild<QAbstractItemView*>() != nullptr;
}

void Selector::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !hintTaken_ && !listBuilt()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

QSize Selector::sizeHint() const {
    hintTaken_ = true;
    return QComboBox::sizeHint();
}

QSize Selector::minimumSizeHint() const {
    hintTaken_ = true;
    return QComboBox::minimumSizeHint();
}

} // namespace zelmora
