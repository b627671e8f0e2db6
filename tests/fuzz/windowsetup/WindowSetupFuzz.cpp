// A setup file as the window opens it: the bytes are the file, opened in
// the real main window (with its advanced window, offscreen), saved through
// "Save Setup As…" and opened again. A file that opens must come back with
// every text, choice and result the first open showed, and the same
// message boxes; a file refused says so in one box and changes nothing.
// One window serves every input, as one user opens file after file.
#include "app/services/DocumentDialogs.h"
#include "app/services/HelpSeam.h"
#include "app/services/ProgramExit.h"
#include "app/services/ProgramWindows.h"
#include "app/services/WindowingLayer.h"
#include "app/windows/advanced/frmadvanced.h"
#include "app/windows/main/SetupFile.h"
#include "app/windows/main/frmdB.h"
#include "desktop/MessageBoxService.h"
#include "setup/SetupNumbers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <variant>

namespace {

using namespace zelmora;

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "windowsetup fuzz: %s\n", what);
        std::abort();
    }
}

// Every box is answered OK and kept, to be compared.
class KeptBoxes final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override {
        shown << QString::fromStdString(request.text);
        return request.buttons == MessageBoxButtons::YesNo ? MessageBoxAnswer::No
                                                           : MessageBoxAnswer::Ok;
    }
    QStringList shown;
};

class NoExit final : public ProgramExit {
public:
    void endNow() override {}
};

// "Save Setup As…" answers with the file the fuzzer saves to.
class SaveDialogs final : public DocumentDialogs {
public:
    QString setupToOpen(QWidget&, const QString&) override { return {}; }
    QString setupToSave(QWidget&, const QString&) override { return savePath; }
    std::optional<ExportTarget> exportTarget(QWidget&, const QString&) override {
        return std::nullopt;
    }
    void previewPrint(QWidget&, const std::function<void(QPagedPaintDevice&)>&) override {}
    QString savePath;
};

struct Program {
    KeptBoxes boxes;
    NoExit exit;
    NoHelp help;
    SaveDialogs dialogs;
    WindowingLayer layer{boxes, 96.0};
    ProgramWindows windows{exit};
    std::unique_ptr<frmdB> window;
    QString openPath;
};

Program* program = nullptr;
QString runFolder;

// The run's folder goes when the run ends.
void removeRunFolder() {
    QDir(runFolder).removeRecursively();
}

// What the user sees of both windows: every named entry, selector and
// check box, the result list and the details pane. The advanced window's
// copies of the listening distances are left out: it fills them from the
// main window whenever it opens.
QStringList shownState() {
    QStringList state;
    for (QWidget* top : {static_cast<QWidget*>(program->window.get()),
                         static_cast<QWidget*>(&program->window->advanced())}) {
        for (const QLineEdit* entry : top->findChildren<QLineEdit*>()) {
            if (!entry->objectName().isEmpty() &&
                !entry->objectName().startsWith(QStringLiteral("txtList"))) {
                state << entry->objectName() + QLatin1Char('=') + entry->text();
            }
        }
        for (const QComboBox* selector : top->findChildren<QComboBox*>()) {
            state << selector->objectName() + QLatin1Char('=') + selector->currentText();
        }
        for (const QCheckBox* box : top->findChildren<QCheckBox*>()) {
            state << box->objectName() + (box->isChecked() ? "=on" : "=off");
        }
        for (const QListWidget* list : top->findChildren<QListWidget*>()) {
            for (int i = 0; i < list->count(); ++i) {
                state << list->objectName() + QLatin1Char('=') + list->item(i)->text();
            }
        }
        for (const QPlainTextEdit* pane : top->findChildren<QPlainTextEdit*>()) {
            state << pane->objectName() + QLatin1Char('=') + pane->toPlainText();
        }
    }
    state.sort();
    return state;
}

void writeFile(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
    require(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                static_cast<qint64>(size),
            "cannot write the input");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Recent files, settings and the saved setups in a folder of this run's own.
    static char folder[] = "/tmp/zelmora-windowsetup-XXXXXX";
    require(::mkdtemp(folder) != nullptr, "no temporary folder");
    const QString home = QString::fromLocal8Bit(folder);
    runFolder = home;
    std::atexit(removeRunFolder);
    setenv("XDG_CONFIG_HOME", qPrintable(home + QStringLiteral("/config")), 1);
    setenv("XDG_DATA_HOME", qPrintable(home + QStringLiteral("/data")), 1);
    static QApplication application(*argc, *argv);
    QApplication::setQuitOnLastWindowClosed(false);
    program = new Program;
    program->window = std::make_unique<frmdB>(WindowServices{.layer = program->layer,
                                                             .programWindows = program->windows,
                                                             .help = program->help,
                                                             .documentDialogs = program->dialogs});
    program->openPath = home + QStringLiteral("/opened.json");
    program->dialogs.savePath = home + QStringLiteral("/saved.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    frmdB& window = *program->window;
    KeptBoxes& boxes = program->boxes;
    writeFile(program->openPath, data, size);

    const QStringList before = shownState();
    boxes.shown.clear();
    if (!window.openSetupFile(program->openPath)) {
        require(boxes.shown.size() == 1, "a refused setup without exactly one message");
        require(shownState() == before, "a refused setup changed the windows");
        return 0;
    }
    const QStringList opened = shownState();
    const QStringList openBoxes = boxes.shown;

    boxes.shown.clear();
    QFile::remove(program->dialogs.savePath);
    auto* saveAs = window.findChild<QAction*>(QStringLiteral("actionSaveSetupAs"));
    require(saveAs != nullptr, "no Save Setup As");
    saveAs->trigger();
    require(boxes.shown.isEmpty(), "saving an opened setup showed a message");
    require(QFile::exists(program->dialogs.savePath), "saving an opened setup wrote no file");
    require(shownState() == opened, "saving changed the windows");
    // The windows hold what the file held: the setup they save reads as the
    // one opened, to the last character of every text, but for an older
    // file's decimal commas, which are saved as points.
    const auto openedDocument = readSetupFile(program->openPath);
    const auto savedDocument = readSetupFile(program->dialogs.savePath);
    require(std::holds_alternative<setup::SetupDocument>(openedDocument) &&
                std::holds_alternative<setup::SetupDocument>(savedDocument),
            "an opened or a saved setup does not read");
    require(setup::withDecimalPoints(std::get<setup::SetupDocument>(openedDocument)) ==
                std::get<setup::SetupDocument>(savedDocument),
            "the windows saved another setup than the one they opened");
    require(window.session().document() == std::get<setup::SetupDocument>(savedDocument),
            "the session holds another setup than the one the windows saved");
    require(!window.session().isChanged(), "a setup just saved counts as changed");

    if (!window.openSetupFile(program->dialogs.savePath)) {
        std::fprintf(stderr, "%s\n", qPrintable(boxes.shown.join(QLatin1Char('\n'))));
        require(false, "a saved setup does not open again");
    }
    require(boxes.shown == openBoxes, "opening the saved setup showed other messages");
    if (shownState() != opened) {
        const QStringList again = shownState();
        for (qsizetype i = 0; i < std::min(again.size(), opened.size()); ++i) {
            if (again[i] != opened[i]) {
                std::fprintf(stderr, "first: %.200s\nagain: %.200s\n", qPrintable(opened[i]),
                             qPrintable(again[i]));
                break;
            }
        }
        require(false, "the saved setup opens with other texts");
    }
    return 0;
}
