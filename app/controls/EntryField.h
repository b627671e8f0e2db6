// A plain-text entry field of either window. Entering it selects its whole
// text so typing replaces it, by the keyboard as by the click that gives it
// the focus (a further click places the caret, as in an address bar);
// leaving it empty puts its default back. Nothing else is checked while
// typing: the text is read only where it is used.
#pragma once

#include <QLineEdit>

namespace zelmora {

// The text every per-channel field and listening distance starts with, and
// what the speaker-count change and "C&ancel" put back.
inline constexpr QLatin1String kDefaultEntry("0");

class EntryField : public QLineEdit {
    Q_OBJECT
public:
    // The font comes first: a line edit lays its text out as soon as it has
    // it, and again for every font it is given afterwards.
    EntryField(QString defaultText, const QFont& font, QWidget* parent);

    const QString& defaultText() const { return defaultText_; }

    // Selects the whole text so that typing replaces it, and selects it
    // again when the field next gets the focus until the user types or
    // clicks: a message box that is closing hands the keyboard back to the
    // window later, and the toolkit may clear the selection on the way.
    void selectForReplacement();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString defaultText_;
    // The left press now going on is the one that gave the field the focus.
    bool pressGaveFocus_ = false;
    bool replacementPending_ = false;
};

} // namespace zelmora
