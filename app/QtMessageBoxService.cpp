/*
 * Shows a request as a modal QMessageBox and turns the pressed button into an answer; show()
 * blocks until the box is closed.
 */
#include "QtMessageBoxService.h"

#include <QMessageBox>

namespace zelmora {

namespace {

QMessageBox::Icon toQt(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Critical:
        return QMessageBox::Critical;
    case MessageBoxIcon::None:
        // Leaves the switch for the shared return, which also covers a value outside the
        // enumeration.
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBoxAnswer QtMessageBoxService::show(const MessageBoxRequest& request) {
    const bool yesNo = request.buttons == MessageBoxButtons::YesNo;
    // The callers break their lines themselves (CR LF); kept as given, since
    // the box would otherwise wrap long lines a second time.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(toQt(request.icon), request.title, QString(),
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok);
    // The white-space style works only in rich text, so the text has to be escaped: a "<" or "&"
    // in it would otherwise be read as markup.
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
                QStringLiteral("</p>"));
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    const int pressed = box.exec();
    // With Ok as the only button, closing the box in another way also counts as Ok.
    if (!yesNo) {
        return MessageBoxAnswer::Ok;
    }
    return pressed == QMessageBox::Yes ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

} // namespace zelmora
