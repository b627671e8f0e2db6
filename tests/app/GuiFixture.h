// Recording fakes for the services the windows are given and a fixture that
// builds the main window (and with it the hidden advanced window) the way
// the program does, plus the user's gestures the suites share. The windows
// keep their controls to themselves; the fixture finds them by their system
// names (objectName), as a screen reader or a UI test tool would.
//
// Message boxes must be announced with expectBox() before the gesture that
// raises them; an unannounced box fails the test and is answered OK/No.
#pragma once

#include "EngineState.h"
#include "controls/EngineTexts.h"
#include "services/WindowingLayer.h"
#include "windows/advanced/frmadvanced.h"
#include "windows/main/frmdB.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

QT_BEGIN_NAMESPACE
// Readable QStrings in assertion messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zelmora::testing {

// The control of `window` with this system name; a missing one ends the test.
template <class Control> Control* controlOf(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) {
        throw std::runtime_error("no " + name.toStdString() + " in " +
                                 window.objectName().toStdString());
    }
    return control;
}

// One of a control array, named as the system names them: "txtN(3)".
template <class Control> Control* indexed(const QWidget& window, const char* name, int index) {
    return controlOf<Control>(window, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
}

// The main window's client area, which holds every control at the design's
// fixed size; the menu bar sits above it, so the outer window is taller.
inline QSize clientSize(const frmdB& window) {
    return window.clientArea().size();
}

struct ExpectedBox {
    QString text;
    QString title;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    MessageBoxAnswer answer = MessageBoxAnswer::Ok;
    // What happens on the desktop while the box is up (it takes the activation).
    std::function<void()> whileShown;
};

class ScriptedMessageBoxes final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        // A box without an owner window leaves the keyboard to whichever
        // window the window manager picks when it closes.
        EXPECT_NE(request.owner, nullptr)
            << "a box without an owner: " << request.text.toStdString();
        if (expected.empty()) {
            ADD_FAILURE() << "unexpected message box: " << request.title.toStdString() << ": "
                          << request.text.toStdString();
            return request.buttons == MessageBoxButtons::YesNo ? MessageBoxAnswer::No
                                                               : MessageBoxAnswer::Ok;
        }
        const ExpectedBox next = expected.front();
        expected.pop_front();
        EXPECT_EQ(request.text.toStdString(), next.text.toStdString());
        EXPECT_EQ(request.title.toStdString(), next.title.toStdString());
        EXPECT_EQ(request.buttons, next.buttons);
        EXPECT_EQ(request.icon, next.icon);
        if (next.whileShown) {
            next.whileShown();
        }
        return next.answer;
    }

    std::deque<ExpectedBox> expected;
    std::vector<MessageBoxRequest> shown;
};

class RecordingExit final : public ProgramExit {
public:
    void endNow() override { ++calls; }
    int calls = 0;
};

class RecordingHelp final : public HelpSeam {
public:
    void showHelpTopic(int topic) override { topics.push_back(topic); }
    void closeHelp() override { ++closes; }
    std::vector<int> topics;
    int closes = 0;
};

