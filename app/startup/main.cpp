// Starts the program: its windows go up with the main window, which runs
// the start-up sequence. The command line is read first, without the
// toolkit, so --help, --version and a mistake need no display, and a
// missing display is told in one line rather than by the toolkit's abort.
#include "app/services/HelpConnection.h"
#include "app/services/InstallLayout.h"
#include "app/services/ProgramVersion.h"
#include "app/services/ProgramWindows.h"
#include "app/services/QtProgramExit.h"
#include "app/services/WindowingLayer.h"
#include "app/startup/CommandLine.h"
#include "app/startup/DesktopWarmUp.h"
#include "app/startup/DisplayCheck.h"
#include "app/startup/ExtensionButtonStyle.h"
#include "app/startup/SessionBusAddress.h"
#include "app/startup/StylePixmaps.h"
#include "app/windows/main/HyperlinkLine.h"
#include "app/windows/main/QtDocumentDialogs.h"
#include "app/windows/main/frmdB.h"
#include "app/windows/report/QtReportDialogs.h"
#include "desktop/QtMessageBoxService.h"
#include "desktop/WindowRole.h"
#include "help/access/HelpAccess.h"

#include "help/platform/DesktopHelpPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

// The exit status for arguments the program cannot use, as zelmora-calc has it.
constexpr int unusableArguments = 2;

// The start-up measures bench_startup can switch off one by one, to weigh
// what each still saves: ZELMORA_STARTUP_WITHOUT=warmup,stylepictures,
// iconpixels,proxystyle. Read here only; unset, the program starts as it
// always does.
struct StartupMeasures {
    bool warmUp = true;
    bool stylePictures = true;
    bool iconPixels = true;
    bool proxyStyle = true;

    static StartupMeasures ofThisProcess() {
        StartupMeasures measures;
        const QList<QByteArray> without = qgetenv("ZELMORA_STARTUP_WITHOUT").split(',');
        measures.warmUp = !without.contains("warmup");
        measures.stylePictures = !without.contains("stylepictures");
        measures.iconPixels = !without.contains("iconpixels");
        measures.proxyStyle = !without.contains("proxystyle");
        return measures;
    }
};

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    const zelmora::CommandLine commandLine = zelmora::CommandLine::read(argumentsOf(argc, argv));
    switch (commandLine.action) {
    case zelmora::CommandLine::Action::ShowVersion: {
        const QByteArray version = zelmora::ProgramVersion::current().text().toLatin1();
        std::printf("zelmora %s\n", version.constData());
        return 0;
    }
    case zelmora::CommandLine::Action::ShowHelp: {
        // Names the program in the usage line as it was started; needs no display.
        const QCoreApplication naming(argc, argv);
        std::fputs(qPrintable(zelmora::CommandLine::helpText()), stdout);
        return 0;
    }
    case zelmora::CommandLine::Action::Refuse:
        std::fprintf(stderr, "zelmora: %s Try 'zelmora --help'.\n", qPrintable(commandLine.error));
        return unusableArguments;
    case zelmora::CommandLine::Action::Run:
        break;
    }
    if (const auto reason = zelmora::missingDisplay(commandLine.platform, commandLine.display,
                                                    zelmora::DisplayEnvironment::ofThisProcess())) {
        std::fprintf(stderr, "zelmora: cannot open a display: %s.\n", qPrintable(*reason));
        return unusableArguments;
    }

    // While this is still the only thread: the bus library forks when it
    // has to look for a bus, and a fork beside running threads can hang.
    zelmora::settleSessionBusAddress();
    const StartupMeasures measures = StartupMeasures::ofThisProcess();
    // Overlaps connecting to the display and the rest of the start-up until
    // the window is built: saves about an eighth of the time to the first
    // painted window (bench_startup's without-warmup).
    std::optional<zelmora::DesktopWarmUp> warmUp;
    if (measures.warmUp) {
        warmUp.emplace();
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelmora"));
    QApplication::setApplicationVersion(zelmora::ProgramVersion::current().text());
    // Joins the running window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELMORA_APP_ID));
    // A screen reader announces the program's windows as windows.
    zelmora::desktop::installWindowRole();
    // Closing the last window is not the end: only EndProgram ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before any widget, so every window is built with it. The proxy style
    // draws the menu bar's extension arrow from a copy made at build time,
    // and the primed pictures spare Fusion's own PNG reading: a tenth and
    // an eighth of the time to the first painted window (without-proxystyle,
    // without-stylepictures).
    if (measures.proxyStyle) {
        QApplication::setStyle(new zelmora::ExtensionButtonStyle);
    }
    if (measures.stylePictures) {
        zelmora::primeStylePixmaps();
    }

    zelmora::desktop::QtMessageBoxService boxes;
    zelmora::QtProgramExit programExit;
    // The one program-wide help access: the built-in viewer, the registry
    // file and the help class live until the program ends. The viewer's
    // library is loaded from beside the link control's on the first Help.
    zelmora::help::DesktopHelpPlatform helpPlatform(
        boxes, zelmora::InstallLayout::ofThisProgram().privateLibraryFolders());
    zelmora::help::HelpAccess helpAccess(helpPlatform.services());
    zelmora::HelpConnection help(helpAccess);
    // The window icon comes as pixels built in, not through the SVG icon
    // plug-in: about a sixth of the time to the first painted window
    // (without-iconpixels).
    zelmora::WindowingLayer layer(boxes);
    if (!measures.iconPixels) {
        // As a program without its own pixels has it: the SVG picture from
        // the desktop's icon theme, through the SVG icon plug-in.
        layer.setProgramIcon(QIcon::fromTheme(QStringLiteral(ZELMORA_APP_ID)));
    }
    zelmora::ProgramWindows programWindows(programExit);

    // The link control comes with the main window; without it the program
    // still runs and the link line is plain text.
    zelmora::HyperlinkLine linkLine;
    if (!linkLine.available()) {
        std::fprintf(stderr, "zelmora: %s; the link line shows as plain text.\n",
                     qPrintable(linkLine.error()));
    }

    zelmora::QtDocumentDialogs dialogs;
    zelmora::QtReportDialogs reportDialogs;
    if (warmUp) {
        warmUp->wait();
    }
    zelmora::frmdB window(zelmora::WindowServices{.layer = layer,
                                                  .programWindows = programWindows,
                                                  .help = help,
                                                  .linkLine = linkLine,
                                                  .documentDialogs = dialogs,
                                                  .reportDialogs = reportDialogs});
    window.show();
    if (!commandLine.setupFile.isEmpty()) {
        // Once the window is up, so a message about the file has its owner
        // on the screen.
        QTimer::singleShot(
            0, &window, [&window, &commandLine] { window.openSetupFile(commandLine.setupFile); });
    }
    return QApplication::exec();
}
