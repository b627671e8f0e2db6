/*
 * Hyperlink.h - the Hyperlink control: finds web addresses in a rich-text box
 * and formats them, tracks the address under the mouse, and opens it.
 *
 * The caller lends the box (and, for RichWordOver, its window) for each call; the
 * control keeps neither, only an index of the last box text it read, so that a
 * mouse move over a long text does not read it all again; the index goes as soon
 * as that text changes. Its state is the current address (set only by
 * RichWordOver) and the four format settings, which its host saves and restores
 * through the hooks InitProperties / ReadProperties / WriteProperties.
 * URLChanged is emitted synchronously from inside RichWordOver; propertyChanged
 * tells a design host that a saved setting changed. The widget itself is the
 * design-time face (the label Label1); at run time it is never shown.
 */
#pragma once

#include <QCursor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class BoxTextCache;
class PropertyBag;
class QLabel;
class QTextEdit;
class RichTextBox;
class ScreenMetrics;
class UrlOpener;

// Why a member could not finish; the control handles none of these itself.
enum class HyperlinkFailure {
    None,
    NoObject,       // a box or window argument was missing
    Overflow,       // a mouse position does not fit a 32-bit pixel coordinate
    DivisionByZero, // the screen reports less than half a twip per pixel
    StoreFailed,    // the host's property store refused a read or write
    TypeMismatch,   // a saved value cannot become the setting's type
};

class Hyperlink : public QWidget {
    Q_OBJECT

public:
    static constexpr std::int32_t kDefaultColour = 0xFF0000; // 0x00BBGGRR: pure blue

    Hyperlink(UrlOpener& opener, const ScreenMetrics& screen, QWidget* parent = nullptr);
    ~Hyperlink() override;

    HyperlinkFailure URLFormat(QTextEdit* rtb);
    HyperlinkFailure RichWordOver(QWidget* frm, QTextEdit* rch, float& x, float& y);
    // Empty when there is no current address, else the open action's result code.
    std::optional<std::int32_t> URLLaunch();

    QString URL() const { return m_url; }
    bool URLBold() const { return m_bold; }
    bool URLItalic() const { return m_italic; }
    bool URLUnderline() const { return m_underline != 0; }
    std::int32_t URLColour() const { return m_colour; }
    void setURLBold(bool bold);
    void setURLItalic(bool italic);
    void setURLUnderline(bool underline);
    void setURLColour(std::int32_t colour);

    // Host hooks.
    void InitProperties();
    HyperlinkFailure ReadProperties(PropertyBag& bag);
    HyperlinkFailure WriteProperties(PropertyBag& bag) const;
    // Host resize hook: the request is applied, then the face's size wins.
    QSize Resize(const QSize& requested);
    // At run time the control has no visible area; at design time its face shows.
    void setUserMode(bool runTime);
    bool userMode() const { return m_runTime; }
    void setVisible(bool visible) override;

    static bool IsURLChar(QChar c);

signals:
    void URLChanged();
    void propertyChanged(std::int32_t dispId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void URLFormatPrefix(RichTextBox& rtb, const QString& prefix);
    void URLFormatRange(RichTextBox& rtb, int start, int length);
    void setCurrentAddress(const QString& address);

    UrlOpener& m_opener;
    const ScreenMetrics& m_screen;
    std::unique_ptr<BoxTextCache> m_texts;
    QLabel* m_label1 = nullptr;
    QCursor m_pointingHand;
    bool m_runTime = true;

    QString m_url;
    bool m_bold = false;
    bool m_italic = false;
    std::int16_t m_underline = -1;
    std::int32_t m_colour = kDefaultColour;
};
