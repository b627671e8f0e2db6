/*
 * HyperlinkTestSupport.h - what the Hyperlink suites share: recording fakes for
 * the URL opener and the screen, a window with a rich-text box to lend to the
 * control, and helpers to point the mouse at a character and to read back the
 * format the control gave each character.
 */
#pragma once

#include "hyperlink/Hyperlink.h"
#include "hyperlink/ScreenMetrics.h"
#include "hyperlink/UrlOpener.h"

#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace zelmora::hyperlink::testing {

class RecordingOpener final : public UrlOpener {
public:
    std::int32_t open(const QString& address) override {
        opened << address;
        return answer;
    }
    QStringList opened;
    std::int32_t answer = 42;
};

class FixedScreen final : public ScreenMetrics {
public:
    float twipsPerPixelX() const override { return perPixelX; }
    float twipsPerPixelY() const override { return perPixelY; }
    float perPixelX = 15.0f;
    float perPixelY = 15.0f;
};

// A shown window holding one wide rich-text box, so one-line texts never wrap.
struct LinkWindow {
    LinkWindow();
    void setText(const QString& plainText);
    // Mouse position in twips (at 15 twips per pixel) over the middle of the
    // character at editor position index.
    QPointF twipsOverCharacter(int index) const;

    std::unique_ptr<QWidget> window;
    QTextEdit* box = nullptr;
};

// One character per editor position: '^' where the character carries the URL
// format (underlined and coloured colour), '.' elsewhere; line breaks read '.'.
QString formatMask(const QTextEdit& box, std::int32_t colour = Hyperlink::kDefaultColour);

// The control under test with its fakes, and the URL seen at each URLChanged.
struct ControlWithFakes {
    ControlWithFakes();
    // RichWordOver with the mouse over the character at editor position index
    // of the link window's box.
    HyperlinkFailure hover(LinkWindow& link, int index);

    RecordingOpener opener;
    FixedScreen screen;
    std::unique_ptr<Hyperlink> control;
    QStringList events;
};

} // namespace zelmora::hyperlink::testing
