/*
 * Turns viewer calls made with C strings and raw records into actions on help windows and pop-ups.
 * HtmlHelpA splits the file argument, finds or opens the window of that file, lets the command
 * choose what it shows, and brings it forward only when there is something to show. Windows and
 * pop-ups draw their handles from one counter and are held by guarded pointers, because they can
 * be closed and deleted while the viewer still lists them. forgetClosed() drops such entries
 * before a file is looked up again, so a closed help file gets a new window.
 */
#include "help/viewer/window/ChmViewer.h"

#include <QFileInfo>
#include <QWhatsThis>

#include "help/platform/HelpMessageBox.h"
#include "help/platform/HelpRecords.h"
#include "help/viewer/window/ChmViewerWindow.h"
#include "help/viewer/window/TextPopup.h"

namespace zelmora::help {

namespace {

struct FileSpecification {
    QString path;
    QString inner;
};

// "path[::/inner][>window]"; the window type is accepted and not used.
FileSpecification splitFileSpecification(const char* file) {
    FileSpecification spec;
    if (!file) {
        return spec;
    }
    QString text = QString::fromLocal8Bit(file);
    // The window type is cut off first, so it cannot end up in the inner path.
    // "C:\help\app.chm::/intro.htm>main" gives the path "C:/help/app.chm" and the inner part
    // "/intro.htm"; without "::" the inner part stays empty.
    const qsizetype windowType = text.lastIndexOf(u'>');
    if (windowType >= 0) {
        text = text.left(windowType);
    }
    const qsizetype inner = text.indexOf(QLatin1String("::"));
    if (inner >= 0) {
        spec.inner = text.mid(inner + 2);
        text = text.left(inner);
    }
    text.replace(u'\\', u'/');
    spec.path = text.trimmed();
    return spec;
}

QString textOf(const char* text) {
    // Null becomes an empty string, so the optional text fields of the records can be passed in
    // unchecked.
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace

ChmViewer::ChmViewer(desktop::MessageBoxService& messageBox) : messageBox_(messageBox) {}

ChmViewer::~ChmViewer() {
    // The pointers of windows that have already gone are null, and deleting null does nothing.
    for (OpenWindow& open : windows_) {
        delete open.window.data();
    }
    for (auto& [handle, popup] : popups_) {
        delete popup.data();
    }
}

void ChmViewer::forgetClosed() {
    // A hidden window counts as closed even if it still exists. A newly opened one must therefore
    // be shown before the next call that gets here, or it drops out of the list.
    std::erase_if(windows_, [](const OpenWindow& open) {
        return open.window.isNull() || !open.window->isVisible();
    });
    std::erase_if(popups_, [](const auto& entry) {
        return entry.second.isNull() || !entry.second->isVisible();
    });
}

std::vector<ChmViewerWindow*> ChmViewer::windows() const {
    std::vector<ChmViewerWindow*> open;
    for (const OpenWindow& entry : windows_) {
        if (entry.window && entry.window->isVisible()) {
            open.push_back(entry.window);
        }
    }
    return open;
}

std::vector<TextPopup*> ChmViewer::popups() const {
    std::vector<TextPopup*> open;
    for (const auto& [handle, popup] : popups_) {
        if (popup && popup->isVisible()) {
            open.push_back(popup);
        }
    }
    return open;
}

// Unlike windows(), this also finds a listed window that is not visible at the moment.
ChmViewerWindow* ChmViewer::windowFor(WindowHandle handle) const {
    for (const OpenWindow& entry : windows_) {
        if (entry.handle == handle && entry.window) {
            return entry.window;
        }
    }
    return nullptr;
}

ChmViewerWindow* ChmViewer::windowForFile(const QString& path, WindowHandle& handle, bool& opened) {
    opened = false;
    forgetClosed();
    // The canonical path makes a relative path, a symbolic link and the full path of one file
    // share a single window. It is empty when the file does not exist.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) {
        return nullptr;
    }
    for (const OpenWindow& entry : windows_) {
        if (entry.canonicalPath == canonical) {
            handle = entry.handle;
            return entry.window;
        }
    }
    auto archive = openArchive(path, canonical);
    if (!archive) {
        return nullptr;
    }
    auto* window = new ChmViewerWindow(std::move(archive));
    handle = nextHandle_++;
    windows_.push_back({window, handle, canonical});
    opened = true;
    return window;
}

std::unique_ptr<ChmArchive> ChmViewer::openArchive(const QString& path,
                                                   const QString& canonicalPath) {
    auto archive = ChmArchive::open(canonicalPath);
    if (!archive) {
        // The file is there (a missing one is reported before the viewer is
        // asked), so it is damaged or no help file at all; without a word
        // the user would only see Help do nothing.
        const QString text = ChmArchive::damagedFileMessage(path);
        showHelpBox(messageBox_, text.toStdString(), kHelpClassCaption,
                    desktop::MessageBoxIcon::Warning);
    }
    return archive;
}

std::optional<WindowHandle> ChmViewer::HtmlHelpA(WindowHandle /*owner*/, const char* file,
                                                 std::uint32_t command, std::uintptr_t data) {
    // Help windows are not owned by the program's windows here, whatever
    // the owner: they stay up until closed by the user or by close-all.
    if (command == HelpCommand::HH_CLOSE_ALL) {
        closeAll();
        return 0;
    }
    const FileSpecification spec = splitFileSpecification(file);
    // Handled before the check for an empty path, because a pop-up may bring its text in the
    // record and name no file.
    if (command == HelpCommand::HH_DISPLAY_TEXT_POPUP) {
        return showPopup(spec.path, spec.inner, data);
    }
    if (spec.path.isEmpty()) {
        return 0;
    }

    WindowHandle handle = 0;
    bool opened = false;
    ChmViewerWindow* window = windowForFile(spec.path, handle, opened);
    if (!window) {
        return 0;
    }
    // Taken before the command runs: the pane commands put up the default page only in a window
    // that has none yet, and leave the reader's page alone otherwise.
    const bool hasPage = !window->currentPage().isEmpty();
    bool shown = true;
    switch (command) {
    case HelpCommand::HH_DISPLAY_TOPIC: {
        QString page = spec.inner;
        // The page named after "::" wins; the data is read as a page name only when there is none.
        if (page.isEmpty() && data != 0) {
            page = textOf(reinterpret_cast<const char*>(data));
        }
        if (page.trimmed().isEmpty()) {
            window->showDefaultPage();
        } else if (!window->showPage(page)) {
            // Showing the default page successfully clears the status, so the message about the
            // missing page is kept aside and put back.
            const QString status = window->statusText();
            window->showDefaultPage();
            window->setStatus(status);
        }
        break;
    }
    case HelpCommand::HH_DISPLAY_TOC:
        window->showPane(ChmViewerWindow::Pane::Contents);
        if (!hasPage) {
            window->showDefaultPage();
        }
        break;
    case HelpCommand::HH_DISPLAY_INDEX:
        window->showPane(ChmViewerWindow::Pane::Index);
        if (!hasPage) {
            window->showDefaultPage();
        }
        break;
    case HelpCommand::HH_DISPLAY_SEARCH: {
        const auto* query = reinterpret_cast<const HH_FTS_QUERY*>(data);
        // The default page comes before the search, since showing it later would wipe the search's
        // result count from the status line.
        if (!hasPage) {
            window->showDefaultPage();
        }
        window->setSearch(query ? textOf(query->pszSearchQuery) : QString(),
                          query && query->fExecute != 0);
        break;
    }
    case HelpCommand::HH_HELP_CONTEXT: {
        const auto topic = static_cast<std::uint32_t>(data);
        const auto& map = window->archive().contextMap();
        const auto found = map.find(topic);
        if (found != map.end() && window->showPage(found->second)) {
            break;
        }
        // Also reached when the topic is mapped but its page cannot be shown. The message has to
        // follow the page, which clears the status.
        window->showDefaultPage();
        window->setStatus(
            QObject::tr("Topic %1 is not in this help file's context map; showing its first page.")
                .arg(topic));
        break;
    }
    case HelpCommand::HH_KEYWORD_LOOKUP:
    case HelpCommand::HH_ALINK_LOOKUP: {
        const auto* link = reinterpret_cast<const HH_AKLINK*>(data);
        QStringList pages;
        if (link) {
            for (const QString& keyword :
                 textOf(link->pszKeywords).split(u';', Qt::SkipEmptyParts)) {
                for (const QString& page : window->archive().pagesForKeyword(keyword)) {
                    // Keywords are taken in the order given and a page found by several of them is
                    // listed once. For "print;page", the pages of "print" come first, and the
                    // first page of the list is the one shown.
                    if (!pages.contains(page)) {
                        pages.append(page);
                    }
                }
            }
        }
        // The record's own page is tried only when no keyword matched, and its message box appears
        // only when that fails too.
        const bool found = !pages.isEmpty()
                               ? window->showPage(pages.front())
                               : link && link->pszUrl && window->showPage(textOf(link->pszUrl));
        if (!found) {
            shown = false;
            if (link && link->pszMsgText) {
                const std::string caption =
                    link->pszMsgTitle ? link->pszMsgTitle : kHelpClassCaption;
                showHelpBox(messageBox_, link->pszMsgText, caption,
                            desktop::MessageBoxIcon::Information);
            }
        }
        if (!hasPage && shown) {
            window->showPane(ChmViewerWindow::Pane::Index);
        }
        break;
    }
    default:
        shown = false;
        break;
    }

    // A lookup that found nothing must not leave an empty window behind: one opened just for this
    // call is deleted again, and its entry, whose pointer is now null, is dropped. A window that
    // was already open stays as it was and its handle is answered.
    if (!shown) {
        if (opened) {
            delete window;
            forgetClosed();
            return 0;
        }
        return window->isVisible() ? handle : 0;
    }
    // A minimised window would stay out of sight however often Help is pressed.
    window->bringToFront();
    return handle;
}

std::optional<WindowHandle> ChmViewer::showPopup(const QString& path, const QString& inner,
                                                 std::uintptr_t data) {
    const auto* popup = reinterpret_cast<const HH_POPUP*>(data);
    if (!popup) {
        return 0;
    }
    QString text;
    if (!path.isEmpty()) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // The archive is needed only to fetch the text and closes when this block ends; unlike a
        // topic, a pop-up opens no viewer window for the file.
        const auto archive = canonical.isEmpty() ? nullptr : openArchive(path, canonical);
        if (!archive) {
            return 0;
        }
        const auto topic = archive->popupText(inner, popup->idString);
        if (!topic) {
            return 0;
        }
        text = *topic;
    } else {
        text = textOf(popup->pszText);
    }
    if (text.isEmpty()) {
        return 0;
    }
    auto* window = new TextPopup(text, QPoint(popup->pt.x, popup->pt.y), popup->clrForeground,
                                 popup->clrBackground,
                                 TextPopup::fontFromText(textOf(popup->pszFont)), nullptr);
    // Taken from the same counter as the window handles, so a pop-up and a window never share a
    // number.
    const WindowHandle handle = nextHandle_++;
    popups_.emplace(handle, window);
    window->show();
    return handle;
}

void ChmViewer::closeAll() {
    // Closing removes nothing from the two lists, so they can be walked here; the closed entries
    // are dropped in one go afterwards.
    for (OpenWindow& entry : windows_) {
        if (entry.window) {
            entry.window->close();
        }
    }
    for (auto& [handle, popup] : popups_) {
        if (popup) {
            popup->close();
        }
    }
    forgetClosed();
}

bool ChmViewer::deleteSystemMenuItem(WindowHandle window, std::uint32_t commandId) {
    ChmViewerWindow* viewerWindow = windowFor(window);
    // An unknown handle, or that of a pop-up, finds no window and answers false.
    return viewerWindow && viewerWindow->removeWindowMenuCommand(commandId);
}

void ChmViewer::enterContextHelpMode(WindowHandle /*window*/) {
    // Qt's What's This mode covers the whole application, whichever window
    // asked for it.
    QWhatsThis::enterWhatsThisMode();
}

} // namespace zelmora::help
