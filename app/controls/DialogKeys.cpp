/*
 * Watches the key presses that reach a window and runs its Enter or Esc command. Returning true
 * ends the handling of a key; false lets the window treat it as usual.
 */
#include "app/controls/DialogKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace zelmora {

void DialogKeys::install(QWidget& window, DialogKeyCommands commands) {
    // Not a leak: the constructor makes the window the parent, which deletes the handler.
    new DialogKeys(window, std::move(commands));
}

DialogKeys::DialogKeys(QWidget& window, DialogKeyCommands commands)
    : QObject(&window), window_(window), commands_(std::move(commands)) {
    window.installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Shift+Enter, Ctrl+Enter and their kind are left to the controls.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        // The keypad's Enter carries KeypadModifier, which the mask drops, so it is not turned
        // away here.
        return false;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && commands_.enter) {
        auto* button = qobject_cast<QPushButton*>(window_.focusWidget());
        // With no focused widget, another kind of control or a disabled button, Enter goes to the
        // main command.
        if (button && button->isEnabled()) {
            button->click();
        } else {
            commands_.enter();
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape && commands_.escape) {
        commands_.escape();
        return true;
    }
    return false;
}

} // namespace zelmora
