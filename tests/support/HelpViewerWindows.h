// The help viewer's windows as the program shows them. They come from the
// viewer's library, which the program loads at run time, so a test program
// cannot name their class: it knows them by their object name and reads
// them through their Qt controls, as a UI test tool would.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTextBrowser>

#include <vector>

namespace zelmora::testing {

// The viewer windows on the screen.
inline std::vector<QMainWindow*> visibleHelpViewers() {
    std::vector<QMainWindow*> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* viewer = qobject_cast<QMainWindow*>(widget);
        if (viewer && viewer->objectName() == QStringLiteral("ChmViewerWindow") &&
            viewer->isVisible()) {
            viewers.push_back(viewer);
        }
    }
    return viewers;
}

// The page shown, by its path inside the help file ("/mainwindow.htm").
inline QString shownHelpPage(const QWidget& viewer) {
    const auto* page = viewer.findChild<QTextBrowser*>(QStringLiteral("topicView"));
    return page ? page->source().path() : QString();
}

// The navigation tab in front, as its caption reads ("Contents").
inline QString shownHelpTab(const QWidget& viewer) {
    const auto* tabs = viewer.findChild<QTabWidget*>(QStringLiteral("navigationTabs"));
    return tabs ? tabs->tabText(tabs->currentIndex()).remove(u'&') : QString();
}

} // namespace zelmora::testing
