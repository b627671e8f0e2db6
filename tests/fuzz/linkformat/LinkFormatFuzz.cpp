// Fuzzes the Hyperlink control on the text of a rich-text box. The bytes, read
// as UTF-8 (broken sequences become replacement characters), are the box's
// text; URLFormat formats it and RichWordOver hovers at a few characters the
// input picks. The text is then changed to another of the same length and
// hovered and formatted again. Besides crashes, hangs and sanitizer reports, a
// run fails when
// - IsURLChar disagrees with the separators an address ends at;
// - a character's format disagrees with an independent reading of where the
//   addresses are (each match of a prefix, up to the next separator);
// - a hover leaves a URL that is not an address taken from the text;
// - after the change, the control that read the old text hovers to another
//   URL than a control that never saw it, or formats the old text's addresses.
#include "hyperlink/Hyperlink.h"
#include "hyperlink/ScreenMetrics.h"
#include "hyperlink/UrlOpener.h"

#include <QApplication>
#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using zelmora::hyperlink::Hyperlink;
using zelmora::hyperlink::ScreenMetrics;
using zelmora::hyperlink::UrlOpener;

constexpr float kTwipsPerPixel = 15.0f;

class NoOpener final : public UrlOpener {
public:
    std::int32_t open(const QString&) override { return 0; }
};

class Screen15 final : public ScreenMetrics {
public:
    float twipsPerPixelX() const override { return kTwipsPerPixel; }
    float twipsPerPixelY() const override { return kTwipsPerPixel; }
};

const std::array<QString, 10> kPrefixes = {
    QStringLiteral("about:"),  QStringLiteral("file:"), QStringLiteral("ftp:"),
    QStringLiteral("gopher:"), QStringLiteral("http:"), QStringLiteral("https:"),
    QStringLiteral("mailto:"), QStringLiteral("news:"), QStringLiteral("telnet:"),
    QStringLiteral("www."),
};

bool isSeparator(QChar c) {
    static const QString kSeparators = QStringLiteral(" ()<>[]'\"\n\r");
    return kSeparators.contains(c);
}

void require(bool holds, const char* what, const QString& detail = QString()) {
    if (!holds) {
        std::fprintf(stderr, "linkformat fuzz: %s\n%.300s\n", what, qPrintable(detail));
        std::abort();
    }
}

// The editor's text as the control reads it, one '\n' per line break.
QString plainText(const QTextEdit& box) {
    return box.document()->toPlainText();
}

// Where URLFormat must have put the address format, per editor position: every
// match of a prefix (as the box searches, ignoring case) up to the next
// separator. A line break is a separator, so no address crosses one, and the
// editor's single line-break position stands for the box's two characters.
std::vector<bool> expectedAddresses(const QString& plain) {
    std::vector<bool> address(static_cast<std::size_t>(plain.size()), false);
    for (const QString& prefix : kPrefixes) {
        for (qsizetype at = plain.indexOf(prefix, 0, Qt::CaseInsensitive); at >= 0;
             at = plain.indexOf(prefix, at + 1, Qt::CaseInsensitive)) {
            for (qsizetype i = at; i < plain.size() && !isSeparator(plain.at(i)); ++i)
                address[static_cast<std::size_t>(i)] = true;
        }
    }
    return address;
}

void checkFormats(const QTextEdit& box) {
    const QString plain = plainText(box);
    const std::vector<bool> expected = expectedAddresses(plain);
    const QColor blue(0, 0, 255);
    QTextCursor cursor(box.document());
    for (int i = 0; i < plain.size(); ++i) {
        if (plain.at(i) == QLatin1Char('\n'))
            continue;
        cursor.setPosition(i + 1);
        const QTextCharFormat format = cursor.charFormat();
        const bool formatted = format.fontUnderline() && format.foreground().color() == blue;
        require(formatted == expected[static_cast<std::size_t>(i)],
                formatted ? "a character outside every address got the address format"
                          : "a character of an address lacks the address format",
                QStringLiteral("position %1 of: %2").arg(i).arg(plain));
    }
}

QString lowerEachUnit(const QString& text) {
    QString lower = text;
    for (QChar& c : lower)
        c = c.toLower();
    return lower;
}

bool startsWithPrefix(const QString& url) {
    const QString whole = url.toLower();
    const QString each = lowerEachUnit(url);
    for (const QString& prefix : kPrefixes) {
        if (whole.startsWith(prefix) || each.startsWith(prefix))
            return true;
    }
    return false;
}

