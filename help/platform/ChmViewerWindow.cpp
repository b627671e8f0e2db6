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
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

#include "../HelpRecords.h"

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
        : QTextBrowser(parent), m_archive(archive) {}

    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (url.scheme() != kScheme) {
            return {};
        }
        const auto bytes = m_archive.read(url.path());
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
    const ChmArchive& m_archive;
};

ChmViewerWindow::ChmViewerWindow(std::unique_ptr<ChmArchive> archive)
    : m_archive(std::move(archive)) {
    setObjectName(QStringLiteral("ChmViewerWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title =
        m_archive->title().isEmpty() ? QStringLiteral("Help") : m_archive->title();
    setWindowTitle(title);
    setAccessibleName(title);
    createControls();
    placeControls();
    connectHandlers();
    fillContents();
    fillIndex();
    resize(900, 640);
}

ChmViewerWindow::~ChmViewerWindow() = default;

void ChmViewerWindow::createControls() {
    const auto named = [](QWidget* widget, const char* name, const QString& accessible) {
        widget->setObjectName(QLatin1String(name));
        widget->setAccessibleName(accessible);
    };
    m_navigation = new QTabWidget;
    named(m_navigation, "navigationTabs", tr("Navigation"));
    m_contentsTree = new QTreeWidget;
    named(m_contentsTree, "contentsTree", tr("Contents"));
    m_contentsTree->setHeaderHidden(true);
    m_indexFilter = new QLineEdit;
    named(m_indexFilter, "indexFilter", tr("Keyword to find"));
    m_indexList = new QListWidget;
    named(m_indexList, "indexList", tr("Index"));
    m_searchText = new QLineEdit;
    named(m_searchText, "searchText", tr("Words to search for"));
    m_searchButton = new QPushButton(tr("&List Topics"));
    named(m_searchButton, "searchButton", tr("List Topics"));
    m_searchResults = new QListWidget;
    named(m_searchResults, "searchResults", tr("Topics found"));
    m_pageView = new ChmPageView(*m_archive, this);
    named(m_pageView, "topicView", tr("Topic"));
    m_pageView->setOpenLinks(false);
    m_status = new QLabel;
    named(m_status, "statusText", tr("Status"));

    m_windowMenu = menuBar()->addMenu(tr("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));
    QAction* jump = m_windowMenu->addAction(tr("Jump to URL…"));
    jump->setObjectName(QStringLiteral("jumpToUrlAction"));
    jump->setData(static_cast<uint>(kJumpUrlCommandId));
    connect(jump, &QAction::triggered, this, &ChmViewerWindow::jumpToUrl);
    QAction* close = m_windowMenu->addAction(tr("&Close"));
    close->setObjectName(QStringLiteral("closeAction"));
    connect(close, &QAction::triggered, this, &QWidget::close);
}

void ChmViewerWindow::placeControls() {
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(m_indexList);

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchText);
    searchRow->addWidget(m_searchButton);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(m_searchResults);

    m_navigation->addTab(m_contentsTree, tr("Contents"));
    m_navigation->addTab(indexPage, tr("Index"));
    m_navigation->addTab(searchPage, tr("Search"));

    auto* splitter = new QSplitter;
    splitter->setObjectName(QStringLiteral("viewerSplitter"));
    splitter->addWidget(m_navigation);
    splitter->addWidget(m_pageView);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);
    statusBar()->addWidget(m_status, 1);
}

void ChmViewerWindow::connectHandlers() {
    connect(m_contentsTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString page = item->data(0, kPageRole).toString();
        if (!page.isEmpty()) {
            showPage(page);
        }
    });
    connect(m_contentsTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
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
    connect(m_indexList, &QListWidget::itemActivated, this, showListed);
    connect(m_indexList, &QListWidget::itemClicked, this, showListed);
    connect(m_searchResults, &QListWidget::itemActivated, this, showListed);
    connect(m_searchResults, &QListWidget::itemClicked, this, showListed);
    connect(m_indexFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto matches = m_indexList->findItems(text, Qt::MatchStartsWith);
        if (!matches.isEmpty()) {
            m_indexList->setCurrentItem(matches.front());
            m_indexList->scrollToItem(matches.front());
        }
    });
    connect(m_indexFilter, &QLineEdit::returnPressed, this, [this, showListed] {
        if (QListWidgetItem* item = m_indexList->currentItem()) {
            showListed(item);
        }
    });
    connect(m_searchButton, &QPushButton::clicked, this, &ChmViewerWindow::runSearch);
    connect(m_searchText, &QLineEdit::returnPressed, this, &ChmViewerWindow::runSearch);
    connect(m_pageView, &QTextBrowser::anchorClicked, this, &ChmViewerWindow::openLink);
}

void ChmViewerWindow::fillContents() {
    const std::function<void(const std::vector<SitemapEntry>&, QTreeWidgetItem*)> add =
        [&](const std::vector<SitemapEntry>& entries, QTreeWidgetItem* parent) {
            for (const SitemapEntry& entry : entries) {
                auto* item =
                    parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contentsTree);
                item->setText(0, entry.name);
                if (!entry.locals.isEmpty()) {
                    item->setData(0, kPageRole, ChmArchive::innerPathOf(entry.locals.front()));
                }
                add(entry.children, item);
            }
        };
    add(m_archive->contents(), nullptr);
    m_contentsTree->expandAll();
}

