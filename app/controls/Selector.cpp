#include "app/controls/Selector.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>

namespace zelmora {

Selector::Selector(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, &Selector::markChosenEntry);
}

bool Selector::listBuilt() const {
    // The list's view is a child of the popup, which is a child of the box.
    return findChild<QAbstractItemView*>() != nullptr;
}

void Selector::hidePopup() {
    QComboBox::hidePopup();
    markChosenEntry();
}

void Selector::markChosenEntry() {
    if (!listBuilt()) {
        return;
    }
    QItemSelectionModel* selection = view()->selectionModel();
    const QModelIndex chosen = model()->index(currentIndex(), modelColumn(), rootModelIndex());
    // Selected without becoming the list's current item: a new current item
    // is reported as highlighted, as if the pointer went over it.
    if (chosen.isValid()) {
        selection->select(chosen, QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clearSelection();
    }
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
