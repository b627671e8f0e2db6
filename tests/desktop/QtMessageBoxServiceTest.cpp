// The one Qt box of the program and of its help, shown for real (offscreen)
// and looked at while it is up: the window it belongs to and its modality,
// its title, icon, text as it is set out and name; then answered with a
// button or with Enter, which presses the default button.
#include "desktop/QtMessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace zelmora::testing {
namespace {

using desktop::MessageBoxAnswer;
using desktop::MessageBoxButtons;
using desktop::MessageBoxIcon;
using desktop::MessageBoxLines;
using desktop::MessageBoxRequest;

// One row holds a request and what must come of it. The rows are filled by position, so a field
// added or moved here means changing every row of kBoxes to match.
struct BoxCase {
    const char* name;
    bool owned; // raised from a control of a window, or by no window at all
    const char* text;
    const char* title;
    MessageBoxButtons buttons;
    MessageBoxIcon icon;
    MessageBoxLines lines;
    const char* systemName;
    // The button clicked; none: Enter is pressed.
    std::optional<QMessageBox::StandardButton> press;
    // What the box shows and answers.
    const char* shownText;
    // RichText goes with the AsGiven rows, whose text is turned into markup, and AutoText with the
    // Wrapped rows, whose text is passed on as it is.
    Qt::TextFormat shownFormat;
    QMessageBox::Icon shownIcon;
    MessageBoxAnswer answer;
};
// GoogleTest finds this by the type of its argument and prints the row's name in a failure instead
// of its raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

// The first row covers what AsGiven has to change: "\r\n" becomes "\n", the characters <, > and &
// are escaped so that they show as typed, and the paragraph style keeps the line break. The
// question comes twice, once clicked No and once answered with Enter, because only the second
// shows that Yes is the default.
const BoxCase kBoxes[] = {
    {"ProgramBoxKeepsItsLinesAndBelongsToItsWindow", true, "Too loud\r\nfor <this> & that",
     "zelmora", MessageBoxButtons::Ok, MessageBoxIcon::Warning, MessageBoxLines::AsGiven, "",
     QMessageBox::Ok, "<p style=\"white-space:pre\">Too loud\nfor &lt;this&gt; &amp; that</p>",
     Qt::RichText, QMessageBox::Warning, MessageBoxAnswer::Ok},
    {"ProgramQuestionAnsweredNo", true, "Use it anyway?", "Warning!", MessageBoxButtons::YesNo,
     MessageBoxIcon::None, MessageBoxLines::AsGiven, "", QMessageBox::No,
     "<p style=\"white-space:pre\">Use it anyway?</p>", Qt::RichText, QMessageBox::NoIcon,
     MessageBoxAnswer::No},
    {"ProgramQuestionTakesYesOnEnter", true, "Use it anyway?", "Warning!", MessageBoxButtons::YesNo,
     MessageBoxIcon::None, MessageBoxLines::AsGiven, "", std::nullopt,
     "<p style=\"white-space:pre\">Use it anyway?</p>", Qt::RichText, QMessageBox::NoIcon,
     MessageBoxAnswer::Yes},
    {"HelpBoxWrapsItsTextAndBelongsToNoWindow", false,
     "The file /opt/ZelmoraHelp.chm is already registered.  Do you want to register it again?",
     "HTML Help Class", MessageBoxButtons::Ok, MessageBoxIcon::Information,
     MessageBoxLines::Wrapped, "helpMessageBox", std::nullopt,
     "The file /opt/ZelmoraHelp.chm is already registered.  Do you want to register it again?",
     Qt::AutoText, QMessageBox::Information, MessageBoxAnswer::Ok},
    {"HelpErrorShowsTheCriticalIcon", false, "HTML Help Class: HHRegister Error", "HTML Help Class",
     MessageBoxButtons::Ok, MessageBoxIcon::Critical, MessageBoxLines::Wrapped, "helpMessageBox",
     QMessageBox::Ok, "HTML Help Class: HHRegister Error", Qt::AutoText, QMessageBox::Critical,
     MessageBoxAnswer::Ok},
};

// What the box was while it was up.
struct SeenBox {
    // Only compared with the address of the test's window, never followed.
    const QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString name;
    QMessageBox::StandardButtons buttons;
};

class QtMessageBox : public ::testing::TestWithParam<BoxCase> {};

// The call to show() does not return until the box is answered, so the looking and the pressing
// are done by a timer started beforehand, which fires from the event loop that runs while the box
// is up.
TEST_P(QtMessageBox, ShowsTheRequestAndAnswersTheButtonPressed) {
    const BoxCase& c = GetParam();
    QWidget window;
    // The owner in the request is this child, not the window itself, so the parent expected below
    // shows that the box goes to the control's window. The window deletes the child when it goes
    // out of scope.
    auto* control = new QWidget(&window);
    window.show();
    MessageBoxRequest request;
    request.owner = c.owned ? control : nullptr;
    request.text = c.text;
    request.title = c.title;
    request.buttons = c.buttons;
    request.icon = c.icon;
    request.lines = c.lines;
    request.name = c.systemName;

    // Stays empty unless the callback met a box, which the check after show() relies on.
    std::optional<SeenBox> seen;
    QElapsedTimer waiting;
    waiting.start();
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The cast gives null both when no modal widget is up and when it is something other than
        // a message box; either way the next tick looks again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            // Milliseconds: after five seconds without a box the failure is recorded and the
            // polling ends.
            if (waiting.elapsed() > 5000) {
                ADD_FAILURE() << "no box came up";
                timer.stop();
            }
            return;
        }
        // Stopped before the press, so that no later tick can act on a box that is already
        // closing.
        timer.stop();
        // Copied out now, since the press below ends the box and it can't be asked afterwards.
        seen = SeenBox{box->parentWidget(), box->windowModality(), box->windowTitle(),
                       box->text(),         box->textFormat(),     box->icon(),
                       box->objectName(),   box->standardButtons()};
        if (c.press) {
            // button() gives null for a button the box lacks, so a row may only press one that its
            // own request puts there.
            box->button(*c.press)->click();
        } else {
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    timer.start();
    desktop::QtMessageBoxService service;
    const MessageBoxAnswer answer = service.show(request);

    // An assertion that ends the test here, because the lines below read through the optional.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->parent, c.owned ? &window : nullptr);
    // With an owner only that window is blocked; without one there is no window to tie the box to,
    // so the whole application is.
    EXPECT_EQ(seen->modality, c.owned ? Qt::WindowModal : Qt::ApplicationModal);
    EXPECT_EQ(seen->title, QString::fromUtf8(c.title));
    EXPECT_EQ(seen->text, QString::fromUtf8(c.shownText));
    EXPECT_EQ(seen->format, c.shownFormat);
    EXPECT_EQ(seen->icon, c.shownIcon);
    EXPECT_EQ(seen->name, QString::fromUtf8(c.systemName));
    // The whole set is compared, so an extra button fails as well as a missing one.
    EXPECT_EQ(seen->buttons, c.buttons == MessageBoxButtons::YesNo
                                 ? QMessageBox::Yes | QMessageBox::No
                                 : QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(answer, c.answer);
}

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Boxes, QtMessageBox, ::testing::ValuesIn(kBoxes),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
