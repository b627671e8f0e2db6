#include "app/controls/EntryField.h"

#include "setup/SetupFileBytes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace zelmora {

namespace {

// The focus stays in the field while a popup or another application takes
// the keyboard for a moment, so these are not a visit ending.
bool leavesField(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

EntryField::EntryField(QString defaultText, const QFont& font, QWidget* parent)
    : QLineEdit(parent), defaultText_(std::move(defaultText)) {
    setFont(font);
    // The toolkit's own limit (32767) would cut a longer text a setup holds,
    // silently, and the next save would store the cut text. No field can
    // hold more characters than a setup file may have bytes.
    setMaxLength(static_cast<int>(setup::kMaxSetupBytes));
    setText(defaultText_);
}

void EntryField::selectForReplacement() {
    replacementPending_ = true;
    selectAll();
}

void EntryField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (leavesField(event->reason()) || replacementPending_) {
        setSelection(0, static_cast<int>(text().length()));
    }
    // The toolkit gives the focus before it delivers the press that asked
    // for it; that press and its release would drop the selection.
    pressGaveFocus_ = event->reason() == Qt::MouseFocusReason;
}

void EntryField::keyPressEvent(QKeyEvent* event) {
    replacementPending_ = false;
    QLineEdit::keyPressEvent(event);
}

void EntryField::mousePressEvent(QMouseEvent* event) {
    replacementPending_ = false;
    if (event->button() != Qt::LeftButton) {
        pressGaveFocus_ = false;
    }
    QLineEdit::mousePressEvent(event);
}

void EntryField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressGaveFocus_) {
        return;
    }
    pressGaveFocus_ = false;
    // A drag on that first press chose part of the text; that choice stands.
    if (!hasSelectedText()) {
        selectAll();
    }
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    pressGaveFocus_ = false;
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
