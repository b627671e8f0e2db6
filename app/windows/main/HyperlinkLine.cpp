#include "app/windows/main/HyperlinkLine.h"

#include "app/services/InstallLayout.h"
#include "hyperlink/FormPointer.h"
#include "hyperlink/host/HyperlinkClient.h"

#include <QTextEdit>

namespace zelmora {

using hyperlink::HyperlinkClient;
using hyperlink::HyperlinkLoad;
using hyperlink::HyperlinkLoadOptions;

namespace {

// The running program's layout: beside the program, then where an installed
// program keeps the library.
HyperlinkLoadOptions optionsOfThisProgram() {
    const QStringList folders = InstallLayout::ofThisProgram().privateLibraryFolders();
    HyperlinkLoadOptions options;
    options.programFolder = folders.front();
    options.installedFolders = folders.mid(1);
    return options;
}

} // namespace

HyperlinkLine::HyperlinkLine() : HyperlinkLine(optionsOfThisProgram()) {}

HyperlinkLine::HyperlinkLine(const HyperlinkLoadOptions& options) {
    HyperlinkLoad load = HyperlinkClient::create(options);
    control_ = std::move(load.control);
    error_ = load.error;
    if (control_) {
        QObject::connect(control_.get(), &HyperlinkClient::URLChanged, control_.get(), [this] {
            if (box_) {
                box_->window()->setWindowTitle(control_->URL());
            }
        });
    }
}

HyperlinkLine::~HyperlinkLine() = default;

void HyperlinkLine::format(QTextEdit& box) {
    box_ = &box;
    if (control_) {
        control_->URLFormat(&box);
    }
}

void HyperlinkLine::mouseMoved(QWidget& window, QTextEdit& box, int xTwips, int yTwips) {
    box_ = &box;
    if (control_) {
        float x = static_cast<float>(xTwips);
        float y = static_cast<float>(yTwips);
        control_->RichWordOver(&window, &box, x, y);
    }
}

void HyperlinkLine::mouseLeft(QWidget& window, QTextEdit& box) {
    // The control shows its hand by setting the whole window's pointer and
    // hears nothing once the mouse has left the box, so the hand would stay
    // over every label, frame and button. The window's pointer is the
    // window's own to put back, to the state the control leaves over plain
    // text.
    if (!control_) {
        return;
    }
    window.setProperty(hyperlink::FormPointer::kMousePointerProperty,
                       hyperlink::FormPointer::kDefault);
    window.unsetCursor();
    box.viewport()->setCursor(window.cursor());
}

void HyperlinkLine::clicked() {
    if (control_) {
        // A failing open action is not reported; its code is dropped.
        control_->URLLaunch();
    }
}

} // namespace zelmora
