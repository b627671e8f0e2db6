#include "EntryField.h"

#include <QFocusEvent>

namespace zelmora {

namespace {

// The focus stays in the field while a popup or another application takes
// the keyboard for a moment, so these are not a visit ending.
bool leavesField(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

EntryField::EntryField(QString defaultText, QWidget* parent)
    : QLineEdit(defaultText, parent), defaultText_(std::move(defaultText)) {}

void EntryField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (leavesField(event->reason())) {
        setSelection(0, static_cast<int>(text().length()));
    }
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!leavesField(event->reason())) {
        return;
    }
    // Only a truly empty text counts; blanks are the user's and stay.
    if (text().isEmpty()) {
        setText(defaultText_);
    }
    setCursorPosition(0);
}

} // namespace zelmora
