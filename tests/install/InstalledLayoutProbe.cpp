// Says what a program in this program's folder finds through InstallLayout:
// the help file it would open and whether the link line gets its control.
// The install tests copy it beside the installed program and run it there,
// so it looks exactly where the installed program looks, with no window.

#include "HyperlinkLine.h"
#include "InstallLayout.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const QString helpFile = zelmora::InstallLayout::ofThisProgram().helpFile();
    std::printf("help file: %s\n", qPrintable(helpFile));
    const zelmora::HyperlinkLine linkLine;
    if (linkLine.available()) {
        std::printf("link line: control\n");
    } else {
        std::printf("link line: plain text (%s)\n", qPrintable(linkLine.error()));
    }
    return 0;
}
