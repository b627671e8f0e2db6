#include "hyperlink/Hyperlink.h"

#include "hyperlink/BoxTextCache.h"
#include "hyperlink/FormPointer.h"
#include "hyperlink/HyperlinkIdentity.h"
#include "hyperlink/PointingHand.h"
#include "hyperlink/PropertyBag.h"
#include "hyperlink/RichTextBox.h"
#include "hyperlink/ScreenMetrics.h"
#include "hyperlink/TwipsToPixels.h"
#include "hyperlink/UrlOpener.h"
#include "hyperlink/VariantConversion.h"

#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextEdit>

#include <array>
#include <cmath>
#include <limits>

namespace zelmora::hyperlink {

namespace {

// URLFormat goes through the prefixes alphabetically ...
const std::array<QString, 10> kFormatOrder = {
    QStringLiteral("about:"),  QStringLiteral("file:"), QStringLiteral("ftp:"),
    QStringLiteral("gopher:"), QStringLiteral("http:"), QStringLiteral("https:"),
    QStringLiteral("mailto:"), QStringLiteral("news:"), QStringLiteral("telnet:"),
    QStringLiteral("www."),
};

// ... while RichWordOver lets the first prefix of this order decide, wherever it
// occurs in the word.
const std::array<QString, 10> kHoverOrder = {
    QStringLiteral("http:"),   QStringLiteral("https:"), QStringLiteral("mailto:"),
    QStringLiteral("ftp:"),    QStringLiteral("file:"),  QStringLiteral("news:"),
    QStringLiteral("gopher:"), QStringLiteral("about:"), QStringLiteral("telnet:"),
    QStringLiteral("www."),
};

constexpr int kLabelWidthTwips = 1320;
constexpr int kLabelHeightTwips = 1425;

const char* const kKeyBold = "URLBold";
const char* const kKeyItalic = "URLItalic";
const char* const kKeyUnderline = "URLUnderline";
const char* const kKeyColour = "URLColour";

// Lower case one UTF-16 unit at a time, so that positions in the result are
// positions in the original (full case mapping can change the length).
QString lowerSameLength(const QString& text) {
    // The library's lower-casing is much faster and agrees wherever it keeps the length.
    QString lower = text.toLower();
    if (lower.size() == text.size())
        return lower;
    lower = text;
    for (QChar& c : lower)
        c = c.toLower();
    return lower;
}

bool holdsSeparatorMarks(const QString& word) {
    static const QString kMarks = QStringLiteral("><)( \"[]'");
    for (const QChar c : word) {
        if (kMarks.contains(c))
            return true;
    }
    return word.contains(QLatin1String("\r\n"));
}

} // namespace

Hyperlink::Hyperlink(UrlOpener& opener, const ScreenMetrics& screen, QWidget* parent)
    : QWidget(parent), opener_(opener), screen_(screen), texts_(std::make_unique<BoxTextCache>()),
      pointingHand_(PointingHand::cursor()) {
    setObjectName(QStringLiteral("Hyperlink"));
    setAccessibleName(QStringLiteral("Hyperlink control"));

    label1_ = new QLabel(QStringLiteral("Hyperlink"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAccessibleName(QStringLiteral("Hyperlink control face"));
    QFont face(QStringLiteral("Courier New"));
    face.setPointSizeF(9.75);
    face.setUnderline(true);
    label1_->setFont(face);
    QPalette colours = label1_->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::blue);
    label1_->setPalette(colours);
    label1_->setAutoFillBackground(true);
    label1_->setGeometry(
        0, 0, static_cast<int>(std::lround(kLabelWidthTwips / screen.twipsPerPixelX())),
        static_cast<int>(std::lround(kLabelHeightTwips / screen.twipsPerPixelY())));
    resize(label1_->size());
    setUserMode(true);
}

Hyperlink::~Hyperlink() = default;

bool Hyperlink::IsURLChar(QChar c) {
    switch (c.unicode()) {
    case ' ':
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '\'':
    case '"':
    case 10:
    case 13:
        return false;
    default:
        return true;
    }
}

HyperlinkFailure Hyperlink::URLFormat(QTextEdit* rtb) {
    if (rtb == nullptr)
        return HyperlinkFailure::NoObject;
    RichTextBox box(*rtb, *texts_);
    if (box.Text().isEmpty())
        return HyperlinkFailure::None;
    // The editor reports format changes as text changes; a host that formats on
    // every text change would otherwise call back into us without end.
    const QSignalBlocker quiet(rtb);
    box.setVisible(false);
    for (const QString& prefix : kFormatOrder)
        URLFormatPrefix(box, prefix);
    box.setSelStart(0);
    box.applySelection();
    box.setVisible(true);
    return HyperlinkFailure::None;
}

void Hyperlink::URLFormatPrefix(RichTextBox& rtb, const QString& prefix) {
    const QString& text = rtb.Text();
    const int n = static_cast<int>(text.size());
    // Box position where the last walk for this prefix stopped. A later match
    // before it lies inside that run, so its walk would stop at the same place
    // and its range is already formatted; skipping it keeps a long run of
    // repeated prefixes linear instead of quadratic.
    int formattedUntil = -1;
    int p = rtb.Find(prefix, 0);
    while (p != -1) {
        if (p >= formattedUntil) {
            int stop = p;
            while (stop < n && IsURLChar(text.at(stop)))
                ++stop;
            URLFormatRange(rtb, p, stop - p);
            formattedUntil = stop;
        }
        p = rtb.Find(prefix, p + 1);
    }
}

void Hyperlink::URLFormatRange(RichTextBox& rtb, int start, int length) {
    rtb.setSelStart(start);
    rtb.setSelLength(length);
    rtb.setSelBold(bold_);
    rtb.setSelItalic(italic_);
    rtb.setSelUnderline(underline_);
    rtb.setSelColor(colour_);
}

HyperlinkFailure Hyperlink::RichWordOver(QWidget* frm, QTextEdit* rch, float& x, float& y) {
    if (frm == nullptr || rch == nullptr)
        return HyperlinkFailure::NoObject;

    const Pixels px = twipsToPixels(x, screen_.twipsPerPixelX());
    const Pixels py = twipsToPixels(y, screen_.twipsPerPixelY());
    for (const PixelError error : {px.error, py.error}) {
        if (error == PixelError::Overflow)
            return HyperlinkFailure::Overflow;
        if (error == PixelError::DivisionByZero)
            return HyperlinkFailure::DivisionByZero;
    }

    RichTextBox box(*rch, *texts_);
    const int k = box.charFromPos(QPoint(px.value, py.value));
    if (k <= 0)
        return HyperlinkFailure::None;

    // Character k counting from one is the one just before box position k.
    const QString& text = box.Text();
    const int length = static_cast<int>(text.size());
    const auto addressCharAt = [&](int oneBased) {
        return oneBased <= length && IsURLChar(text.at(oneBased - 1));
    };
    int i = k;
    while (i >= 1 && addressCharAt(i))
        --i;
    const int s = i + 1;
    int j = k;
    while (j <= length && addressCharAt(j))
        ++j;
    const int e = j - 1;
    const QString word = s <= e ? text.mid(s - 1, e - s + 1) : text;

    // The host's URLChanged handler runs inside the emit and may drop the box.
    const QPointer<QTextEdit> boxAlive(rch);

    if (word == url_) {
        FormPointer::setMouseIcon(*frm, pointingHand_);
        FormPointer::setMousePointer(*frm, *rch, FormPointer::kCustom);
        emit URLChanged();
        return HyperlinkFailure::None;
    }

    setCurrentAddress(QString());
    emit URLChanged();
    if (word.isEmpty() || boxAlive.isNull())
        return HyperlinkFailure::None;

    // A word as long as the text is the text itself: one word without separators,
    // or the mouse was over a separator. In the second case a text with an address
    // somewhere must not read as one address; with or without a prefix such a
    // word ends with the default pointer, so the prefix search through a possibly
    // long text is spared.
    if (word.size() == text.size() && holdsSeparatorMarks(word)) {
        FormPointer::setMousePointer(*frm, *rch, FormPointer::kDefault);
        return HyperlinkFailure::None;
    }

    const QString lower = lowerSameLength(word);
    qsizetype found = -1;
    for (const QString& prefix : kHoverOrder) {
        found = lower.indexOf(prefix);
        if (found >= 0)
            break;
    }
    if (found < 0) {
        FormPointer::setMousePointer(*frm, *rch, FormPointer::kDefault);
        return HyperlinkFailure::None;
    }

    FormPointer::setMouseIcon(*frm, pointingHand_);
    FormPointer::setMousePointer(*frm, *rch, FormPointer::kCustom);

    QString address = word.mid(found);
    if (lowerSameLength(address.left(4)) == QLatin1String("www."))
        address.prepend(QLatin1String("http://"));
    setCurrentAddress(address);
    emit URLChanged();
    return HyperlinkFailure::None;
}

void Hyperlink::setCurrentAddress(const QString& address) {
    url_ = address;
}

std::optional<std::int32_t> Hyperlink::URLLaunch() {
    if (url_.isEmpty())
        return std::nullopt;
    return opener_.open(url_);
}

void Hyperlink::setURLBold(bool bold) {
    bold_ = bold;
    emit propertyChanged(ZL_DISPID_URLBold);
}

void Hyperlink::setURLItalic(bool italic) {
    italic_ = italic;
    emit propertyChanged(ZL_DISPID_URLItalic);
}

void Hyperlink::setURLUnderline(bool underline) {
    underline_ = underline ? -1 : 0;
    emit propertyChanged(ZL_DISPID_URLUnderline);
}

void Hyperlink::setURLColour(std::int32_t colour) {
    colour_ = colour;
    emit propertyChanged(ZL_DISPID_URLColour);
}

void Hyperlink::InitProperties() {
    setURLBold(false);
    setURLItalic(false);
    setURLUnderline(true);
    setURLColour(kDefaultColour);
}

HyperlinkFailure Hyperlink::ReadProperties(PropertyBag& bag) {
    PropertyValue bold = false;
    PropertyValue italic = false;
    PropertyValue underline = true;
    PropertyValue colour = kDefaultColour;
    if (!bag.read(kKeyBold, bold, PropertyValue(false)) ||
        !bag.read(kKeyItalic, italic, PropertyValue(false)) ||
        !bag.read(kKeyUnderline, underline, PropertyValue(true)) ||
        !bag.read(kKeyColour, colour, PropertyValue(kDefaultColour)))
        return HyperlinkFailure::StoreFailed;

    const std::int32_t underlineValue = int32Of(underline);
    if (underlineValue < std::numeric_limits<std::int16_t>::min() ||
        underlineValue > std::numeric_limits<std::int16_t>::max())
        return HyperlinkFailure::TypeMismatch;

    // Reading restores the saved state; it is no change a design host must hear of.
    bold_ = int32Of(bold) != 0;
    italic_ = int32Of(italic) != 0;
    underline_ = static_cast<std::int16_t>(underlineValue);
    colour_ = int32Of(colour);
    return HyperlinkFailure::None;
}

HyperlinkFailure Hyperlink::WriteProperties(PropertyBag& bag) const {
    const bool written =
        bag.write(kKeyBold, PropertyValue(bold_), PropertyValue(false)) &&
        bag.write(kKeyItalic, PropertyValue(italic_), PropertyValue(false)) &&
        bag.write(kKeyUnderline, PropertyValue(underline_), PropertyValue(true)) &&
        bag.write(kKeyColour, PropertyValue(colour_), PropertyValue(kDefaultColour));
    return written ? HyperlinkFailure::None : HyperlinkFailure::StoreFailed;
}

void Hyperlink::setUserMode(bool runTime) {
    runTime_ = runTime;
    if (runTime)
        QWidget::setVisible(false);
}

void Hyperlink::setVisible(bool visible) {
    QWidget::setVisible(visible && !runTime_);
}

QSize Hyperlink::Resize(const QSize& requested) {
    resize(requested);
    // A hidden widget gets its resize event only when shown, so the rule is
    // applied here as well as in resizeEvent.
    resize(label1_->size());
    return size();
}

void Hyperlink::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The design-time size is always the face's size.
    if (size() != label1_->size())
        resize(label1_->size());
}

} // namespace zelmora::hyperlink