void ChmViewerWindow::fillIndex() {
    const std::function<void(const std::vector<SitemapEntry>&, const QString&)> add =
        [&](const std::vector<SitemapEntry>& entries, const QString& prefix) {
            for (const SitemapEntry& entry : entries) {
                const QString text = prefix.isEmpty() ? entry.name : prefix + ", " + entry.name;
                auto* item = new QListWidgetItem(text, m_indexList);
                if (!entry.locals.isEmpty()) {
                    item->setData(kPageRole, ChmArchive::innerPathOf(entry.locals.front()));
                }
                add(entry.children, text);
            }
        };
    add(m_archive->index(), QString());
}

bool ChmViewerWindow::showPage(const QString& page) {
    const QString path = ChmArchive::innerPathOf(page);
    if (!m_archive->contains(path)) {
        setStatus(tr("The page %1 is not in this help file.").arg(path));
        return false;
    }
    m_pageView->setSource(UrlOf(path), QTextDocument::HtmlResource);
    selectContentsItemFor(path);
    setStatus(QString());
    return true;
}

void ChmViewerWindow::showDefaultPage() {
    showPage(m_archive->defaultPage());
}

void ChmViewerWindow::showPane(Pane pane) {
    m_navigation->setCurrentIndex(static_cast<int>(pane));
}

ChmViewerWindow::Pane ChmViewerWindow::currentPane() const {
    return static_cast<Pane>(m_navigation->currentIndex());
}

void ChmViewerWindow::setSearch(const QString& query, bool execute) {
    showPane(Pane::Search);
    m_searchText->setText(query);
    if (execute && !query.trimmed().isEmpty()) {
        runSearch();
    }
}

void ChmViewerWindow::runSearch() {
    m_searchResults->clear();
    const QStringList pages = m_archive->search(m_searchText->text());
    for (const QString& page : pages) {
        auto* item = new QListWidgetItem(m_archive->pageTitle(page), m_searchResults);
        item->setData(kPageRole, page);
    }
    setStatus(pages.isEmpty() ? tr("No topics found.")
                              : tr("%n topic(s) found.", "", pages.size()));
}

void ChmViewerWindow::setStatus(const QString& text) {
    m_status->setText(text);
}

QString ChmViewerWindow::statusText() const {
    return m_status->text();
}

QString ChmViewerWindow::currentPage() const {
    return m_pageView->source().path();
}

void ChmViewerWindow::selectContentsItemFor(const QString& page) {
    for (QTreeWidgetItemIterator it(m_contentsTree); *it; ++it) {
        const QString itemPage = ChmArchive::withoutFragment((*it)->data(0, kPageRole).toString());
        if (itemPage.compare(ChmArchive::withoutFragment(page), Qt::CaseInsensitive) == 0) {
            m_contentsTree->setCurrentItem(*it);
            return;
        }
    }
}

bool ChmViewerWindow::removeWindowMenuCommand(std::uint32_t commandId) {
    for (QAction* action : m_windowMenu->actions()) {
        if (action->data().isValid() && action->data().toUInt() == commandId) {
            m_windowMenu->removeAction(action);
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
    const QUrl url = link.isRelative() ? m_pageView->source().resolved(link) : link;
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
