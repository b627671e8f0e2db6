// The one settings file of the user's that every window keeps its choices
// in (the recent setups, the report's target, the help viewer's frame).
// The program names no organisation, so the file takes the program's own
// name, as its data folder does.
#pragma once

#include <QSettings>

namespace zelmora::desktop {

QSettings userSettings();

} // namespace zelmora::desktop
