// The main window's link line with the real Hyperlink library loaded from
// beside the test program, and the window without it.
#include "app/services/ProgramVersion.h"
#include "app/windows/main/HyperlinkLine.h"
#include "hyperlink/host/HyperlinkClient.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

namespace zelmora::testing {
namespace {

// Takes the desktop's "open" requests for http addresses in place of a browser.
class RecordingOpener : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // Qt's desktop services call this by its name through the meta-object, so it must remain a
    // slot taking one QUrl, and its name must match the string given to setUrlHandler.
    void open(const QUrl& url) { opened << url.toString(); }
};

class LinkLineTest : public GuiTest {
public:
    // GuiTest::SetUp is not called; the window is built here so that it gets the link line. If an
    // assertion fails here, googletest skips the test body but still runs TearDown.
    void SetUp() override {
        ASSERT_TRUE(link.available()) << link.error().toStdString();
        window = std::make_unique<frmdB>(WindowServices{
            .layer = layer, .programWindows = programWindows, .help = help, .linkLine = link});
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The handler is named as Qt's desktop services require it.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &opener, "open");
        // Connected after the window is shown, so captions set while it was starting are not
        // recorded. With opener as the context object, the connection ends when either the window
        // or opener is destroyed.
        QObject::connect(window.get(), &QWidget::windowTitleChanged, &opener,
                         [this](const QString& title) { captions << title; });
    }

    void TearDown() override {
        // The handler is registered for the whole process, so it must go before opener is
        // destroyed with the fixture. The base teardown follows while link and opener still exist.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        GuiTest::TearDown();
    }

    QTextEdit& box() { return *RichTextBox1(); }
    // Gives -1 when the line holds no address; the start-up test asserts that the result is above
    // 0.
    int addressStart() { return box().toPlainText().indexOf(QStringLiteral("www.")); }

    // Moves the mouse to the middle of character `position` of the line.
    void hover(int position) {
        QTextCursor cursor(box().document());
        cursor.setPosition(position);
        const QRect before = box().cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect after = box().cursorRect(cursor);
        // The cursor's left edges before and after the character bound it: edges at 40 and 48 give
        // x = 44. This holds only while both positions lie on the same row of text.
        const QPoint at((before.left() + after.left()) / 2, before.center().y());
        // The toolkit drops a move to where the pointer already is (a test
        // before may have left it there): come from the line's first corner.
        QTest::mouseMove(box().viewport(), QPoint(0, 0));
        // Cleared between the two moves, so captions holds only what the move onto the character
        // caused, not what the trip to the corner did.
        captions.clear();
        QTest::mouseMove(box().viewport(), at);
    }

    // Positions count from 0 as in hover: formatAt(3) puts the cursor at 4 and so reads the fourth
    // character.
    QTextCharFormat formatAt(int position) {
        QTextCursor cursor(box().document());
        cursor.setPosition(position + 1); // the format of the character before
        return cursor.charFormat();
    }

