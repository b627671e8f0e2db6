// Says what a program in this program's folder finds through InstallLayout:
// the help file it would open, whether the link line gets its control and
// whether the first Help gets the viewer from its library.
// The install tests copy it beside the installed program and run it there,
// so it looks exactly where the installed program looks, with no window.

#include "app/services/InstallLayout.h"
#include "app/windows/main/HyperlinkLine.h"
#include "help/platform/ViewerLibrary.h"

#include <QApplication>

#include <cstdio>

namespace {

// The viewer is only made, never asked to show anything.
class NoHelpBoxes final : public zelmora::desktop::MessageBoxService {
public:
    zelmora::desktop::MessageBoxAnswer show(const zelmora::desktop::MessageBoxRequest&) override {
        return zelmora::desktop::MessageBoxAnswer::Ok;
    }
};

} // namespace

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
    NoHelpBoxes helpBoxes;
    const zelmora::help::ViewerLoad viewer =
        zelmora::help::ViewerLibrary(
            zelmora::InstallLayout::ofThisProgram().privateLibraryFolders())
            .create(helpBoxes);
    if (viewer.viewer) {
        std::printf("help viewer: library\n");
    } else {
        std::printf("help viewer: unavailable (%s)\n", qPrintable(viewer.error));
    }
    return 0;
}
