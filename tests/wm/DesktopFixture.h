// The windows on an X server with a window manager: the program's real
// message boxes and help, and the main window built as the program builds
// it, for the suites that run under run-with-window-manager.sh. The window
// manager and the X server answer at their own pace, so every check waits
// for its condition (waitFor), never for a fixed time.
#pragma once

#include "app/services/HelpConnection.h"
#include "app/services/InstallLayout.h"
#include "desktop/QtMessageBoxService.h"
#include "help/access/HelpAccess.h"
#include "help/platform/DesktopHelpPlatform.h"
#include "tests/app/fixtures/GuiFixture.h"
#include "tests/support/HelpViewerWindows.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zelmora::testing {

// The window manager and the X server answer at their own pace; on a busy
// machine under the sanitizers that can take seconds.
constexpr int kPatienceMs = 20000;

inline bool waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kPatienceMs);
}

inline std::string describe(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

// The outer frame as the window manager reports it now.
inline QRect outerFrame(const QWidget& window) {
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : QRect();
}

inline bool isFramed(const QWidget& window) {
    return window.windowHandle() && window.windowHandle()->frameMargins().top() > 0;
}

class RecordingHelpBoxes final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override {
        ADD_FAILURE() << request.title << ": " << request.text;
        return MessageBoxAnswer::Ok;
    }
};

class DesktopTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        window = std::make_unique<frmdB>(
            WindowServices{.layer = layer, .programWindows = programWindows, .help = help});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kPatienceMs));
    }

    void TearDown() override {
        help.closeHelp();
        window.reset();
    }

    frmadvanced& advanced() { return window->advanced(); }
    template <class Control> Control* mainControl(const char* name) {
        return controlOf<Control>(*window, QLatin1String(name));
    }
    template <class Control> Control* advancedControl(const char* name) {
        return controlOf<Control>(advanced(), QLatin1String(name));
    }
    template <class Control> Control* advancedRow(const char* name, int row) {
        return indexed<Control>(advanced(), name, row);
    }

    void openAdvanced() {
        QTest::mouseClick(mainControl<QPushButton>("cmdAdvanced"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &advanced(); }))
            << "the advanced window never got the keyboard";
    }

    // Keys go to the window that has the keyboard focus, and there to its
    // focused control; a disabled window drops them.
    static void typeKeys(const std::vector<Qt::Key>& keys) {
        for (Qt::Key key : keys) {
            QWindow* focused = QGuiApplication::focusWindow();
            ASSERT_NE(focused, nullptr) << "no window has the keyboard";
            QTest::keyClick(focused, key);
        }
    }

    // A row the checks accept, and one they refuse or warn about.
    void enterRows(const char* nearRf, const char* spotRf) {
        QTest::mouseClick(advancedControl<QCheckBox>("chkAdvanced"), Qt::LeftButton, {},
                          QPoint(6, 10));
        const char* readings[2][2] = {{"90", "79"}, {nearRf, spotRf}};
        for (int row = 0; row < 2; ++row) {
            GuiTest::enter(*advancedRow<EntryField>("txtN", row), readings[row][0]);
            GuiTest::enter(*advancedRow<EntryField>("txtL", row), readings[row][1]);
        }
    }

    // Answers the next message box from inside its own event loop, as soon as
    // the box has the keyboard, and notes who owns it. A box that does not get
    // there in time is closed all the same, so the test fails instead of
    // hanging.
    void answerTheBoxWhenShown(QMessageBox::StandardButton answer) {
        QElapsedTimer waiting;
        waiting.start();
        pollForTheBox(answer, waiting);
    }

    struct SeenBox {
        QPointer<QWidget> owner;
        Qt::WindowModality modality = Qt::NonModal;
        QPointer<QWindow> transientParent;
    };
    SeenBox seenBox;

    void pollForTheBox(QMessageBox::StandardButton answer, const QElapsedTimer& waiting) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && QApplication::activeWindow() == box) {
            seenBox = {box->parentWidget(), box->windowModality(),
                       box->windowHandle()->transientParent()};
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
            return;
        }
        if (waiting.elapsed() > kPatienceMs) {
            ADD_FAILURE() << "no message box got the keyboard";
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        QTimer::singleShot(20, window.get(),
                           [this, answer, waiting] { pollForTheBox(answer, waiting); });
    }

    desktop::QtMessageBoxService realBoxes;
    WindowingLayer layer{realBoxes, 96.0};
    RecordingExit programExit;
    ProgramWindows programWindows{programExit};
    QTemporaryDir registryFolder;
    RecordingHelpBoxes helpBoxes;
    help::DesktopHelpPlatform platform{helpBoxes, registryFolder.filePath("registry.reg"),
                                       InstallLayout::ofThisProgram().privateLibraryFolders()};
    help::HelpAccess access{platform.services()};
    HelpConnection help{access};
    std::unique_ptr<frmdB> window;
};

} // namespace zelmora::testing
