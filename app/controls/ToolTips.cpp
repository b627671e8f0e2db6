#include "app/controls/ToolTips.h"

#include "app/controls/EngineTexts.h"

#include <QWidget>

#include <array>

namespace zelmora {
namespace ToolTips {

bool set(QWidget& window, const QString& objectName, const QString& text) {
    QWidget* control = window.findChild<QWidget*>(objectName);
    if (control == nullptr) {
        return false;
    }
    // A plain tip runs on in one line across the screen; the toolkit
    // wraps only rich text.
    control->setToolTip(QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()));
    // A control without a description would be described by the tip's
    // markup; a field keeps its unit as its description.
    if (control->accessibleDescription().isEmpty()) {
        control->setAccessibleDescription(text);
    }
    return true;
}

QString channelWords(Channel channel) {
    // In the channels' order (LF … CR).
    static constexpr std::array<const char*, kChannelCount> kWords{
        "left front",     "right front", "centre front", "left surround",
        "right surround", "left rear",   "right rear",   "centre rear"};
    return QStringLiteral("the %1 (%2)")
        .arg(QLatin1String(kWords[static_cast<int>(channel)]), codeText(channel));
}

} // namespace ToolTips
} // namespace zelmora