    HyperlinkLine link;
    RecordingOpener opener;
    QStringList captions;
};

TEST_F(LinkLineTest, StartUpShowsTheAddressBlueAndUnderlined) {
    // Above 0 rules out a missing address (-1) and also means that other text comes before it.
    ASSERT_GT(addressStart(), 0);
    const QTextCharFormat address = formatAt(addressStart() + 2);
    EXPECT_TRUE(address.fontUnderline());
    EXPECT_EQ(address.foreground().color(), QColor(0, 0, 255));
    const QTextCharFormat text = formatAt(3);
    EXPECT_FALSE(text.fontUnderline());
    EXPECT_NE(text.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(box().textCursor().position(), 0);
}

TEST_F(LinkLineTest, MovingOverTheAddressShowsTheHandAndEndsWithTheNormalCaption) {
    const QString normal = mainCaption(ProgramVersion::current());
    hover(addressStart() + 3);
    const QString address = QStringLiteral("http://") + QStringLiteral(ZELMORA_WEB_ADDRESS);
    // A single move changes the title three times: to empty, to the address, and back to the
    // normal caption. Comparing the list pins that order as well as the number of changes.
    EXPECT_EQ(captions, (QStringList{QString(), address, normal}));
    EXPECT_EQ(window->windowTitle(), normal);
    // The hand is a cursor made from a picture, so its shape reads as BitmapCursor and not as Qt's
    // own pointing hand.
    EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor);

    // The click is aimed at where hover left the pointer, because without a position QTest would
    // click the middle of the widget.
    QTest::mouseClick(box().viewport(), Qt::LeftButton, {},
                      box().viewport()->mapFromGlobal(QCursor::pos()));
    EXPECT_EQ(opener.opened, QStringList{address});
}

TEST_F(LinkLineTest, DoubleClickOpensTheAddressOnce) {
    hover(addressStart() + 3);
    QWidget* viewport = box().viewport();
    const QPoint at = viewport->mapFromGlobal(QCursor::pos());
    // What the toolkit delivers for a double-click: the second press comes
    // as a double-click event.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &doubleClick);
    // This is the second release in the sequence, yet the whole double-click may open the address
    // only once.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(opener.opened.size(), 1);

    // The double-click must leave nothing behind that swallows the next click, so the count goes
    // from 1 to 2.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(opener.opened.size(), 2) << "a later single click opens again";
}

TEST_F(LinkLineTest, MovingOverTheTextShowsTheDefaultPointerAndClickOpensNothing) {
    // The address is visited first, so that the second hover has a hand to take away; otherwise
    // the default pointer would prove nothing.
    hover(addressStart() + 3);
    hover(5);
    EXPECT_EQ(window->windowTitle(), mainCaption(ProgramVersion::current()));
    EXPECT_NE(window->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseClick(box().viewport(), Qt::LeftButton);
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(LinkLineTest, TheHandGoesWhenTheMouseLeavesTheLine) {
    hover(addressStart() + 3);
    // Unless the hand is really showing here, its absence after the move would say nothing.
    ASSERT_EQ(window->cursor().shape(), Qt::BitmapCursor);

    // Straight up from the address, over the window's other controls.
    QWidget* exitButton = cmdExit();
    QTest::mouseMove(exitButton, exitButton->rect().center());
    EXPECT_NE(window->cursor().shape(), Qt::BitmapCursor);
    // A control with no cursor of its own shows its parent's, so a hand left on the window would
    // appear over the button too.
    EXPECT_NE(exitButton->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window->windowTitle(), mainCaption(ProgramVersion::current()));

    hover(addressStart() + 3);
    EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor) << "coming back shows the hand again";
    QTest::mouseClick(box().viewport(), Qt::LeftButton, {},
                      box().viewport()->mapFromGlobal(QCursor::pos()));
    EXPECT_EQ(opener.opened.size(), 1);
}

// The button to click on the address, and whether that click must open it.
struct ButtonCase {
    const char* name;
    Qt::MouseButton button;
    bool opens;
};
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkLineButtons : public LinkLineTest, public ::testing::WithParamInterface<ButtonCase> {
public:
    void TearDown() override {
        // A right click leaves the box's context menu up; it must not take
        // the next test's clicks.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        // The base teardown must still run after the popup is closed, since it takes the URL
        // handler away.
        LinkLineTest::TearDown();
    }
};

TEST_P(LinkLineButtons, OnlyTheLeftButtonOpensTheAddress) {
    hover(addressStart() + 3);
    QWidget* viewport = box().viewport();
    const QPoint at = viewport->mapFromGlobal(QCursor::pos());
    QTest::mouseClick(viewport, GetParam().button, {}, at);
    const QString address = QStringLiteral("http://") + QStringLiteral(ZELMORA_WEB_ADDRESS);
    // The left button must give exactly one opening with the full address, and the others an empty
    // list.
    EXPECT_EQ(opener.opened, GetParam().opens ? QStringList{address} : QStringList{});
}

const ButtonCase kButtonCases[] = {
    {"Left", Qt::LeftButton, true},
    {"Right", Qt::RightButton, false},
    {"Middle", Qt::MiddleButton, false},
};

INSTANTIATE_TEST_SUITE_P(Buttons, LinkLineButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LinkLineTest, TheLineIsSetAtEightAndAHalfPointsAndShowsWhole) {
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 8.5);
    // The larger text still fits the box the layout gives the line.
    EXPECT_LE(box().document()->idealWidth(), box().viewport()->width());
    EXPECT_LE(box().document()->size().height(), box().viewport()->height());
}

// Written without the LinkLineTest fixture, whose SetUp fails when the library is not available;
// the services are therefore made by hand.
TEST(LinkLineWithoutLibrary, TheProgramStartsAndTheLineIsPlainText) {
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    hyperlink::HyperlinkLoadOptions nowhere;
    // Both folders in the options point to the same empty directory, so the load finds no library
    // there.
    nowhere.programFolder = emptyFolder.path();
    nowhere.registryFolder = emptyFolder.path();
    HyperlinkLine link(nowhere);
    EXPECT_FALSE(link.available());
    EXPECT_TRUE(link.error().contains(QStringLiteral("Tarvik.Hyperlink")))
        << link.error().toStdString();

    ScriptedMessageBoxes boxes;
    RecordingExit programExit;
    RecordingHelp help;
    WindowingLayer layer{boxes, 96.0};
    ProgramWindows programWindows{programExit};
    {
        // The inner block destroys the window before the services it was given, and before the
        // message boxes are checked.
        frmdB window(WindowServices{
            .layer = layer, .programWindows = programWindows, .help = help, .linkLine = link});
        window.show();
        QTextEdit& box = *controlOf<QTextEdit>(window, "RichTextBox1");
        EXPECT_TRUE(box.toPlainText().endsWith(QStringLiteral(ZELMORA_WEB_ADDRESS)));
        QTextCursor end(box.document());
        end.movePosition(QTextCursor::End);
        // At the end of the document charFormat describes the last character, which belongs to the
        // address, so the address has no underline here.
        EXPECT_FALSE(end.charFormat().fontUnderline());
        QTest::mouseMove(box.viewport(), QPoint(box.width() - 5, box.height() / 2));
        QTest::mouseClick(box.viewport(), Qt::LeftButton);
        // Neither the move nor the click before this may leave the address in the title.
        EXPECT_EQ(window.windowTitle(), mainCaption(ProgramVersion::current()));
    }
    // Checked after the window is gone, so it covers starting, using and closing it: the absent
    // library must not raise a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
} // namespace zelmora::testing

#include "LinkLineTest.moc"
