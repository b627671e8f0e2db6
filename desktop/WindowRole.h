// How the program's own top-level windows present themselves to a screen
// reader. A plain QWidget shown as a window is, to Qt's accessibility, a
// "client" area, which AT-SPI calls a filler: a reader does not announce it
// as a window when it opens or gains focus. installWindowRole() gives every
// such window the window role (AT-SPI's frame), as QMainWindow has; dialogs,
// main windows, menus, tooltips and every control keep the interface Qt
// gives them.
#pragma once

namespace zelmora::desktop {

// Once, after the QApplication exists and before the first window is shown.
void installWindowRole();

} // namespace zelmora::desktop
