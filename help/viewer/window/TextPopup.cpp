/*
 * Builds a popup window around one word-wrapped label, sizes it to the text and puts it at the
 * given point. The constructor converts the colour numbers itself but takes a ready QFont, so a
 * caller holding a font description runs it through fontFromText first. A mouse or key press
 * closes the window, which also destroys it.
 */
#include "help/viewer/window/TextPopup.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zelmora::help {

TextPopup::TextPopup(const QString& text, QPoint at, std::uint32_t foreground,
                     std::uint32_t background, const QFont& font, QWidget* owner)
    : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("helpTextPopup"));
    setAccessibleName(tr("Help pop-up"));
    // Closing deletes the object, so it must be created with new, and a plain pointer to it
    // dangles once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    label_ = new QLabel(text, this);
    label_->setObjectName(QStringLiteral("popupText"));
    label_->setAccessibleName(tr("Help pop-up text"));
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setMaximumWidth(400);
    label_->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(label_);

    QPalette colors = palette();
    if (foreground != background) {
        colors.setColor(QPalette::Window, colorFromColorRef(background));
        colors.setColor(QPalette::WindowText, colorFromColorRef(foreground));
    } else {
        colors.setColor(QPalette::Window, colors.color(QPalette::ToolTipBase));
        colors.setColor(QPalette::WindowText, colors.color(QPalette::ToolTipText));
    }
    setPalette(colors);
    label_->setPalette(colors);
    setAutoFillBackground(true);
    // The size depends on the label's text, font and wrap width, so it is taken after these are
    // set.
    adjustSize();
    move(at);
}

QString TextPopup::text() const {
    return label_->text();
}

// The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
QColor TextPopup::colorFromColorRef(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// A part that is missing, blank or unusable, such as a size of 0, leaves the default font's value;
// the third part is never read.
QFont TextPopup::fontFromText(const QString& text) {
    const QStringList parts = text.split(u',');
    QFont font;
    if (!parts.isEmpty() && !parts[0].trimmed().isEmpty()) {
        font.setFamily(parts[0].trimmed());
    }
    if (parts.size() > 1) {
        bool ok = false;
        const double points = parts[1].trimmed().toDouble(&ok);
        if (ok && points > 0) {
            font.setPointSizeF(points);
        }
    }
    if (parts.size() > 3) {
        const QStringList styles = parts[3].split(u' ', Qt::SkipEmptyParts);
        for (const QString& style : styles) {
            if (style.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0) {
                font.setBold(true);
            } else if (style.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0) {
                font.setItalic(true);
            } else if (style.compare(QLatin1String("Underline"), Qt::CaseInsensitive) == 0) {
                font.setUnderline(true);
            }
        }
    }
    return font;
}

void TextPopup::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

void TextPopup::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

} // namespace zelmora::help