// An address is a prefix and what follows it up to a separator, taken from the
// box's text as it stands; "www." ones get "http://" in front.
void checkAddress(const QString& url, const QString& plain) {
    if (url.isEmpty())
        return;
    QString taken = url;
    if (url.startsWith(QLatin1String("http://")) &&
        lowerEachUnit(url.mid(7, 4)) == QLatin1String("www.") && !plain.contains(url))
        taken = url.mid(7);
    require(plain.contains(taken), "the URL is not in the text",
            url + QStringLiteral(" | ") + plain);
    require(startsWithPrefix(taken), "the URL does not start with a prefix", url);
    for (const QChar c : taken)
        require(!isSeparator(c), "the URL holds a separator", url);
}

// A shown window with one rich-text box, as a host lends them.
struct Host {
    Host() {
        box = new QTextEdit(&window);
        box->setGeometry(10, 10, 600, 200);
        window.resize(620, 220);
        window.show();
    }
    QPointF twipsOver(int position) const {
        QTextCursor at(box->document());
        at.setPosition(position);
        const QRect left = box->cursorRect(at);
        const QPoint inBox =
            box->viewport()->mapTo(box, QPoint(left.left() + 2, left.center().y()));
        return {inBox.x() * kTwipsPerPixel, inBox.y() * kTwipsPerPixel};
    }
    QWidget window;
    QTextEdit* box = nullptr;
};

struct Control {
    Control() {
        QObject::connect(&hyperlink, &Hyperlink::URLChanged, &hyperlink, [this] { ++changes; });
    }

    // The URL after hovering, or nothing when the hover left it alone (the
    // mouse over the first character), which no URLChanged tells.
    std::optional<QString> hover(Host& host, int position) {
        const QPointF twips = host.twipsOver(position);
        float x = static_cast<float>(twips.x());
        float y = static_cast<float>(twips.y());
        changes = 0;
        hyperlink.RichWordOver(&host.window, host.box, x, y);
        if (changes == 0)
            return std::nullopt;
        return hyperlink.URL();
    }

    NoOpener opener;
    Screen15 screen;
    Hyperlink hyperlink{opener, screen};
    int changes = 0;
};

std::uint64_t fingerprint(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // One application for the whole run; it lives until the process ends. It
    // gets arguments of its own, so it cannot take any of the fuzzer's.
    static int argc = 1;
    static char name[] = "fuzz_linkformat";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QChar c : text)
        require(Hyperlink::IsURLChar(c) == !isSeparator(c), "IsURLChar disagrees",
                QString::number(c.unicode(), 16));

    Host host;
    host.box->setPlainText(text);
    Control seen;
    seen.hyperlink.URLFormat(host.box);
    checkFormats(*host.box);

    std::uint64_t hash = fingerprint(data, size);
    std::array<int, 3> positions{};
    const int length = static_cast<int>(plainText(*host.box).size());
    for (int& position : positions) {
        hash = hash * 6364136223846793005ull + 1442695040888963407ull;
        position = static_cast<int>((hash >> 33) % static_cast<std::uint64_t>(length + 1));
        checkAddress(seen.hover(host, position).value_or(QString()), plainText(*host.box));
    }

    // The same characters turned half way round: the length stays, the words move.
    const QString turned = text.mid(text.size() / 2) + text.left(text.size() / 2);
    if ((hash >> 20) & 1) {
        // The editor gives a new plain text the format at its cursor, which
        // URLFormat left at the start: a text starting with an address would
        // come back all formatted.
        host.box->setCurrentCharFormat(QTextCharFormat());
        host.box->setPlainText(turned);
    } else {
        QTextCursor all(host.box->document());
        all.select(QTextCursor::Document);
        all.insertText(turned, QTextCharFormat());
    }
    // A line break split by the turn reads as two, so the length may differ by one.
    const int turnedLength = static_cast<int>(plainText(*host.box).size());
    Control fresh;
    for (int position : positions) {
        position = std::min(position, turnedLength);
        const std::optional<QString> url = seen.hover(host, position);
        require(url == fresh.hover(host, position),
                "the control that read the old text hovers to another URL",
                url.value_or(QStringLiteral("(unchanged)")) + QStringLiteral(" | ") +
                    plainText(*host.box));
        checkAddress(url.value_or(QString()), plainText(*host.box));
    }
    seen.hyperlink.URLFormat(host.box);
    checkFormats(*host.box);
    return 0;
}
