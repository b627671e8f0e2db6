/*
 * Opens settings under the application's organisation, or its own name when that is empty, so set
 * the names first.
 */
#include "platform/UserSettings.h"

#include <QCoreApplication>

namespace zelmora::platform {

QSettings userSettings() {
    const QString program = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    return QSettings(organisation.isEmpty() ? program : organisation, program);
}

} // namespace zelmora::platform
