#include "app/startup/DisplayCheck.h"

#include <QStringList>

namespace zelmora {

namespace {

const QString advice = QStringLiteral("; set DISPLAY, or run it in a desktop session or under "
                                      "xvfb-run");

} // namespace

DisplayEnvironment DisplayEnvironment::ofThisProcess() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY")};
}

std::optional<QString> missingDisplay(const QString& platformOption, const QString& displayOption,
                                      const DisplayEnvironment& environment) {
    const bool x11 = !displayOption.isEmpty() || !environment.display.isEmpty();
    const bool wayland = !environment.waylandDisplay.isEmpty();
    const QString requested =
        platformOption.isEmpty() ? environment.qpaPlatform.trimmed() : platformOption.trimmed();
    if (requested.isEmpty()) {
        if (x11 || wayland) {
            return std::nullopt;
        }
        return QStringLiteral("no DISPLAY or WAYLAND_DISPLAY is set") + advice;
    }
    // A list such as "wayland;xcb" is tried in order; any one that can work is enough.
    for (const QString& entry : requested.split(u';', Qt::SkipEmptyParts)) {
        // "xcb:arguments" gives a platform its own arguments.
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (name == QStringLiteral("xcb")) {
            if (x11) {
                return std::nullopt;
            }
        } else if (name.startsWith(QStringLiteral("wayland"))) {
            if (wayland) {
                return std::nullopt;
            }
        } else if (!name.isEmpty()) {
            // offscreen, minimal, vnc or a plug-in of its own: the toolkit's to judge.
            return std::nullopt;
        }
    }
    return QStringLiteral("the platform '%1' needs a display, and no DISPLAY or WAYLAND_DISPLAY "
                          "is set")
               .arg(requested) +
           advice;
}

} // namespace zelmora
