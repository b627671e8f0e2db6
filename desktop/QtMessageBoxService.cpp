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

namespace {

QMessageBox::StandardButtons standardButtons(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxButtons::SaveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    case MessageBoxButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton defaultButton(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::YesNo:
        return QMessageBox::Yes;
    case MessageBoxButtons::SaveDiscardCancel:
        return QMessageBox::Save;
    case MessageBoxButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

MessageBoxAnswer answerOf(int pressed) {
    switch (pressed) {
    case QMessageBox::Yes:
        return MessageBoxAnswer::Yes;
    case QMessageBox::No:
        return MessageBoxAnswer::No;
    case QMessageBox::Save:
        return MessageBoxAnswer::Save;
    case QMessageBox::Discard:
        return MessageBoxAnswer::Discard;
    case QMessageBox::Cancel:
        return MessageBoxAnswer::Cancel;
    default:
        return MessageBoxAnswer::Ok;
    }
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
                    standardButtons(request.buttons), owner);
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
        box.setDefaultButton(defaultButton(request.buttons));
    } else {
        box.setText(text);
    }
    const int pressed = box.exec();
    if (owner && owner->isVisible()) {
        // Asked for at once: the caller moves the focus into this window next,
        // and the window manager might hand the keyboard to another one.
        owner->activateWindow();
    }
    if (request.buttons == MessageBoxButtons::Ok) {
        return MessageBoxAnswer::Ok;
    }
    // Esc and the close control answer No or Cancel, never the default.
    if (yesNo && pressed != QMessageBox::Yes) {
        return MessageBoxAnswer::No;
    }
    return answerOf(pressed);
}

} // namespace zelmora::desktop
