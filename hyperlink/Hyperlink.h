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

class QLabel;
class QTextEdit;

namespace zelmora::hyperlink {

class BoxTextCache;
class PropertyBag;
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

    QString URL() const { return url_; }
    bool URLBold() const { return bold_; }
    bool URLItalic() const { return italic_; }
    bool URLUnderline() const { return underline_ != 0; }
    std::int32_t URLColour() const { return colour_; }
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
    bool userMode() const { return runTime_; }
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

    UrlOpener& opener_;
    const ScreenMetrics& screen_;
    std::unique_ptr<BoxTextCache> texts_;
    QLabel* label1_ = nullptr;
    QCursor pointingHand_;
    bool runTime_ = true;

    QString url_;
    bool bold_ = false;
    bool italic_ = false;
    std::int16_t underline_ = -1;
    std::int32_t colour_ = kDefaultColour;
};

} // namespace zelmora::hyperlink
