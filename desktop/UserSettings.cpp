/*
 * Opens the settings under the application's name, which also stands in for the organisation when
 * none is set.
 */
#include "desktop/UserSettings.h"

#include <QCoreApplication>

namespace zelmora::desktop {

QSettings userSettings() {
    const QString program = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    return QSettings(organisation.isEmpty() ? program : organisation, program);
}

} // namespace zelmora::desktop
