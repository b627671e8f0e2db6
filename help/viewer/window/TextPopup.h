// A help text pop-up: a small borderless window at a screen point showing
// plain text in the colours and font the caller asked for, closed by the
// next click or key press.
#pragma once

#include <QFont>
#include <QFrame>

class QLabel;

namespace zelmora::help {

class TextPopup : public QFrame {
public:
    // Colours as 0x00BBGGRR. When both are the same the text would vanish,
    // so the system's tool-tip colours are used instead.
    TextPopup(const QString& text, QPoint at, std::uint32_t foreground, std::uint32_t background,
              const QFont& font, QWidget* owner);

    // "Face, size, charset, styles" as the help class writes it, e.g.
    // "Arial, 10, ascii, Bold Italic Underline".
    static QFont fontFromText(const QString& text);
    static QColor colorFromColorRef(std::uint32_t color);

    QString text() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* label_ = nullptr;
};

} // namespace zelmora::help
