#include "app/controls/SelectorAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace zelmora {

namespace {

QAccessibleInterface* selectorFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) {
        return nullptr;
    }
    auto* selector = qobject_cast<QComboBox*>(object);
    // An editable one has a text field inside, which Qt's own interface
    // exposes; the program has none.
    if (selector == nullptr || selector->isEditable()) {
        return nullptr;
    }
    return new SelectorAccessible(selector);
}

} // namespace

SelectorAccessible::SelectorAccessible(QComboBox* selector)
    : QAccessibleWidget(selector, QAccessible::ComboBox) {}

QComboBox* SelectorAccessible::selector() const {
    return static_cast<QComboBox*>(widget());
}

QString SelectorAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return selector()->currentText();
    }
    if (kind == QAccessible::Name) {
        // Its own name, else its label's caption without the access key mark.
        const QString name = QAccessibleWidget::text(kind);
        return name.isEmpty() ? selector()->currentText() : name;
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State SelectorAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = selector()->view()->isVisible();
    return state;
}

int SelectorAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* SelectorAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(selector()->view()) : nullptr;
}

int SelectorAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child->object() == selector()->view() ? 0 : -1;
}

QStringList SelectorAccessible::actionNames() const {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void SelectorAccessible::doAction(const QString& action) {
    if (action == showMenuAction() || action == pressAction()) {
        if (selector()->view()->isVisible()) {
            selector()->hidePopup();
        } else {
            selector()->showPopup();
        }
        return;
    }
    QAccessibleWidget::doAction(action);
}

void SelectorAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(selectorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zelmora
