// Selectors that take the mouse wheel only while they have the focus.
//
// A Qt selector changes its choice on a wheel notch wherever the pointer
// rests, also when the user only scrolls past it: on the speaker count that
// resets every entry, on a unit selector it switches feet and meters. Each
// guarded selector takes the focus by click or Tab only, and a wheel event
// over it while it has no focus goes on to its parent as unhandled.
#pragma once

#include <QObject>

class QWidget;

namespace zelmora {

class WheelNeedsFocus final : public QObject {
public:
    // Guards every selector (QComboBox) inside `window`; the guard is a
    // child of the window and lives as long as it.
    static void guardSelectors(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelNeedsFocus(QObject* parent) : QObject(parent) {}
};

} // namespace zelmora
