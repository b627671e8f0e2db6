// Enter and Esc for a window of ours, as every dialog honours them: Enter
// runs the window's main command, Esc its way out.
//
// The window hears a key only once its focused control has let it go (the
// toolkit offers an unhandled key to the control's parents, up to the
// window), so whatever a control already does with the key stands: an open
// drop-down list takes Enter and Esc for its choice, a report target field
// reads its number on Enter; shortcuts (F1, the access keys) are dealt out
// before any control sees the key. A focused push button takes Enter as its
// own click, as in a dialog. The window's commands are its buttons' clicks,
// so a key runs the very path the button runs.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zelmora {

struct DialogKeyCommands {
    // Enter and the keypad's Enter; none leaves Enter to the controls.
    std::function<void()> enter;
    // Esc; none leaves it to the controls.
    std::function<void()> escape;
};

class DialogKeys final : public QObject {
public:
    // Gives `window`, a top-level widget, its keys; the handler is a child
    // of the window and lives as long as it.
    static void install(QWidget& window, DialogKeyCommands commands);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogKeys(QWidget& window, DialogKeyCommands commands);

    QWidget& window_;
    DialogKeyCommands commands_;
};

} // namespace zelmora
