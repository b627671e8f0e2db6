#include "app/services/QtProgramExit.h"

#include <QCoreApplication>

namespace zelmora {

// Every window is closed by now, so nothing is left to show; leaving the
// loop stops all further event handling.
void QtProgramExit::endNow() {
    QCoreApplication::exit(0);
}

} // namespace zelmora
