// Help pages written to harm the viewer, in help files compiled for each
// test: pages naming files outside the help file (which nothing may read,
// shown or searched), pages beyond what any help page holds (refused with
// the damaged-file message instead of holding the window), and a mail link
// asking the mail program to attach a file.
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "help/viewer/chm/ChmArchive.h"
#include "tests/help/CompiledHelpFile.h"

namespace zelmora::testing {
namespace {

using help::ChmViewerWindow;

// A folder outside the help file holding an image, a style sheet and a FIFO,
// which reports every file in it that is opened. The FIFO gets a writer
// each time anything opens it, so a reader is told it is empty instead of
// waiting for ever.
class WatchedFolder {
public:
    // The image, style sheet and FIFO are made before the watch is added, so the opens needed to
    // create them are not reported. The writer thread starts last, once the watch and the members
    // it uses are ready.
    WatchedFolder() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(folder_.filePath(QStringLiteral("outside.png"))));
        QFile css(folder_.filePath(QStringLiteral("outside.css")));
        EXPECT_TRUE(css.open(QIODevice::WriteOnly));
        css.write("body { color: #ff0000; }\n");
        css.close();
        fifo_ = folder_.filePath(QStringLiteral("fifo")).toLocal8Bit();
        EXPECT_EQ(mkfifo(fifo_.constData(), 0600), 0);
        watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(inotify_add_watch(watch_, folder_.path().toLocal8Bit().constData(), IN_OPEN), 0);
        writer_ = std::thread([this] {
            while (!done_) {
                // Without O_NONBLOCK a write-only open of a FIFO waits until something opens it
                // for reading. While nothing touches the FIFO the thread therefore sleeps here and
                // causes no event of its own. Once a reader comes, closing the descriptor straight
                // away gives that reader end of file.
                const int fd = ::open(fifo_.constData(), O_WRONLY | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                }
            }
        });
    }