class GuiTest : public ::testing::Test {
public:
    void SetUp() override {
        window = std::make_unique<frmdB>(layer, programWindows, *helpSeam, nullptr, dialogsSeam);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override {
        window.reset();
        EXPECT_TRUE(boxes.expected.empty()) << "a message box that was announced never showed";
    }

    void expectBox(const QString& text, const QString& title = QStringLiteral("zelmora"),
                   MessageBoxButtons buttons = MessageBoxButtons::Ok,
                   MessageBoxAnswer answer = MessageBoxAnswer::Ok,
                   MessageBoxIcon icon = MessageBoxIcon::None) {
        boxes.expected.push_back({text, title, buttons, icon, answer, {}});
    }

    frmadvanced& advanced() { return window->advanced(); }

    // The main window's controls.
    EntryField& field(Family family, Channel channel) const {
        return *controlOf<EntryField>(*window, fieldName(family, channel));
    }
    // The eight fields of a family in entry order.
    std::array<EntryField*, kChannelCount> entryOrderFields(Family family) const {
        std::array<EntryField*, kChannelCount> fields{};
        for (int row = 0; row < kChannelCount; ++row) {
            fields[row] = &field(family, kEntryOrder[row]);
        }
        return fields;
    }
    QComboBox* Combo1() const { return controlOf<QComboBox>(*window, "Combo1"); }
    QComboBox* Combo2() const { return controlOf<QComboBox>(*window, "Combo2"); }
    EntryField* txtloss() const { return controlOf<EntryField>(*window, "txtloss"); }
    QPushButton* cmdAdvanced() const { return controlOf<QPushButton>(*window, "cmdAdvanced"); }
    QPushButton* cmdCalc() const { return controlOf<QPushButton>(*window, "cmdCalc"); }
    // The distance unit labels, in report order.
    std::array<QLabel*, kChannelCount> Label6() const {
        std::array<QLabel*, kChannelCount> labels{};
        for (int i = 0; i < kChannelCount; ++i) {
            labels[i] = indexed<QLabel>(*window, "Label6", i);
        }
        return labels;
    }
    QPlainTextEdit* txtStart() const { return controlOf<QPlainTextEdit>(*window, "txtStart"); }
    QListWidget* List1() const { return controlOf<QListWidget>(*window, "List1"); }
    QPlainTextEdit* txtResult() const { return controlOf<QPlainTextEdit>(*window, "txtResult"); }
    QPushButton* cmdHelp() const { return controlOf<QPushButton>(*window, "cmdHelp"); }
    QPushButton* cmdExit() const { return controlOf<QPushButton>(*window, "cmdExit"); }
    QTextEdit* RichTextBox1() const { return controlOf<QTextEdit>(*window, "RichTextBox1"); }

    // The advanced window's controls; rows are in entry order.
    QCheckBox* chkAdvanced() { return controlOf<QCheckBox>(advanced(), "chkAdvanced"); }
    QGroupBox* Frame5() { return controlOf<QGroupBox>(advanced(), "Frame5"); }
    QGroupBox* Frame1() { return controlOf<QGroupBox>(advanced(), "Frame1"); }
    QComboBox* unitcmb(int i) { return indexed<QComboBox>(advanced(), "unitcmb", i); }
    EntryField* txtN(int row) { return indexed<EntryField>(advanced(), "txtN", row); }
    QComboBox* Nearcmb(int row) { return indexed<QComboBox>(advanced(), "Nearcmb", row); }
    EntryField* txtL(int row) { return indexed<EntryField>(advanced(), "txtL", row); }
    EntryField* txtList(int row) { return indexed<EntryField>(advanced(), "txtList", row); }
    QLabel* Label3(int row) { return indexed<QLabel>(advanced(), "Label3", row); }
    QPushButton* advancedCmdHelp() { return controlOf<QPushButton>(advanced(), "cmdHelp"); }
    QPushButton* cmdCancel() { return controlOf<QPushButton>(advanced(), "cmdCancel"); }
    QPushButton* CmdOkay() { return controlOf<QPushButton>(advanced(), "CmdOkay"); }

    // Clicks into a field, selects what it holds and types over it.
    static void enter(QLineEdit& entry, const QString& text) {
        QTest::mouseClick(&entry, Qt::LeftButton);
        QTest::keyClick(&entry, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(&entry, Qt::Key_Delete);
        } else {
            QTest::keyClicks(&entry, text);
        }
    }

    // Picks an item of a drop-down list as a user does with the keyboard:
    // opens the list, moves to the item and presses Enter, also when it is
    // the item already selected.
    static void choose(QComboBox& selector, const QString& item) {
        const int index = selector.findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        selector.showPopup();
        QAbstractItemView* list = selector.view();
        ASSERT_TRUE(list->isVisible());
        const int steps = index - list->currentIndex().row();
        for (int i = 0; i < std::abs(steps); ++i) {
            QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_FALSE(list->isVisible());
        ASSERT_EQ(selector.currentText(), item);
    }

    void openAdvanced() {
        QTest::mouseClick(cmdAdvanced(), Qt::LeftButton);
        ASSERT_TRUE(advanced().isVisible());
        // The offscreen platform never activates a tool window by itself (and
        // Qt counts a parentless one as active anyway), so make it the
        // window that takes the keyboard, as the desktop does.
        QApplication::setActiveWindow(&advanced());
        ASSERT_EQ(QApplication::activeWindow(), &advanced());
    }

    // Two 100 W channels of 90 dB at 10 feet: a calculation that succeeds.
    void enterTwoSpeakerSystem() {
        for (Channel channel : {Channel::LF, Channel::RF}) {
            enter(field(Family::amp, channel), QStringLiteral("100"));
            enter(field(Family::sen, channel), QStringLiteral("90"));
            enter(field(Family::dis, channel), QStringLiteral("10"));
        }
    }

    // What the engine is expected to receive for enterTwoSpeakerSystem().
    static PeakSplInput twoSpeakerInput() {
        PeakSplInput input;
        for (Channel channel : {Channel::LF, Channel::RF}) {
            ChannelTexts& texts = input.channels[reportIndex(channel)];
            texts.amp = "100";
            texts.sen = "90";
            texts.dis = "10";
        }
        input.speakerCount = 2;
        return input;
    }

    // The 43 lines an engine run of `input` gives, as the list should show them.
    static QStringList expectedLines(const PeakSplInput& input) {
        EngineState reference;
        const PeakSplOutcome outcome = reference.run(input, [](std::string_view) {});
        QStringList lines;
        for (const std::string& line : outcome.lineTexts) {
            lines << QString::fromStdString(line);
        }
        return lines;
    }

    QStringList listLines() const {
        QStringList lines;
        for (int i = 0; i < List1()->count(); ++i) {
            lines << List1()->item(i)->text();
        }
        return lines;
    }

    ScriptedMessageBoxes boxes;
    RecordingExit programExit;
    RecordingHelp help;
    // The seam the window is built with; a suite may put the real one in
    // before SetUp.
    HelpSeam* helpSeam = &help;
    // The file dialogs and print preview; none (all cancelled) unless a
    // suite puts its own in before SetUp.
    DocumentDialogs* dialogsSeam = nullptr;
    WindowingLayer layer{boxes, 96.0};
    ProgramWindows programWindows{programExit};
    std::unique_ptr<frmdB> window;
};

} // namespace zelmora::testing
