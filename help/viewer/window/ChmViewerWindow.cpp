/*
 * Builds and runs the window of one help file: contents, index and search panes beside a page view
 * that reads from the archive. The controls are created, placed and connected in that order, as
 * each step uses what the one before it made. Clicks, search results, links and outside calls lead
 * to showPage(), which checks the page and sets the view's source. The view then asks
 * loadResource() for the data and reports the new source, and pageChanged() brings zoom, contents
 * selection and buttons into line. Back and Forward act on the view directly and meet the others
 * only there. Showing a page and switching panes both clear the status line, so a message that
 * should stay must be set after them.
 */
#include "help/viewer/window/ChmViewerWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcutEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

#include "desktop/FramePlacement.h"
#include "desktop/UserSettings.h"
#include "help/platform/DesktopServices.h"
#include "help/platform/HelpRecords.h"
#include "help/viewer/search/SearchHits.h"
#include "help/viewer/window/PageColours.h"
#include "help/viewer/window/PageFindBar.h"
#include "help/viewer/window/PageZoom.h"
#include "help/viewer/window/SavedFrame.h"

namespace zelmora::help {

namespace {

// Contents, index and result items keep their page under this role. An item without a page leaves
// it unset, and the handlers ignore clicks on it.
constexpr int kPageRole = Qt::UserRole;
const QString kScheme = QStringLiteral("chm");

// Splits a page such as "intro.htm#setup" into path and fragment. Left in the path, the "#" would
// be encoded as part of the file name and the view would not jump to the anchor.
QUrl urlOf(const QString& innerPath) {
    QUrl url;
    url.setScheme(kScheme);
    const qsizetype hash = innerPath.indexOf(u'#');
    url.setPath(hash < 0 ? innerPath : innerPath.left(hash));
    if (hash >= 0) {
        url.setFragment(innerPath.mid(hash + 1));
    }
    return url;
}

} // namespace

// The page view reads every page, style sheet and image from the archive,
// so pages show exactly as compiled and nothing is fetched from elsewhere.
// Every answer is a value, never an empty variant: on an empty one Qt's
// text document reads the name from the disk itself (a file: address, or a
// path against the working folder), and on a null image its image handler
// does the same, so a page could open "/dev/zero", which never ends, or a
// FIFO, which never answers.
class ChmPageView : public QTextBrowser {
public:
    ChmPageView(const ChmArchive& archive, QWidget* parent)
        : QTextBrowser(parent), archive_(archive) {}

