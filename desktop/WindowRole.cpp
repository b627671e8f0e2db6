#include "desktop/WindowRole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QWidget>

namespace zelmora::desktop {

namespace {

QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Qt asks once for each class of the object's chain, most derived first;
    // answering only for that one leaves the classes Qt knows to Qt.
    if (widget == nullptr || className != QLatin1String(object->metaObject()->className()) ||
        widget->windowType() != Qt::Window || qobject_cast<QDialog*>(widget) != nullptr ||
        qobject_cast<QMainWindow*>(widget) != nullptr) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void installWindowRole() {
    QAccessible::installFactory(windowInterface);
}

} // namespace zelmora::desktop
