// The four handlers that join the main window's one-line link box to the
// link control. HyperlinkLine is the program's; NoLinkLine leaves the line
// as plain text.
//
// Flow: frmdB calls format() first thing at start-up and on every text
// change of RichTextBox1, mouseMoved() on every move over it (then restores
// its normal caption itself), mouseLeft() when the mouse leaves it, and
// clicked() on a click.
#pragma once

#include <QString>

class QTextEdit;
class QWidget;

namespace zelmora {

class LinkLine {
public:
    virtual ~LinkLine() = default;
    virtual void format(QTextEdit& box) = 0;
    // x and y in twips relative to the box.
    virtual void mouseMoved(QWidget& window, QTextEdit& box, int xTwips, int yTwips) = 0;
    virtual void clicked() = 0;
    // The mouse is no longer over the box.
    virtual void mouseLeft(QWidget& window, QTextEdit& box) = 0;
};

class NoLinkLine final : public LinkLine {
public:
    void format(QTextEdit&) override {}
    void mouseMoved(QWidget&, QTextEdit&, int, int) override {}
    void clicked() override {}
    void mouseLeft(QWidget&, QTextEdit&) override {}
};

} // namespace zelmora