    QVariant loadResource(int type, const QUrl& name) override {
        // Names inside a page are mostly relative and count from the page on view, so
        // "../images/a.png" ends up in the archive's own scheme. Addresses of another scheme get
        // the empty answer of their type.
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        const bool inFile = url.scheme() == kScheme;
        if (type == QTextDocument::HtmlResource) {
            return inFile ? archive_.readPage(url.path()).value_or(QString()) : QString();
        }
        const auto bytes = inFile ? archive_.read(url.path()) : std::nullopt;
        if (type == QTextDocument::ImageResource) {
            const QImage image = bytes ? QImage::fromData(*bytes) : QImage();
            // Covers a name outside the archive, a missing entry and bytes that do not decode
            // alike.
            return image.isNull() ? missingImage() : image;
        }
        if (type == QTextDocument::StyleSheetResource) {
            return bytes ? QString::fromUtf8(*bytes) : QString();
        }
        return bytes.value_or(QByteArray());
    }

private:
    // What Qt shows for an image it cannot load.
    static QImage missingImage() {
        // Made once, on first use, and shared by all page views.
        static const QImage missing = [] {
            QImage image(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
            if (image.isNull()) {
                // If Qt's own icon is not to be had, a blank 16 by 16 image still keeps the answer
                // from being null.
                image = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
            }
            return image;
        }();
        return missing;
    }

    const ChmArchive& archive_;
};

ChmViewerWindow::ChmViewerWindow(std::unique_ptr<ChmArchive> archive)
    : archive_(std::move(archive)) {
    setObjectName(QStringLiteral("ChmViewerWindow"));
    // Closing the window also deletes it, so code that keeps a pointer to it across event
    // processing has to use a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = archive_->title().isEmpty() ? QStringLiteral("Help") : archive_->title();
    setWindowTitle(title);
    setAccessibleName(title);
    createControls();
    placeControls();
    connectHandlers();
    fillContents();
    fillIndex();
    // The size for a first run; restoreFrame() replaces it when a frame was saved.
    resize(900, 640);
    restoreFrame();
}

ChmViewerWindow::~ChmViewerWindow() = default;

void ChmViewerWindow::createControls() {
    const auto named = [](QWidget* widget, const char* name, const QString& accessible) {
        widget->setObjectName(QLatin1String(name));
        widget->setAccessibleName(accessible);
    };
    navigation_ = new QTabWidget;
    named(navigation_, "navigationTabs", tr("Navigation"));
    contentsTree_ = new QTreeWidget;
    named(contentsTree_, "contentsTree", tr("Contents"));
    contentsTree_->setHeaderHidden(true);
    indexFilter_ = new QLineEdit;
    named(indexFilter_, "indexFilter", tr("Keyword to find"));
    indexList_ = new QListWidget;
    named(indexList_, "indexList", tr("Index"));
    searchText_ = new QLineEdit;
    named(searchText_, "searchText", tr("Words to search for"));
    searchButton_ = new QPushButton(tr("&List Topics"));
    named(searchButton_, "searchButton", tr("List Topics"));
    searchResults_ = new QListWidget;
    named(searchResults_, "searchResults", tr("Topics found"));
    pageView_ = new ChmPageView(*archive_, this);
    named(pageView_, "topicView", tr("Topic"));
    // Keeps the view from following links by itself, so that each click arrives as anchorClicked
    // and openLink() decides what happens.
    pageView_->setOpenLinks(false);
    status_ = new QLabel;
    named(status_, "statusText", tr("Status"));
    findBar_ = new PageFindBar(*pageView_, this);
    zoomLevel_ = new QLabel;
    named(zoomLevel_, "zoomLevel", tr("Page zoom"));
    zoomLevel_->setToolTip(
        tr("Page zoom: Ctrl++ and Ctrl+- or Ctrl+wheel; Ctrl+0 for the actual size"));
    zoom_ = new PageZoom(*pageView_, [this](int percent) { zoomChanged(percent); });
    // Replaceable through setDialogRunner(), so a caller can deal with the dialog without a
    // blocking exec().
    runDialog_ = [](QDialog& dialog) { dialog.exec(); };
    // Has to come after the page view, the find bar and the zoom, because the actions are
    // connected to them here.
    createToolBar();

    windowMenu_ = menuBar()->addMenu(tr("&Window"));
    windowMenu_->setObjectName(QStringLiteral("windowMenu"));
    QAction* jump = windowMenu_->addAction(tr("Jump to URL…"));
    jump->setObjectName(QStringLiteral("jumpToUrlAction"));
    // This number is how removeWindowMenuCommand() finds the entry. Close carries none and so
    // cannot be removed that way.
    jump->setData(static_cast<uint>(kJumpUrlCommandId));
    connect(jump, &QAction::triggered, this, &ChmViewerWindow::jumpToUrl);
    QAction* close = windowMenu_->addAction(tr("&Close"));
    close->setObjectName(QStringLiteral("closeAction"));
    connect(close, &QAction::triggered, this, &QWidget::close);
}

void ChmViewerWindow::placeControls() {
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(indexFilter_);
    indexLayout->addWidget(indexList_);

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchText_);
    searchRow->addWidget(searchButton_);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(searchResults_);

    // The tabs must stand in the order of the Pane values, because showPane(), currentPane() and
    // eventFilter() cast between the two.
    navigation_->addTab(contentsTree_, tr("&Contents"));
    navigation_->addTab(indexPage, tr("&Index"));
    navigation_->addTab(searchPage, tr("&Search"));

    auto* pageArea = new QWidget;
    auto* pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(pageView_, 1);
    pageLayout->addWidget(findBar_);

