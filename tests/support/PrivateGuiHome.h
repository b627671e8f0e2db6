// What every widget suite's main sets before its QApplication: Qt's
// offscreen platform (or the platform the test's environment names, as the
// window-manager suite names xcb), and settings, recent files and the last
// session in folders of this process alone: never the user's own, nor those
// of a suite CTest runs beside it. The folders go when it does.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

namespace zelmora::testing {

class PrivateGuiHome {
public:
    PrivateGuiHome() {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        if (home_.isValid()) {
            setenv("XDG_DATA_HOME", qPrintable(home_.filePath(QStringLiteral("data"))), 1);
            setenv("XDG_CONFIG_HOME", qPrintable(home_.filePath(QStringLiteral("config"))), 1);
        }
    }
    bool isValid() const { return home_.isValid(); }
    void remove() { home_.remove(); }

private:
    QTemporaryDir home_;
};

} // namespace zelmora::testing
