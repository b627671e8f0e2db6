// The main window's link line joined to the Hyperlink control, which is
// loaded at run time by its name "Tarvik.Hyperlink" and reached only through
// dispatch ids. The control formats the address, follows the mouse and
// opens the address; its URLChanged writes the address into the window's
// caption, which the window puts back after every move.
//
// When the library is missing or cannot create the control, the line stays
// plain text: available() is false and error() says why in one line.
#pragma once

#include "app/services/LinkLine.h"

#include <QPointer>
#include <QString>

#include <memory>

class QTextEdit;

namespace zelmora::hyperlink {
class HyperlinkClient;
struct HyperlinkLoadOptions;
} // namespace zelmora::hyperlink

namespace zelmora {

class HyperlinkLine final : public LinkLine {
public:
    // Looks for the library where the running program's layout keeps it.
    HyperlinkLine();
    explicit HyperlinkLine(const hyperlink::HyperlinkLoadOptions& options);
    ~HyperlinkLine() override;

    bool available() const { return control_ != nullptr; }
    const QString& error() const { return error_; }

    void format(QTextEdit& box) override;
    void mouseMoved(QWidget& window, QTextEdit& box, int xTwips, int yTwips) override;
    void clicked() override;
    void mouseLeft(QWidget& window, QTextEdit& box) override;

private:
    std::unique_ptr<hyperlink::HyperlinkClient> control_;
    QString error_;
    // The box last formatted; its window takes the address as caption.
    QPointer<QTextEdit> box_;
};

} // namespace zelmora