    auto* splitter = new QSplitter;
    splitter->setObjectName(QStringLiteral("viewerSplitter"));
    splitter->addWidget(navigation_);
    splitter->addWidget(pageArea);
    // Only the page area has a stretch factor, so it takes the extra width when the window grows
    // and the navigation keeps its own.
    splitter->setStretchFactor(1, 1);
    // Wide enough for the longest contents entry without eliding it.
    splitter->setSizes({300, 600});
    setCentralWidget(splitter);
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(zoomLevel_);
    // Fills the zoom label and tool tip for the first time, before any zoom change has been
    // reported. It writes to the Actual Size action, so the tool bar must exist by now.
    zoomChanged(zoom_->percent());
}

void ChmViewerWindow::connectHandlers() {
    // A click and an activation, such as pressing Enter on an entry, are separate signals, so each
    // list and the tree connect both.
    connect(contentsTree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString page = item->data(0, kPageRole).toString();
        if (!page.isEmpty()) {
            showPage(page);
        }
    });
    connect(contentsTree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString page = item->data(0, kPageRole).toString();
        if (!page.isEmpty()) {
            showPage(page);
        }
    });
    const auto showListed = [this](QListWidgetItem* item) {
        const QString page = item->data(kPageRole).toString();
        if (!page.isEmpty()) {
            showPage(page);
        }
    };
    connect(indexList_, &QListWidget::itemActivated, this, showListed);
    connect(indexList_, &QListWidget::itemClicked, this, showListed);
    const auto showFound = [this](QListWidgetItem* item) {
        const QString page = item->data(kPageRole).toString();
        if (!page.isEmpty()) {
            showSearchResult(page);
        }
    };
    connect(searchResults_, &QListWidget::itemActivated, this, showFound);
    connect(searchResults_, &QListWidget::itemClicked, this, showFound);
    // Typing hides nothing: it moves the selection to the first keyword that starts with the text,
    // whatever its case. Without a match the selection stays put, and Enter opens whatever is
    // selected.
    connect(indexFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto matches = indexList_->findItems(text, Qt::MatchStartsWith);
        if (!matches.isEmpty()) {
            indexList_->setCurrentItem(matches.front());
            indexList_->scrollToItem(matches.front());
        }
    });
    connect(indexFilter_, &QLineEdit::returnPressed, this, [this, showListed] {
        if (QListWidgetItem* item = indexList_->currentItem()) {
            showListed(item);
        }
    });
    connect(searchButton_, &QPushButton::clicked, this, &ChmViewerWindow::runSearch);
    connect(searchText_, &QLineEdit::returnPressed, this, &ChmViewerWindow::runSearch);
    connect(pageView_, &QTextBrowser::anchorClicked, this, &ChmViewerWindow::openLink);
    // Whatever brings another page (contents, index, a link, history), the
    // hits of the last search belong to the page they were found on.
    connect(pageView_, &QTextBrowser::sourceChanged, this,
            [this] { pageView_->setExtraSelections({}); });
    // Whatever brought the page: a link, back, forward, the index, a call.
    connect(pageView_, &QTextBrowser::sourceChanged, this, &ChmViewerWindow::pageChanged);
    // Back and Forward depend on the view's history, which can change after the new source has
    // been reported, so these signals refresh the buttons as well.
    connect(pageView_, &QTextBrowser::backwardAvailable, this, &ChmViewerWindow::updateCommands);
    connect(pageView_, &QTextBrowser::forwardAvailable, this, &ChmViewerWindow::updateCommands);
    // A message about one pane means nothing in the next.
    connect(navigation_, &QTabWidget::currentChanged, this, [this] { setStatus(QString()); });
    // The tabs' access keys also take the keyboard into the pane.
    navigation_->tabBar()->installEventFilter(this);
    updateCommands();
}

