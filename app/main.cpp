// Starts the program: its windows go up with the main window, which runs
// the start-up sequence; `--version` answers without any window.
#include "HelpAccess.h"
#include "HelpConnection.h"
#include "HyperlinkLine.h"
#include "ProgramVersion.h"
#include "ProgramWindows.h"
#include "QtMessageBoxService.h"
#include "QtProgramExit.h"
#include "WindowingLayer.h"
#include "frmdB.h"

#include "platform/DesktopHelpPlatform.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Answered before any toolkit start, so it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            const QByteArray version = zelmora::ProgramVersion::current().text().toLatin1();
            std::printf("zelmora %s\n", version.constData());
            return 0;
        }
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelmora"));
    QApplication::setApplicationVersion(zelmora::ProgramVersion::current().text());
    // Joins the running window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELMORA_APP_ID));
    // Closing the last window is not the end: only EndProgram ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    zelmora::QtMessageBoxService boxes;
    zelmora::QtProgramExit programExit;
    // The one program-wide help access: the built-in viewer, the registry
    // file and the help class live until the program ends.
    zelmora::platform::DesktopHelpPlatform helpPlatform;
    zelmora::Vuvivoru::HelpAccess helpAccess(helpPlatform.services());
    zelmora::HelpConnection help(helpAccess);
    zelmora::WindowingLayer layer(boxes);
    zelmora::ProgramWindows programWindows(programExit);

    // The link control comes with the main window; without it the program
    // still runs and the link line is plain text.
    zelmora::HyperlinkLine linkLine;
    if (!linkLine.available()) {
        std::fprintf(stderr, "zelmora: %s; the link line shows as plain text.\n",
                     qPrintable(linkLine.error()));
    }

    zelmora::frmdB window(layer, programWindows, help, &linkLine);
    window.show();
    return QApplication::exec();
}
