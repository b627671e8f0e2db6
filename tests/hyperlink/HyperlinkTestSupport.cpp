/*
 * Shows a text box in a window, turns an editor position into mouse twips, and reads the character
 * formats back as a mask. A hover runs from twipsOverCharacter() into RichWordOver(), and what the
 * control then signals ends up in events. The text has to be set before a position is asked for,
 * because the twips come from the box's current layout.
 */
#include "tests/hyperlink/HyperlinkTestSupport.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zelmora::hyperlink::testing {

namespace {
// Has to match the 15.0f that FixedScreen reports by default, or a hover lands on another
// character.
constexpr float kTwipsPerPixel = 15.0f;
}

LinkWindow::LinkWindow() : window(std::make_unique<QWidget>()) {
    window->setObjectName(QStringLiteral("frmTest"));
    box = new QTextEdit(window.get());
    box->setObjectName(QStringLiteral("RichTextBox1"));
    box->setGeometry(10, 10, 4000, 200);
    window->resize(4020, 220);
    window->show();
}

void LinkWindow::setText(const QString& plainText) {
    box->setPlainText(plainText);
}

// Takes the midpoint between the cursor edges at index and index + 1, so index + 1 must be a valid
// position too. With edges at 20 and 28 and a frame 1 pixel wide, x is 24 + 1 = 25 pixels, or 375
// twips.
QPointF LinkWindow::twipsOverCharacter(int index) const {
    QTextCursor at(box->document());
    at.setPosition(index);
    const QRect left = box->cursorRect(at);
    at.setPosition(index + 1);
    const QRect right = box->cursorRect(at);
    const QPoint inViewport((left.left() + right.left()) / 2, left.center().y());
    const QPoint inBox = box->viewport()->mapTo(box, inViewport);
    return {inBox.x() * kTwipsPerPixel, inBox.y() * kTwipsPerPixel};
}

QString formatMask(const QTextEdit& box, std::int32_t colour) {
    const QString text = box.toPlainText();
    // Red sits in the low byte: 0xFF0000 gives red 0, green 0, blue 255.
    const QColor urlColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    QString mask;
    QTextCursor cursor(box.document());
    for (int i = 0; i < text.size(); ++i) {
        // charFormat() describes the character before the cursor, hence i + 1. After a line break
        // it would describe the next line's first character instead, so breaks are ruled out
        // below.
        cursor.setPosition(i + 1);
        const QTextCharFormat format = cursor.charFormat();
        const bool url = text.at(i) != QLatin1Char('\n') && format.fontUnderline() &&
                         format.foreground().color() == urlColour;
        mask.append(url ? QLatin1Char('^') : QLatin1Char('.'));
    }
    return mask;
}

// opener and screen are declared before control, so they exist before it is built and outlive it.
ControlWithFakes::ControlWithFakes() : control(std::make_unique<Hyperlink>(opener, screen)) {
    QObject::connect(control.get(), &Hyperlink::URLChanged, control.get(),
                     [this] { events << control->URL(); });
}

HyperlinkFailure ControlWithFakes::hover(LinkWindow& link, int index) {
    const QPointF twips = link.twipsOverCharacter(index);
    float x = static_cast<float>(twips.x());
    float y = static_cast<float>(twips.y());
    return control->RichWordOver(link.window.get(), link.box, x, y);
}

} // namespace zelmora::hyperlink::testing
