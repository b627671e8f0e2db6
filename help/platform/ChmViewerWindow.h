// The window of the built-in help viewer for one compiled help file: a
// navigation pane with the file's contents, index and full-text search
// beside a page view that shows the file's pages with their links and
// images read from inside the file. A page opened from the search results
// shows the searched words highlighted until the reader goes elsewhere.
// A status line reports what could not be shown and how many topics a
// search found; the window menu carries the "Jump to URL…" command.
#pragma once

#include <QMainWindow>
#include <QUrl>

#include <memory>

#include "ChmArchive.h"
#include "SearchQuery.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelmora::platform {

class ChmPageView;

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
};

} // namespace zelmora::platform