    ~WatchedFolder() {
        // Lets the writer's last open return.
        done_ = true;
        // A non-blocking read-only open returns even when no writer is there, and it releases a
        // writer waiting in its own open. done_ is set first so that the released thread leaves
        // its loop. The descriptor stays open until after the join: a thread that tested done_
        // just before it was set may reach its open late, and would wait for ever if the reader
        // had already gone.
        const int fd = ::open(fifo_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (fd >= 0) {
            ::close(fd);
        }
        ::close(watch_);
    }

    QString path() const { return folder_.path(); }

    // The names opened since the folder was made.
    QStringList opened() const {
        // Reading takes the events off the queue, so a second call returns just what was opened
        // after the first.
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(watch_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                names << QString::fromLocal8Bit(event->len ? event->name : "(the folder)");
                // Records vary in size: the name field, padding included, follows a fixed part of
                // 16 bytes, so an event with a 16-byte name field moves on by 32.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    QTemporaryDir folder_;
    QByteArray fifo_;
    int watch_ = -1;
    std::atomic<bool> done_{false};
    std::thread writer_;
};

struct OutsideCase {
    // Used as the end of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    const char* markup; // %1: the outside folder
};

class PageNamingOutsideFiles : public ViewerOnCompiledFile,
                               public ::testing::WithParamInterface<OutsideCase> {
protected:
    // The case's markup stands in both the head, where style sheets belong, and the body, where
    // images and tables do. With the folder at /tmp/x, a source of %1/fifo becomes /tmp/x/fifo.
    std::vector<HelpPage> pages() const {
        const QByteArray markup =
            QString::fromLatin1(GetParam().markup).arg(outside.path()).toUtf8();
        return {{QStringLiteral("start.htm"),
                 "<html><head><title>Start</title></head><body><p>Start page</p></body></html>"},
                {QStringLiteral("hostile.htm"), "<html><head><title>Hostile</title>" + markup +
                                                    "</head><body><p>Quokka marker</p>" + markup +
                                                    "</body></html>"}};
    }

    WatchedFolder outside;
};

TEST_P(PageNamingOutsideFiles, ShownPageReadsNothingOutsideTheHelpFile) {
    ChmViewerWindow* window = open(pages(), QStringLiteral("hostile.htm"));
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<QTextBrowser*>(QStringLiteral("topicView"));
    ASSERT_NE(view, nullptr);
    // Without this check an empty list of opened files could also mean that the page was never
    // shown.
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Quokka marker")));
    // Laid out and painted, so every image is asked for.
    view->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(outside.opened(), QStringList());
}

TEST_P(PageNamingOutsideFiles, SearchedPageReadsNothingOutsideTheHelpFile) {
    file = compileHelpFile(folder, pages());
    const auto archive = help::ChmArchive::open(file);
    ASSERT_NE(archive, nullptr);
    // Finding the page shows that its text was read, so the empty list below is not the result of
    // a page passed over. The term is in lower case while the page has a capital, and the result
    // carries a leading slash.
    EXPECT_EQ(archive->search(QStringLiteral("quokka")),
              QStringList{QStringLiteral("/hostile.htm")});
    EXPECT_EQ(outside.opened(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    HelpPage, PageNamingOutsideFiles,
    ::testing::Values(
        OutsideCase{"ImageByFileAddress", "<img src=\"file://%1/outside.png\">"},
        OutsideCase{"ImageByAbsolutePath", "<img src=\"%1/outside.png\">"},
        OutsideCase{"ImageThatIsAFifo", "<img src=\"file://%1/fifo\">"},
        OutsideCase{"ImageThatIsAFifoByPath", "<img src=\"%1/fifo\">"},
        OutsideCase{"StyleSheetByFileAddress",
                    "<link rel=\"stylesheet\" type=\"text/css\" href=\"file://%1/outside.css\">"},
        OutsideCase{"StyleSheetThatIsAFifo",
                    "<link rel=\"stylesheet\" type=\"text/css\" href=\"file://%1/fifo\">"},
        OutsideCase{"ImportedStyleSheet",
                    "<style type=\"text/css\">@import url(file://%1/outside.css);</style>"},
        OutsideCase{"BackgroundImage", "<table background=\"file://%1/fifo\"><tr><td>cell</td>"
                                       "</tr></table>"}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Pages beyond what a help page holds -------------------------------------

QByteArray repeated(const QByteArray& unit, int times) {
    QByteArray bytes;
    bytes.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i) {
        bytes += unit;
    }
    return bytes;
}

struct DamagedPageCase {
    const char* name;
    QByteArray body;
};

class DamagedPage : public ViewerOnCompiledFile,
                    public ::testing::WithParamInterface<DamagedPageCase> {
protected:
    // The search word Quokka stands ahead of the damage, in a well-formed paragraph, so a search
    // that took in the page's text would find it.
    std::vector<HelpPage> pages() const {
        return {{QStringLiteral("start.htm"),
                 "<html><head><title>Start</title></head><body><p>Start page</p></body></html>"},
                {QStringLiteral("damaged.htm"),
                 "<html><head><title>Damaged</title></head><body><p>Quokka</p>" + GetParam().body +
                     "</body></html>"}};
    }
};

TEST_P(DamagedPage, IsRefusedWithTheDamagedFileMessage) {
    ChmViewerWindow* window = open(pages(), QStringLiteral("start.htm"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->showPage(QStringLiteral("damaged.htm")));
    EXPECT_EQ(window->statusText(), help::ChmArchive::damagedFileMessage(file));
    EXPECT_EQ(window->currentPage(), QStringLiteral("/start.htm"));
}

TEST_P(DamagedPage, OpenedByAHelpCallShowsTheStartPageAndSaysSo) {
    ChmViewerWindow* window = open(pages(), QStringLiteral("damaged.htm"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->currentPage(), QStringLiteral("/start.htm"));
    EXPECT_EQ(window->statusText(), help::ChmArchive::damagedFileMessage(file));
}

TEST_P(DamagedPage, IsLeftOutOfTheSearch) {
    file = compileHelpFile(folder, pages());
    const auto archive = help::ChmArchive::open(file);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->search(QStringLiteral("quokka")), QStringList());
    // The sound page is still found, so the damaged one is skipped without ending the search.
    EXPECT_EQ(archive->search(QStringLiteral("start")), QStringList{QStringLiteral("/start.htm")});
}

// The cases go too far in different ways. 2000 b elements stay open because the i closes match
// none of them, and 1000 nested tables leave 3000 elements open. The 30000 closed b pairs hardly
// nest but make 60000 tags, and the last case adds no tags, just 1560000 bytes of text.
INSTANTIATE_TEST_SUITE_P(
    HelpPage, DamagedPage,
    ::testing::Values(DamagedPageCase{"TenThousandUnclosedTitles", repeated("<title>", 10000)},
                      DamagedPageCase{"ListItemsHoldingParagraphs", repeated("<li><p>x", 3000)},
                      DamagedPageCase{"NestedTables", repeated("<table><tr><td>x", 1000)},
                      DamagedPageCase{"UnclosedThroughMismatchedCloses",
                                      repeated("<b>x", 2000) + repeated("</i>", 2000)},
                      DamagedPageCase{"MoreTagsThanAnyPage", repeated("<b>x</b>", 30000)},
                      DamagedPageCase{"LargerThanAnyPage", repeated("Quokka words ", 120000)}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Mail links ----------------------------------------------------------------

// Stands in for the desktop's mail program.
class MailProgram : public QObject {
    Q_OBJECT
public:
    QList<QUrl> handed;
public slots:
    // QDesktopServices calls this by its name, given as a string in SetUp, so it has to stay a
    // slot with that name and parameter.
    void open(const QUrl& url) { handed << url; }
};

class HelpMailLink : public ViewerOnCompiledFile {
protected:
    void SetUp() override {
        // From here on mailto links opened through QDesktopServices go to the mail member and
        // start no real mail program.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
    }
    void TearDown() override {
        // Must come before the fixture is destroyed, since the handler points at its mail member.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        ViewerOnCompiledFile::TearDown();
    }

    // Clicks the middle of the first occurrence of `text` in the page.
    static void clickText(QTextBrowser& view, const QString& text) {
        const QTextCursor found = view.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor middle(view.document());
        // For eleven characters starting at position 0 this is (0 + 11) / 2 = 5, well inside the
        // link rather than at an edge where the click could miss it.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        // cursorRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(middle).center());
    }

    MailProgram mail;
};

TEST_F(HelpMailLink, ReachesTheMailProgramWithItsAddressSubjectAndBodyOnly) {
    ChmViewerWindow* window =
        open({{QStringLiteral("start.htm"),
               "<html><body><p><a href=\"mailto:help@example.org?subject=Zelmora%20question&amp;"
               "attach=/etc/passwd&amp;body=Hello&amp;attachment=%2Fetc%2Fshadow&amp;"
               "cc=other@example.org\">Write to us</a></p></body></html>"}},
             QStringLiteral("start.htm"));
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<QTextBrowser*>(QStringLiteral("topicView"));
    ASSERT_NE(view, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    clickText(*view, QStringLiteral("Write to us"));
    ASSERT_EQ(mail.handed.size(), 1);
    const QUrl handed = mail.handed.front();
    EXPECT_EQ(handed.path(), QStringLiteral("help@example.org"));
    // Comparing the whole list checks that attach, attachment and cc are gone, that subject and
    // body keep their order, and that %20 decodes to a space.
    EXPECT_EQ(QUrlQuery(handed).queryItems(QUrl::FullyDecoded),
              (QList<std::pair<QString, QString>>{
                  {QStringLiteral("subject"), QStringLiteral("Zelmora question")},
                  {QStringLiteral("body"), QStringLiteral("Hello")}}))
        << handed.toString().toStdString();
}

} // namespace
} // namespace zelmora::testing

#include "HostilePageTest.moc"
