// The main window as a document window under test: file dialogs and the
// print preview answered from a script, a temporary folder for the files a
// test writes, and the recent list and the last session cleared first (the
// suites run with the toolkit's test folders, see main.cpp).
#pragma once

#include "GuiFixture.h"
#include "windows/main/DocumentDialogs.h"
#include "windows/main/RecentSetups.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>

namespace zelmora::testing {

class ScriptedDialogs final : public DocumentDialogs {
public:
    QString setupToOpen(QWidget&, const QString&) override {
        ++opens;
        return next(openNames);
    }
    QString setupToSave(QWidget&, const QString&) override {
        ++saves;
        return next(saveNames);
    }
    std::optional<ExportTarget> exportTarget(QWidget&, const QString&) override {
        ++exports;
        if (exportTargets.empty()) {
            return std::nullopt;
        }
        const ExportTarget target = exportTargets.front();
        exportTargets.pop_front();
        return target;
    }
    // Prints at once to `printer` when a test gives one, as the user's
    // "Print" in the preview does.
    void previewPrint(QWidget&, const std::function<void(QPagedPaintDevice&)>& paint) override {
        ++previews;
        if (printer != nullptr) {
            paint(*printer);
        }
    }

    // Empty when the script has run out: the user cancels.
    static QString next(std::deque<QString>& names) {
        if (names.empty()) {
            return {};
        }
        const QString name = names.front();
        names.pop_front();
        return name;
    }

    std::deque<QString> openNames;
    std::deque<QString> saveNames;
    std::deque<ExportTarget> exportTargets;
    QPrinter* printer = nullptr;
    int opens = 0;
    int saves = 0;
    int exports = 0;
    int previews = 0;
};

class DocumentTest : public GuiTest {
public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        RecentSetups().clear();
        QFile::remove(RecentSetups::lastSessionPath());
        dialogsSeam = &dialogs;
        GuiTest::SetUp();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    static QString examplePath(const char* name) {
        return QStringLiteral(ZELMORA_EXAMPLES_DIR "/") + QString::fromLatin1(name);
    }

    // A new main window, as at the program's next start.
    void restart() {
        window.reset();
        window = std::make_unique<frmdB>(layer, programWindows, *helpSeam, nullptr, dialogsSeam);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QAction* action(const char* name) const {
        auto* found = window->findChild<QAction*>(QString::fromLatin1(name));
        if (found == nullptr) {
            throw std::runtime_error(std::string("no action ") + name);
        }
        return found;
    }

    // The key goes where the user's would: to the control with the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    // What a user sees of both windows' entries and results: every named
    // entry, selector and check box with its state, the result list and the
    // details pane. The advanced window's copies of the listening distances
    // are left out: it fills them from the main window whenever it opens.
    QStringList controlState() {
        QStringList state;
        for (QWidget* top :
             {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&advanced())}) {
            for (const QLineEdit* entry : top->findChildren<QLineEdit*>()) {
                if (!entry->objectName().isEmpty() &&
                    !entry->objectName().startsWith(QStringLiteral("txtList"))) {
                    // Whether the entry itself is on: a frame of the hidden
                    // advanced window is switched with the check box only
                    // when the window opens.
                    state << QStringLiteral("%1=%2 %3")
                                 .arg(entry->objectName(), entry->text(),
                                      entry->isEnabledTo(entry->parentWidget()) ? "on" : "off");
                }
            }
            for (const QComboBox* selector : top->findChildren<QComboBox*>()) {
                state << selector->objectName() + QLatin1Char('=') + selector->currentText();
            }
            for (const QCheckBox* box : top->findChildren<QCheckBox*>()) {
                state << box->objectName() + (box->isChecked() ? "=on" : "=off");
            }
        }
        state.sort();
        state << listLines() << txtResult()->toPlainText();
        return state;
    }

    static QByteArray contentsOf(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(unreadable)");
    }

    static void writeFile(const QString& file, const QByteArray& contents) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(contents), contents.size());
    }

    ScriptedDialogs dialogs;
    QTemporaryDir folder;
};

} // namespace zelmora::testing
