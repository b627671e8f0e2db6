#include "desktop/QtMessageBoxService.h"

#include <QMessageBox>
#include <QWidget>

namespace zelmora::desktop {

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
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBoxAnswer QtMessageBoxService::show(const MessageBoxRequest& request) {
    const bool yesNo = request.buttons == MessageBoxButtons::YesNo;
    // Owned by the window that raised it: the window manager keeps it above
    // that window and, when it closes, gives the keyboard back to that window
    // rather than to whichever window it picks (the disabled main window,
    // behind the advanced one, would swallow everything typed next).
    QWidget* owner = request.owner ? request.owner->window() : nullptr;
    QMessageBox box(toQt(request.icon), QString::fromStdString(request.title), QString(),
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, owner);
    if (!request.name.empty()) {
        box.setObjectName(QString::fromStdString(request.name));
    }
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    QString text = QString::fromStdString(request.text);
    if (request.lines == MessageBoxLines::AsGiven) {
        // Kept as given, since the box would otherwise wrap long lines a
        // second time.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box.setTextFormat(Qt::RichText);
        box.setText(QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
                    QStringLiteral("</p>"));
        box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    } else {
        box.setText(text);
    }
    const int pressed = box.exec();
    if (owner && owner->isVisible()) {
        // Asked for at once: the caller moves the focus into this window next,
        // and the window manager might hand the keyboard to another one.
        owner->activateWindow();
    }
    if (!yesNo) {
        return MessageBoxAnswer::Ok;
    }
    return pressed == QMessageBox::Yes ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

} // namespace zelmora::desktop
