#include "ChmViewerWindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

#include "../HelpRecords.h"
#include "FramePlacement.h"
#include "SearchHits.h"

namespace zelmora::platform {

namespace {

constexpr int kPageRole = Qt::UserRole;
const QString kScheme = QStringLiteral("chm");

QUrl UrlOf(const QString& innerPath) {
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
class ChmPageView : public QTextBrowser {
public:
    ChmPageView(const ChmArchive& archive, QWidget* parent)
        : QTextBrowser(parent), archive_(archive) {}

    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (url.scheme() != kScheme) {
            return {};
        }
        const auto bytes = archive_.read(url.path());
        if (!bytes) {
            return {};
        }
        if (type == QTextDocument::ImageResource) {
            return QImage::fromData(*bytes);
        }
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
            return QString::fromUtf8(*bytes);
        }
        return *bytes;
    }

private:
    const ChmArchive& archive_;
};

ChmViewerWindow::ChmViewerWindow(std::unique_ptr<ChmArchive> archive)
    : archive_(std::move(archive)) {
    setObjectName(QStringLiteral("ChmViewerWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = archive_->title().isEmpty() ? QStringLiteral("Help") : archive_->title();
    setWindowTitle(title);
    setAccessibleName(title);
    createControls();
    placeControls();
    connectHandlers();
    fillContents();
    fillIndex();
    resize(900, 640);
    // Left to the window manager, the frame may reach past the bottom of the
    // screen and hide the status line; centred and kept within the screen,
    // the whole window shows.
    placeFrameWhenFirstShown(*this, [](const QSize& frameSize, const QRect& available) {
        return centredIn(available, frameSize);
    });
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
    pageView_->setOpenLinks(false);
    status_ = new QLabel;
    named(status_, "statusText", tr("Status"));

    windowMenu_ = menuBar()->addMenu(tr("&Window"));
    windowMenu_->setObjectName(QStringLiteral("windowMenu"));
    QAction* jump = windowMenu_->addAction(tr("Jump to URL…"));
    jump->setObjectName(QStringLiteral("jumpToUrlAction"));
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

    navigation_->addTab(contentsTree_, tr("Contents"));
    navigation_->addTab(indexPage, tr("Index"));
    navigation_->addTab(searchPage, tr("Search"));

    auto* splitter = new QSplitter;
    splitter->setObjectName(QStringLiteral("viewerSplitter"));
    splitter->addWidget(navigation_);
    splitter->addWidget(pageView_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);
    statusBar()->addWidget(status_, 1);
}

void ChmViewerWindow::connectHandlers() {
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
}

void ChmViewerWindow::fillContents() {
    const std::function<void(const std::vector<SitemapEntry>&, QTreeWidgetItem*)> add =
        [&](const std::vector<SitemapEntry>& entries, QTreeWidgetItem* parent) {
            for (const SitemapEntry& entry : entries) {
                auto* item =
                    parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contentsTree_);
                item->setText(0, entry.name);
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

bool ChmViewerWindow::showPage(const QString& page) {
    const QString path = ChmArchive::innerPathOf(page);
    if (!archive_->contains(path)) {
        setStatus(tr("The page %1 is not in this help file.").arg(path));
        return false;
    }
    pageView_->setSource(UrlOf(path), QTextDocument::HtmlResource);
    selectContentsItemFor(path);
    setStatus(QString());
    return true;
}

void ChmViewerWindow::showDefaultPage() {
    showPage(archive_->defaultPage());
}

void ChmViewerWindow::showPane(Pane pane) {
    navigation_->setCurrentIndex(static_cast<int>(pane));
}

ChmViewerWindow::Pane ChmViewerWindow::currentPane() const {
    return static_cast<Pane>(navigation_->currentIndex());
}

void ChmViewerWindow::setSearch(const QString& query, bool execute) {
    showPane(Pane::Search);
    searchText_->setText(query);
    if (execute && !query.trimmed().isEmpty()) {
        runSearch();
    }
}

void ChmViewerWindow::runSearch() {
    searchResults_->clear();
    listedSearch_ = SearchQuery::Parse(searchText_->text());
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
    for (const SearchHit& hit : FindSearchHits(document->toPlainText(), listedSearch_)) {
        QTextCursor cursor(document);
        cursor.setPosition(int(hit.start));
        cursor.setPosition(int(hit.start + hit.length), QTextCursor::KeepAnchor);
        selections.append({cursor, format});
    }
    pageView_->setExtraSelections(selections);
    if (selections.isEmpty()) {
        return;
    }
    // Brings the first hit into view, a third down from the top so the
    // lines before it give context, without moving the text cursor.
    QTextCursor first = selections.front().cursor;
    first.setPosition(first.selectionStart());
    const QRect hitRect = pageView_->cursorRect(first);
    const QRect visible = pageView_->viewport()->rect();
    if (!visible.contains(hitRect)) {
        QScrollBar* bar = pageView_->verticalScrollBar();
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
    return pageView_->source().path();
}

void ChmViewerWindow::selectContentsItemFor(const QString& page) {
    for (QTreeWidgetItemIterator it(contentsTree_); *it; ++it) {
        const QString itemPage = ChmArchive::withoutFragment((*it)->data(0, kPageRole).toString());
        if (itemPage.compare(ChmArchive::withoutFragment(page), Qt::CaseInsensitive) == 0) {
            contentsTree_->setCurrentItem(*it);
            return;
        }
    }
}

bool ChmViewerWindow::removeWindowMenuCommand(std::uint32_t commandId) {
    for (QAction* action : windowMenu_->actions()) {
        if (action->data().isValid() && action->data().toUInt() == commandId) {
            windowMenu_->removeAction(action);
            action->deleteLater();
            return true;
        }
    }
    return false;
}

void ChmViewerWindow::jumpToUrl() {
    bool accepted = false;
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
            page += u'#' + url.fragment();
        }
        showPage(page);
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        QDesktopServices::openUrl(url);
        return;
    }
    // "ms-its:" and "mk:@MSITStore:" links name a page of this file after "::".
    const QString text = link.toString();
    if (text.contains(QLatin1String("::"))) {
        showPage(ChmArchive::innerPathOf(text));
        return;
    }
    setStatus(tr("Cannot open %1.").arg(text));
}

} // namespace zelmora::platform