void ChmViewerWindow::createToolBar() {
    QToolBar* toolBar = addToolBar(tr("Commands"));
    toolBar->setObjectName(QStringLiteral("viewerToolBar"));
    toolBar->setAccessibleName(tr("Help viewer commands"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The main window's context menu offers this action; disabled, it cannot be used to hide the
    // tool bar.
    toolBar->toggleViewAction()->setEnabled(false);

    // Makes an action and adds it to the window itself, so its shortcut works even without a tool
    // bar button, as for Find Next, Find Previous and Escape. The tool tip names the first key
    // only, for example "Back (Alt+Left)".
    const auto command = [this](const char* name, const QString& text, const QIcon& icon,
                                const QList<QKeySequence>& keys) {
        auto* action = new QAction(icon, text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        // Wherever the keyboard is in the window, the page or the panes.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setToolTip(keys.isEmpty() ? text
                                          : tr("%1 (%2)").arg(text, keys.front().toString(
                                                                        QKeySequence::NativeText)));
        addAction(action);
        return action;
    };
    const QStyle* look = style();
    backAction_ = command("backAction", tr("Back"), look->standardIcon(QStyle::SP_ArrowBack),
                          {QKeySequence(Qt::ALT | Qt::Key_Left)});
    forwardAction_ =
        command("forwardAction", tr("Forward"), look->standardIcon(QStyle::SP_ArrowForward),
                {QKeySequence(Qt::ALT | Qt::Key_Right)});
    homeAction_ = command(
        "homeAction", tr("Home"),
        QIcon::fromTheme(QStringLiteral("go-home"), look->standardIcon(QStyle::SP_DirHomeIcon)),
        {QKeySequence(Qt::ALT | Qt::Key_Home)});
    printAction_ =
        command("printAction", tr("Print…"), QIcon::fromTheme(QStringLiteral("document-print")),
                {QKeySequence(Qt::CTRL | Qt::Key_P)});
    // On many keyboards plus is the shifted "=" key, so Ctrl+= lets the user zoom in without
    // holding Shift.
    zoomInAction_ =
        command("zoomInAction", tr("Zoom In"), QIcon::fromTheme(QStringLiteral("zoom-in")),
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOutAction_ =
        command("zoomOutAction", tr("Zoom Out"), QIcon::fromTheme(QStringLiteral("zoom-out")),
                {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    actualSizeAction_ = command("actualSizeAction", tr("Actual Size"),
                                QIcon::fromTheme(QStringLiteral("zoom-original")),
                                {QKeySequence(Qt::CTRL | Qt::Key_0)});
    findAction_ = command("findAction", tr("Find"), QIcon::fromTheme(QStringLiteral("edit-find")),
                          {QKeySequence(Qt::CTRL | Qt::Key_F)});
    QAction* findNext =
        command("findNextAction", tr("Find Next"), QIcon(), {QKeySequence(Qt::Key_F3)});
    QAction* findPrevious = command("findPreviousAction", tr("Find Previous"), QIcon(),
                                    {QKeySequence(Qt::SHIFT | Qt::Key_F3)});
    QAction* escape = command("escapeAction", tr("Close"), QIcon(), {QKeySequence(Qt::Key_Escape)});
    connect(backAction_, &QAction::triggered, pageView_, &QTextBrowser::backward);
    connect(forwardAction_, &QAction::triggered, pageView_, &QTextBrowser::forward);
    connect(zoomInAction_, &QAction::triggered, zoom_, &PageZoom::zoomIn);
    connect(zoomOutAction_, &QAction::triggered, zoom_, &PageZoom::zoomOut);
    connect(actualSizeAction_, &QAction::triggered, zoom_, &PageZoom::actualSize);
    connect(findAction_, &QAction::triggered, findBar_, &PageFindBar::open);
    connect(findNext, &QAction::triggered, findBar_, &PageFindBar::findNext);
    connect(findPrevious, &QAction::triggered, findBar_, &PageFindBar::findPrevious);
    connect(homeAction_, &QAction::triggered, this, &ChmViewerWindow::showDefaultPage);
    connect(printAction_, &QAction::triggered, this, &ChmViewerWindow::printPreview);
    connect(escape, &QAction::triggered, this, &ChmViewerWindow::closeFindBarOrWindow);

    for (QAction* action : {backAction_, forwardAction_, homeAction_}) {
        toolBar->addAction(action);
    }
    toolBar->addSeparator();
    toolBar->addAction(printAction_);
    toolBar->addSeparator();
    for (QAction* action : {zoomOutAction_, zoomInAction_, actualSizeAction_}) {
        toolBar->addAction(action);
    }
    toolBar->addSeparator();
    toolBar->addAction(findAction_);
    for (QAction* action : toolBar->actions()) {
        // Separators are skipped. The others get a name derived from their action, so the button
        // of "backAction" is "backActionButton".
        if (QWidget* button = toolBar->widgetForAction(action); button && !action->isSeparator()) {
            button->setObjectName(action->objectName() + QStringLiteral("Button"));
            button->setAccessibleName(action->iconText());
        }
    }
}

// Runs for every change of page, including Back and Forward, which never pass through showPage().
// What has to be done anew for each page belongs here.
void ChmViewerWindow::pageChanged() {
    keepPageReadable(*pageView_);
    zoom_->apply();
    selectContentsItemFor(currentPage());
    updateCommands();
}

void ChmViewerWindow::updateCommands() {
    backAction_->setEnabled(pageView_->isBackwardAvailable());
    forwardAction_->setEnabled(pageView_->isForwardAvailable());
    const QString home = ChmArchive::innerPathOf(archive_->defaultPage());
    // Home is off when the file lacks its default page and while that page is already on view.
    // Case is ignored, as a link may spell the name differently.
    homeAction_->setEnabled(archive_->contains(home) &&
                            currentPage().compare(home, Qt::CaseInsensitive) != 0);
    printAction_->setEnabled(!currentPage().isEmpty());
}

// Called by the zoom with each new value. At 125 the label reads "Zoom 125 %" and the tool tip
// "Actual Size (Ctrl+0), now 125 %".
void ChmViewerWindow::zoomChanged(int percent) {
    zoomLevel_->setText(tr("Zoom %1 %").arg(percent));
    actualSizeAction_->setToolTip(
        tr("Actual Size (%1), now %2 %")
            .arg(actualSizeAction_->shortcut().toString(QKeySequence::NativeText))
            .arg(percent));
}

int ChmViewerWindow::zoomPercent() const {
    return zoom_->percent();
}

void ChmViewerWindow::closeFindBarOrWindow() {
    const QWidget* focus = QApplication::focusWidget();
    // Escape closes the find bar only while the keyboard is inside it. With the focus elsewhere it
    // closes the window, even if the bar is open.
    if (findBar_->isVisible() && focus && findBar_->isAncestorOf(focus)) {
        findBar_->closeBar();
        return;
    }
    close();
}

void ChmViewerWindow::focusPane(Pane pane) {
    showPane(pane);
    // The index and search panes take the keyboard in their text field, so the user can type at
    // once.
    QWidget* field = pane == Pane::Contents ? static_cast<QWidget*>(contentsTree_)
                     : pane == Pane::Index  ? static_cast<QWidget*>(indexFilter_)
                                            : static_cast<QWidget*>(searchText_);
    field->setFocus(Qt::ShortcutFocusReason);
}

// The tab bar would handle an access key by switching the tab only. The key is compared with each
// tab's mnemonic, so translated titles work too; "&Index" answers to Alt+I. Returning true keeps
// the tab bar from handling the key again, since focusPane() has already switched. Other events go
// on to the base class.
bool ChmViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == navigation_->tabBar() && event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        for (int tab = 0; tab < navigation_->count(); ++tab) {
            if (QKeySequence::mnemonic(navigation_->tabText(tab)) == key) {
                focusPane(static_cast<Pane>(tab));
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ChmViewerWindow::bringToFront() {
    // Only the minimised flag is removed, so a maximised window comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void ChmViewerWindow::printPreview() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // The preview asks for the pages through this signal, possibly more than once, for instance
    // after a change of paper size, so printPage() must be repeatable.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printPage(*target); });
    // The dialog and its printer live on this stack frame, so a runner must be done with them when
    // it returns.
    runDialog_(dialog);
}

void ChmViewerWindow::printPage(QPrinter& printer) const {
    pageView_->document()->print(&printer);
}

void ChmViewerWindow::setDialogRunner(DialogRunner runner) {
    runDialog_ = std::move(runner);
}

void ChmViewerWindow::closeEvent(QCloseEvent* event) {
    // A window that is not on screen can be closed too; its geometry is nothing the user chose, so
    // the saved frame is left as it was.
    if (isVisible()) {
        saveFrame();
    }
    QMainWindow::closeEvent(event);
}

void ChmViewerWindow::saveFrame() const {
    const QWindow* handle = windowHandle();
    // Without a native window there are no known margins, and the frame is saved equal to the
    // client area.
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    const bool maximized = isMaximized() || isFullScreen();
    // A maximised window is kept at the size it returns to.
    const QRect client = maximized ? normalGeometry() : geometry();
    QSettings settings = desktop::userSettings();
    // The outer frame is saved for the position and the client size for the size. A client area of
    // 900 by 640 at (100, 130) under a 30 pixel title bar gives a frame of 900 by 670 at (100,
    // 100).
    saveViewerFrame(settings, {client.marginsAdded(margins), client.size(), maximized});
}

void ChmViewerWindow::restoreFrame() {
    const auto saved = savedViewerFrame(desktop::userSettings());
    if (!saved) {
        // Left to the window manager, the frame may reach past the bottom of
        // the screen and hide the status line; centred and kept within the
        // screen, the whole window shows.
        desktop::placeFrameWhenFirstShown(*this,
                                          [](const QSize& frameSize, const QRect& available) {
                                              return desktop::centredIn(available, frameSize);
                                          });
        return;
    }
    QList<QRect> areas;
    qsizetype primary = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen == QGuiApplication::primaryScreen()) {
            // Read before the append, the size is the index the primary screen is about to get: 1
            // when it is the second of the list.
            primary = areas.size();
        }
        areas.append(screen->availableGeometry());
    }
    const ViewerFrame restored = restoredViewerFrame(*saved, areas, primary);
    // A saved size below what the controls need now is raised to that minimum.
    resize(restored.client.expandedTo(minimumSizeHint()));
    // No screen is found when the centre of the frame lies on none; the window then stays on the
    // screen it has.
    if (QScreen* screen = QGuiApplication::screenAt(restored.frame.center())) {
        setScreen(screen);
    }
    if (restored.maximized) {
        // Moved before it is maximised, so that the window fills the screen it was on and not
        // whichever comes first.
        move(restored.frame.topLeft());
        setWindowState(Qt::WindowMaximized);
        return;
    }
    desktop::placeFrameWhenFirstShown(
        *this, [at = restored.frame.topLeft()](const QSize&, const QRect&) { return at; });
}

void ChmViewerWindow::fillContents() {
    // A std::function rather than a plain lambda, because it calls itself for the children of each
    // entry.
    const std::function<void(const std::vector<SitemapEntry>&, QTreeWidgetItem*)> add =
        [&](const std::vector<SitemapEntry>& entries, QTreeWidgetItem* parent) {
            for (const SitemapEntry& entry : entries) {
                auto* item =
                    parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contentsTree_);
                item->setText(0, entry.name);
                // An entry that only groups others has no page and stays a mere heading. Where an
                // entry lists several pages, the first is used.
                if (!entry.locals.isEmpty()) {
                    item->setData(0, kPageRole, ChmArchive::innerPathOf(entry.locals.front()));
                }
                add(entry.children, item);
            }
        };
    add(archive_->contents(), nullptr);
    contentsTree_->expandAll();
}

void ChmViewerWindow::fillIndex() {
    const std::function<void(const std::vector<SitemapEntry>&, const QString&)> add =
        [&](const std::vector<SitemapEntry>& entries, const QString& prefix) {
            for (const SitemapEntry& entry : entries) {
                // The nested index becomes a flat list in which each entry repeats its parents:
                // "printing" with the child "margins" gives "printing" and "printing, margins".
                // The filter matches from the start of this full text.
                const QString text = prefix.isEmpty() ? entry.name : prefix + ", " + entry.name;
                auto* item = new QListWidgetItem(text, indexList_);
                if (!entry.locals.isEmpty()) {
                    item->setData(kPageRole, ChmArchive::innerPathOf(entry.locals.front()));
                }
                add(entry.children, text);
            }
        };
    add(archive_->index(), QString());
}

// Accepts a page with or without a fragment. On failure the page on view stays and the status says
// why; on success the status is cleared, so callers set their own message afterwards.
bool ChmViewerWindow::showPage(const QString& page) {
    const QString path = ChmArchive::innerPathOf(page);
    if (!archive_->contains(path)) {
        setStatus(tr("The page %1 is not in this help file.").arg(path));
        return false;
    }
    // A page beyond what any help page holds would hold the window for
    // minutes in Qt's import; only a damaged file has one.
    if (!archive_->readPage(path)) {
        setStatus(ChmArchive::damagedFileMessage(archive_->filePath()));
        return false;
    }
    pageView_->setSource(urlOf(path), QTextDocument::HtmlResource);
    selectContentsItemFor(path);
    setStatus(QString());
    return true;
}

void ChmViewerWindow::showDefaultPage() {
    // The result is not needed: if the default page fails too, showPage() has left its message in
    // the status line.
    showPage(archive_->defaultPage());
}

void ChmViewerWindow::showPane(Pane pane) {
    navigation_->setCurrentIndex(static_cast<int>(pane));
}

ChmViewerWindow::Pane ChmViewerWindow::currentPane() const {
    return static_cast<Pane>(navigation_->currentIndex());
}

void ChmViewerWindow::setSearch(const QString& query, bool execute) {
    // The pane comes first, because changing the tab clears the status line and would take the
    // search's result with it.
    showPane(Pane::Search);
    searchText_->setText(query);
    // Without execute the words are only filled in and wait for the user. A blank query is not
    // run, so the earlier results stay listed.
    if (execute && !query.trimmed().isEmpty()) {
        runSearch();
    }
}

void ChmViewerWindow::runSearch() {
    searchResults_->clear();
    // Kept apart from the text field, so that a result opened later is marked with the query that
    // found it, even if the user has typed something else since.
    listedSearch_ = SearchQuery::parse(searchText_->text());
    const std::vector<SearchMatch> matches = archive_->search(listedSearch_);
    for (const SearchMatch& match : matches) {
        auto* item = new QListWidgetItem(match.title, searchResults_);
        item->setData(kPageRole, match.page);
    }
    // Spelled out rather than left to a translation's plural forms, which
    // an untranslated program prints as "topic(s)".
    const auto count = static_cast<qsizetype>(matches.size());
    setStatus(count == 0   ? tr("No topics found.")
              : count == 1 ? tr("1 topic found.")
                           : tr("%1 topics found.").arg(count));
}

void ChmViewerWindow::showSearchResult(const QString& page) {
    // The order matters: the change of page clears the old highlights, so the new ones can only be
    // set once the page is on view.
    if (showPage(page)) {
        highlightSearchHits();
    }
}

void ChmViewerWindow::highlightSearchHits() {
    // The palette's own selection colours stay readable under light and
    // dark schemes alike. Extra selections leave the text cursor, and with
    // it a find in the page, alone.
    const QPalette& palette = pageView_->palette();
    QTextCharFormat format;
    format.setBackground(palette.brush(QPalette::Active, QPalette::Highlight));
    format.setForeground(palette.brush(QPalette::Active, QPalette::HighlightedText));
    QTextDocument* document = pageView_->document();
    QList<QTextEdit::ExtraSelection> selections;
    // The plain text has one character for each cursor position of the document, so the hits'
    // offsets can be used as positions directly.
    for (const SearchHit& hit : findSearchHits(document->toPlainText(), listedSearch_)) {
        QTextCursor cursor(document);
        cursor.setPosition(int(hit.start));
        cursor.setPosition(int(hit.start + hit.length), QTextCursor::KeepAnchor);
        selections.append({cursor, format});
    }
    // Replaces the earlier selections; with no hits the list is empty and so clears them.
    pageView_->setExtraSelections(selections);
    if (selections.isEmpty()) {
        return;
    }
    // Brings the first hit into view, a third down from the top so the
    // lines before it give context, without moving the text cursor.
    QTextCursor first = selections.front().cursor;
    // Drops the selection and puts this copy of the cursor at the start of the hit; otherwise the
    // rectangle would be that of its end.
    first.setPosition(first.selectionStart());
    const QRect hitRect = pageView_->cursorRect(first);
    const QRect visible = pageView_->viewport()->rect();
    // A hit already fully in view causes no scrolling.
    if (!visible.contains(hitRect)) {
        QScrollBar* bar = pageView_->verticalScrollBar();
        // The rectangle counts from the top of the viewport, so the current scroll value is added.
        // With the bar at 300, a hit at 1100 and a viewport 600 high, the bar goes to 1200 and the
        // hit ends up 200 from the top. The scroll bar itself limits values beyond its range.
        bar->setValue(bar->value() + hitRect.top() - visible.height() / 3);
    }
}

void ChmViewerWindow::setStatus(const QString& text) {
    status_->setText(text);
}

QString ChmViewerWindow::statusText() const {
    return status_->text();
}

QString ChmViewerWindow::currentPage() const {
    // Without the fragment, and empty until a first page has been set. ChmViewer uses that to tell
    // whether the window shows anything yet.
    return pageView_->source().path();
}

// Compares without fragment or case, so "intro.htm#setup" selects the entry for "Intro.htm". If
// several entries lead to the page, the first from the top is taken. Selecting from code sends
// neither a click nor an activation, so this does not lead back into showPage().
void ChmViewerWindow::selectContentsItemFor(const QString& page) {
    for (QTreeWidgetItemIterator it(contentsTree_); *it; ++it) {
        const QString itemPage = ChmArchive::withoutFragment((*it)->data(0, kPageRole).toString());
        if (itemPage.compare(ChmArchive::withoutFragment(page), Qt::CaseInsensitive) == 0) {
            for (QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent()) {
                parent->setExpanded(true);
            }
            contentsTree_->setCurrentItem(*it);
            contentsTree_->scrollToItem(*it);
            return;
        }
    }
    // A page the contents do not list: no entry pretends to be it.
    contentsTree_->setCurrentItem(nullptr);
    contentsTree_->clearSelection();
}

bool ChmViewerWindow::removeWindowMenuCommand(std::uint32_t commandId) {
    for (QAction* action : windowMenu_->actions()) {
        // An entry without a number has invalid data, which would read as 0; the first check keeps
        // a call with 0 from removing it.
        if (action->data().isValid() && action->data().toUInt() == commandId) {
            windowMenu_->removeAction(action);
            // Deleted later rather than at once, in case the action is still carrying out its own
            // trigger.
            action->deleteLater();
            return true;
        }
    }
    return false;
}

void ChmViewerWindow::jumpToUrl() {
    bool accepted = false;
    // The field starts with the current page's path, so a neighbouring page is quickly reached by
    // editing it. A name without a scheme counts as relative to the page on view.
    const QString address = QInputDialog::getText(this, tr("Jump to URL"), tr("Address:"),
                                                  QLineEdit::Normal, currentPage(), &accepted);
    if (accepted && !address.trimmed().isEmpty()) {
        openLink(QUrl(address.trimmed()));
    }
}

void ChmViewerWindow::openLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? pageView_->source().resolved(link) : link;
    if (url.scheme() == kScheme) {
        QString page = url.path();
        if (url.hasFragment()) {
            // The path alone lacks the fragment; it is added again so the page opens at its
            // anchor.
            page += u'#' + url.fragment();
        }
        showPage(page);
        return;
    }
    const QString scheme = url.scheme().toLower();
    // These go to the desktop and the page on view stays. They are checked before the "::" test,
    // so a web address that happens to contain "::" still opens in the browser.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        QDesktopServices::openUrl(scheme == QLatin1String("mailto") ? mailLinkForDesktop(url)
                                                                    : url);
        return;
    }
    // "ms-its:" and "mk:@MSITStore:" links name a page of this file after "::".
    const QString text = link.toString();
    if (text.contains(QLatin1String("::"))) {
        showPage(ChmArchive::innerPathOf(text));
        return;
    }
    // Any other scheme, file: among them, is only named in the status line and never opened.
    setStatus(tr("Cannot open %1.").arg(text));
}

} // namespace zelmora::help
