// The window of the built-in help viewer for one compiled help file: a
// navigation pane with the file's contents, index and full-text search
// beside a page view that shows the file's pages with their links and
// images read from inside the file. A page opened from the search results
// shows the searched words highlighted until the reader goes elsewhere.
// A status line reports what could not be shown and how many topics a
// search found; the window menu carries the "Jump to URL…" command. A
// toolbar and keys go back, forward and home, print the page, zoom it and
// find text in it; the contents follow the page shown. The window's size
// and place are kept between runs and brought back onto today's screens.
#pragma once

#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <memory>

#include "help/viewer/chm/ChmArchive.h"
#include "help/viewer/search/SearchQuery.h"

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelmora::help {

class ChmPageView;
class PageFindBar;
class PageZoom;

class ChmViewerWindow : public QMainWindow {
public:
    enum class Pane { Contents = 0, Index = 1, Search = 2 };

    explicit ChmViewerWindow(std::unique_ptr<ChmArchive> archive);
    ~ChmViewerWindow() override;

    const ChmArchive& archive() const { return *archive_; }

    // False (and a status line) when the page is not in the file.
    bool showPage(const QString& page);
    void showDefaultPage();
    void showPane(Pane pane);
    Pane currentPane() const;
    // Fills the search pane with `query` and, when asked, runs it.
    void setSearch(const QString& query, bool execute);
    void runSearch();
    void setStatus(const QString& text);
    QString statusText() const;
    // Inner path of the page shown ("/page.htm"), empty before the first.
    QString currentPage() const;

    // Removes the window-menu command with this id; false when there is none.
    bool removeWindowMenuCommand(std::uint32_t commandId);
    // Asks for an address inside the file (or a full link) and shows it.
    void jumpToUrl();

    // Shows the window restored from minimised (maximised or full screen
    // stay so), in front and active.
    void bringToFront();
    // Opens the print preview of the page shown.
    void printPreview();
    // Prints the page shown as it is zoomed.
    void printPage(QPrinter& printer) const;
    // The page's zoom in percent of the compiled text sizes.
    int zoomPercent() const;

    // Runs the window's modal dialogs; tests answer them without blocking.
    using DialogRunner = std::function<void(QDialog&)>;
    void setDialogRunner(DialogRunner runner);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void placeControls();
    void connectHandlers();
    void fillContents();
    void fillIndex();
    void selectContentsItemFor(const QString& page);
    void openLink(const QUrl& url);
    void showSearchResult(const QString& page);
    void highlightSearchHits();
    void createToolBar();
    void pageChanged();
    void updateCommands();
    void zoomChanged(int percent);
    void closeFindBarOrWindow();
    void focusPane(Pane pane);
    void restoreFrame();
    void saveFrame() const;

    std::unique_ptr<ChmArchive> archive_;
    QTabWidget* navigation_ = nullptr;
    QTreeWidget* contentsTree_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    QListWidget* indexList_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QListWidget* searchResults_ = nullptr;
    ChmPageView* pageView_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QLabel* status_ = nullptr;
    // The search whose results are listed: a result opened later highlights
    // what was searched then, whatever the search field holds by now.
    SearchQuery listedSearch_;

    PageFindBar* findBar_ = nullptr;
    PageZoom* zoom_ = nullptr;
    QLabel* zoomLevel_ = nullptr;
    QAction* backAction_ = nullptr;
    QAction* forwardAction_ = nullptr;
    QAction* homeAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* actualSizeAction_ = nullptr;
    QAction* findAction_ = nullptr;
    DialogRunner runDialog_;
};

} // namespace zelmora::help
