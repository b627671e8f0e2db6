/*
 * Checks what RichWordOver() makes of a mouse position: the URL it leaves, the events it raises
 * and the pointer it shows. Most tests set a text, hover by editor position through
 * ControlWithFakes and compare the recorded events, URL and pointerShown(). A second group changes
 * the text between two hovers at the same index, to show that the control does not answer from an
 * old reading. The last tests call RichWordOver() directly, with positions or null arguments that
 * the hover helper cannot produce.
 */
#include "hyperlink/FormPointer.h"
#include "hyperlink/PointingHand.h"
#include "tests/hyperlink/HyperlinkTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace zelmora::hyperlink::testing {
namespace {

// Untouched means that the pointer property was never set on the window, which differs from
// Default, where the control put the arrow back.
enum class Pointer { Hand, Default, Untouched };

// What the user sees over the box: the window's pointer and the box's viewport
// pointer must agree.
Pointer pointerShown(const LinkWindow& link) {
    const QVariant kind = link.window->property(FormPointer::kMousePointerProperty);
    // An invalid variant means the property does not exist, so no pointer has been set on this
    // window yet.
    if (!kind.isValid())
        return Pointer::Untouched;
    const QCursor windowCursor = link.window->cursor();
    // The viewport is asked separately because a text edit gives it a cursor of its own, which
    // would hide the one set on the window.
    const QCursor boxCursor = link.box->viewport()->cursor();
    if (kind.toInt() == FormPointer::kCustom && windowCursor.shape() == Qt::BitmapCursor &&
        boxCursor.shape() == Qt::BitmapCursor &&
        boxCursor.hotSpot() == QPoint(PointingHand::kHotSpotX, PointingHand::kHotSpotY))
        return Pointer::Hand;
    if (kind.toInt() == FormPointer::kDefault && windowCursor.shape() == Qt::ArrowCursor &&
        boxCursor.shape() == Qt::ArrowCursor)
        return Pointer::Default;
    // Any mixed state, such as a hand on the window but an arrow on the box, fails the test here,
    // even if the caller expects the Untouched returned below.
    ADD_FAILURE() << "pointer kind " << kind.toInt() << " with window shape "
                  << windowCursor.shape() << " and box shape " << boxCursor.shape();
    return Pointer::Untouched;
}

struct HoverCase {
    const char* name;
    QString text;
    int pointAt;        // editor position of the character under the mouse
    // An empty list means no event at all, while {""} means one event during which URL was empty.
    // A newly found address gives two: first the empty URL, then the address.
    QStringList events; // URL as seen by each URLChanged, in order
    QString url;        // URL afterwards
    Pointer pointer;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the row.
void PrintTo(const HoverCase& row, std::ostream* out) {
    *out << row.name;
}

class Hover : public ::testing::Test {
protected:
    HyperlinkFailure hover(int index) { return fixture.hover(link, index); }

    // Members are destroyed in reverse order, so the window and its box go before the control that
    // has read them.
    ControlWithFakes fixture;
    LinkWindow link;
};

class HoverCases : public Hover, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverCases, TakesTheWordBeforeThePointerAsAddress) {
    const HoverCase& row = GetParam();
    link.setText(row.text);

    // At index 0 there is no character before the mouse. The call still reports None, but raises
    // no event and leaves the pointer untouched.
    EXPECT_EQ(hover(row.pointAt), HyperlinkFailure::None);

    EXPECT_EQ(fixture.events, row.events);
    EXPECT_EQ(fixture.control->URL(), row.url);
    EXPECT_EQ(pointerShown(link), row.pointer);
}

// The word is built around the character just before the one under the mouse,
// so pointing at an address's first character reads the separator before it.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, HoverCases,
    ::testing::Values(
        HoverCase{"WwwGetsHttpInFrontAndTwoEvents",
                  "see www.a.b now",
                  8,
                  {"", "http://www.a.b"},
                  "http://www.a.b",
                  Pointer::Hand},
        HoverCase{"UpperCaseAddressKeepsItsCase",
                  "go HTTP://A.B ok",
                  5,
                  {"", "HTTP://A.B"},
                  "HTTP://A.B",
                  Pointer::Hand},
        HoverCase{"AddressEndsAtTheSeparator",
                  "(http://a.b/x)",
                  6,
                  {"", "http://a.b/x"},
                  "http://a.b/x",
                  Pointer::Hand},
        HoverCase{"FullStopAfterBelongsToTheAddress",
                  "visit http://a.b.",
                  9,
                  {"", "http://a.b."},
                  "http://a.b.",
                  Pointer::Hand},
        HoverCase{"PrefixInsideAWordStartsTheAddress",
                  "xhttp://a.b",
                  4,
                  {"", "http://a.b"},
                  "http://a.b",
                  Pointer::Hand},
        HoverCase{"FirstPrefixOfTheHoverOrderWins",
                  "www.a/http:b",
                  3,
                  {"", "http:b"},
                  "http:b",
                  Pointer::Hand},
        HoverCase{"HttpsIsNotHttp",
                  "at https://s.t",
                  6,
                  {"", "https://s.t"},
                  "https://s.t",
                  Pointer::Hand},
        HoverCase{"MailAddress",
                  "write mailto:x@y.z",
                  9,
                  {"", "mailto:x@y.z"},
                  "mailto:x@y.z",
                  Pointer::Hand},
        HoverCase{"AddressOnASecondLine",
                  "line\nhttp://a.b",
                  8,
                  {"", "http://a.b"},
                  "http://a.b",
                  Pointer::Hand},
        HoverCase{"OrdinaryWord", "plain words here", 2, {""}, "", Pointer::Default},
        HoverCase{"SeparatorInATextWithAnAddress", "see http://a.b", 4, {""}, "", Pointer::Default},
        HoverCase{"LineBreakInATextWithAnAddress", "a\nhttp://b", 2, {""}, "", Pointer::Default},
        HoverCase{
            "SeparatorInATextWithoutAddress", "no (links) here", 4, {""}, "", Pointer::Default},
        HoverCase{"FirstCharacterChangesNothing", "http://a.b", 0, {}, "", Pointer::Untouched}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Hover, SameHttpAddressAgainRaisesOneEventAndSetsTheHandAgain) {
    link.setText(QStringLiteral("go http://a.b"));
    hover(6);
    // Clears both cursors so that the hand seen at the end can come only from the second hover.
    // The pointer property stays set, so a hover that skipped the cursors would be caught by
    // pointerShown() as a mismatch.
    link.window->unsetCursor();
    link.box->viewport()->unsetCursor();
    fixture.events.clear();

    // Still the same word, so URL is not emptied in between: one event instead of the pair that a
    // new address raises.
    hover(8);

    EXPECT_EQ(fixture.events, QStringList{QStringLiteral("http://a.b")});
    EXPECT_EQ(pointerShown(link), Pointer::Hand);
}

TEST_F(Hover, WwwAddressRaisesThePairOnEveryMove) {
    link.setText(QStringLiteral("go www.a.b"));
    hover(6);
    fixture.events.clear();

    hover(7);

    EXPECT_EQ(fixture.events, (QStringList{QString(), QStringLiteral("http://www.a.b")}));
}

TEST_F(Hover, LeavingTheAddressEmptiesURLAndRestoresTheDefaultPointer) {
    link.setText(QStringLiteral("donate at www.a.b"));
    hover(13);
    ASSERT_EQ(pointerShown(link), Pointer::Hand);

    // Index 13 was the first full stop of the address; index 3 is the "a" in "donate", an ordinary
    // word.
    hover(3);

    EXPECT_EQ(fixture.control->URL(), QString());
    EXPECT_EQ(pointerShown(link), Pointer::Default);
}

TEST_F(Hover, SingleWordBoxIsTheAddressEverywhereButTheFirstCharacter) {
    const QString address = QStringLiteral("http://a.b");
    link.setText(address);
    // Starts at 1 because index 0 has no character before it. The last index, 9, still works since
    // position 10, the end of the text, is valid for measuring the character's right edge.
    for (int index = 1; index < address.size(); ++index) {
        fixture.events.clear();
        hover(index);
        EXPECT_EQ(fixture.control->URL(), address) << "index " << index;
        EXPECT_EQ(pointerShown(link), Pointer::Hand) << "index " << index;
    }
}

// Slots connected directly run in the order of their connection, so for each event the first
// handler writes the title and the second reads it back. With queued delivery, captions would
// still be empty when it is compared.
TEST_F(Hover, EventHandlerSeesEachURLBeforeTheCallReturns) {
    link.setText(QStringLiteral("go www.a.b"));
    QStringList captions;
    QObject::connect(fixture.control.get(), &Hyperlink::URLChanged, link.window.get(),
                     [&] { link.window->setWindowTitle(fixture.control->URL()); });
    QObject::connect(fixture.control.get(), &Hyperlink::URLChanged, link.window.get(),
                     [&] { captions << link.window->windowTitle(); });

    hover(6);

    EXPECT_EQ(captions, (QStringList{QString(), QStringLiteral("http://www.a.b")}));
}

// The control keeps what it read of a box's text between calls, so a hover
// after any kind of text change must read the new text. Most changes keep the
// text's length: a kept reading that was checked by length alone would pass.
struct TextChangeCase {
    const char* name;
    std::function<void(QTextEdit&)> change; // of "go www.aaa.b end"
    QString url;                            // after hovering at the same place again
};

void PrintTo(const TextChangeCase& row, std::ostream* out) {
    *out << row.name;
}

// Replaces the characters from position from up to, but not including, to. It edits the document
// through a cursor of its own, so the box's visible selection plays no part. The undo test relies
// on a single undo() taking back the whole replacement.
void replaceText(QTextEdit& box, int from, int to, const QString& with) {
    QTextCursor cursor(box.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(with);
}

// Sends one key press per character. sendEvent() delivers at once, so the text has changed on
// return. The first key replaces a selection and the rest follow it: "aaa" becomes "z", then "zz",
// then "zzz".
void type(QTextEdit& box, const QString& keys) {
    for (const QChar key : keys) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QApplication::sendEvent(&box, &press);
    }
}

class HoverAfterTextChange : public Hover, public ::testing::WithParamInterface<TextChangeCase> {};

TEST_P(HoverAfterTextChange, TakesTheWordFromTheNewText) {
    const TextChangeCase& row = GetParam();
    link.setText(QStringLiteral("go www.aaa.b end"));
    hover(8);
    // Makes sure the control has read the old text before it is changed; otherwise the second
    // hover would prove nothing about a kept reading.
    ASSERT_EQ(fixture.control->URL(), QStringLiteral("http://www.aaa.b"));

    row.change(*link.box);
    // The index is the same but its twips are measured afresh, since the new characters may have
    // other widths.
    hover(8);

    EXPECT_EQ(fixture.control->URL(), row.url);
}

INSTANTIATE_TEST_SUITE_P(
    Hyperlink, HoverAfterTextChange,
    ::testing::Values(
        TextChangeCase{"SetPlainTextOfTheSameLength",
                       [](QTextEdit& box) { box.setPlainText(QStringLiteral("go www.bbb.c end")); },
                       "http://www.bbb.c"},
        TextChangeCase{"SetPlainTextOfAnotherLength",
                       [](QTextEdit& box) { box.setPlainText(QStringLiteral("go www.b.c end")); },
                       "http://www.b.c"},
        TextChangeCase{"SetHtml",
                       [](QTextEdit& box) { box.setHtml(QStringLiteral("go www.ccc.d end")); },
                       "http://www.ccc.d"},
        TextChangeCase{"TypedOverASelection",
                       [](QTextEdit& box) {
                           QTextCursor selection = box.textCursor();
                           selection.setPosition(7);
                           selection.setPosition(10, QTextCursor::KeepAnchor);
                           // textCursor() returns a copy, so the selection takes effect only once
                           // it is handed back to the box.
                           box.setTextCursor(selection);
                           type(box, QStringLiteral("zzz"));
                       },
                       "http://www.zzz.b"},
        TextChangeCase{"AddressReplacedThroughACursor",
                       [](QTextEdit& box) { replaceText(box, 3, 12, QStringLiteral("ftp:xyz.q")); },
                       "ftp:xyz.q"},
        TextChangeCase{"WordTurnedIntoSeparators",
                       [](QTextEdit& box) { replaceText(box, 3, 12, QStringLiteral("(  ) [  ]")); },
                       ""},
        TextChangeCase{"EditWithTheDocumentsSignalsBlocked",
                       [](QTextEdit& box) {
                           const QSignalBlocker quiet(box.document());
                           replaceText(box, 7, 10, QStringLiteral("eee"));
                       },
                       "http://www.eee.b"},
        TextChangeCase{"NewDocument",
                       [](QTextEdit& box) {
                           // setDocument() does not take ownership; the box passed as parent
                           // deletes the new document. The text has the same length as before, so
                           // only its content or the document itself tells the two apart.
                           box.setDocument(
                               new QTextDocument(QStringLiteral("go www.ggg.h end"), &box));
                       },
                       "http://www.ggg.h"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Hover, EditInsideAnEditBlockStillOpenIsSeen) {
    link.setText(QStringLiteral("go www.aaa.b end"));
    hover(8);
    QTextCursor cursor(link.box->document());
    cursor.beginEditBlock();
    cursor.setPosition(7);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("ooo"));

    // Has to come before endEditBlock(): Qt holds back the document's contentsChanged signal until
    // the block ends, so the control must notice the edit without it. Hovering afterwards would
    // test an ordinary edit.
    hover(8);
    cursor.endEditBlock();

    EXPECT_EQ(fixture.control->URL(), QStringLiteral("http://www.ooo.b"));
}

TEST_F(Hover, UndoneEditGivesTheEarlierWordAgain) {
    link.setText(QStringLiteral("go www.aaa.b end"));
    // Made before the first hover, so the control reads "fff" first and meets "aaa" only through
    // undo(). Setting the text cleared the undo history, which leaves this replacement as the one
    // step to undo.
    replaceText(*link.box, 7, 10, QStringLiteral("fff"));
    hover(8);
    ASSERT_EQ(fixture.control->URL(), QStringLiteral("http://www.fff.b"));

    link.box->undo();
    hover(8);
    EXPECT_EQ(fixture.control->URL(), QStringLiteral("http://www.aaa.b"));

    link.box->redo();
    hover(8);
    EXPECT_EQ(fixture.control->URL(), QStringLiteral("http://www.fff.b"));
}

// Both texts have the same length and are hovered at the same index, so a reading kept without
// regard to its box would give the wrong word. Returning to the first box checks that the second
// did not replace its answer. The other window is destroyed at the end of the test body, while the
// control still exists.
TEST_F(Hover, EachBoxGivesItsOwnWord) {
    LinkWindow other;
    link.setText(QStringLiteral("go www.aaa.b end"));
    other.setText(QStringLiteral("go www.bbb.c end"));
    const auto hoverOver = [&](LinkWindow& where) {
        fixture.hover(where, 8);
        return fixture.control->URL();
    };

    EXPECT_EQ(hoverOver(link), QStringLiteral("http://www.aaa.b"));
    EXPECT_EQ(hoverOver(other), QStringLiteral("http://www.bbb.c"));
    EXPECT_EQ(hoverOver(link), QStringLiteral("http://www.aaa.b"));
}

struct ConversionCase {
    const char* name;
    float x;
    float twipsPerPixel;
    HyperlinkFailure failure;
};

void PrintTo(const ConversionCase& row, std::ostream* out) {
    *out << row.name;
}

class PositionErrors : public Hover, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(PositionErrors, AreReportedAndChangeNothing) {
    const ConversionCase& row = GetParam();
    link.setText(QStringLiteral("www.a.b"));
    // Changed after the control was built, so the case relies on the control asking the screen
    // again during the call.
    fixture.screen.perPixelX = row.twipsPerPixel;
    float x = row.x;
    // 30 twips are 2 pixels at the default 15, a valid height, so the failure can come only from
    // the horizontal values.
    float y = 30.0f;

    EXPECT_EQ(fixture.control->RichWordOver(link.window.get(), link.box, x, y), row.failure);

    // A failed conversion must stop the call before it raises an event or sets the pointer.
    EXPECT_TRUE(fixture.events.isEmpty());
    EXPECT_EQ(pointerShown(link), Pointer::Untouched);
}

// 3.0e9 exceeds the 32-bit maximum of 2147483647, although divided by 15 it would be 200000000 and
// fit. Overflow is therefore expected for the position itself, not for the quotient. A scale of
// 0.4 must count as zero and not yield 100 / 0.4 = 250 pixels.
INSTANTIATE_TEST_SUITE_P(
    Hyperlink, PositionErrors,
    ::testing::Values(ConversionCase{"PositionBeyondInt32", 3.0e9f, 15.0f,
                                     HyperlinkFailure::Overflow},
                      ConversionCase{"PositionNotANumber", std::numeric_limits<float>::quiet_NaN(),
                                     15.0f, HyperlinkFailure::Overflow},
                      ConversionCase{"InfinitePosition", std::numeric_limits<float>::infinity(),
                                     15.0f, HyperlinkFailure::Overflow},
                      ConversionCase{"LessThanHalfATwipPerPixel", 100.0f, 0.4f,
                                     HyperlinkFailure::DivisionByZero}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Hover, MissingWindowOrBoxIsReported) {
    float x = 100.0f;
    float y = 100.0f;
    // One argument is null at a time while the other is valid, so neither check can hide behind
    // the other.
    EXPECT_EQ(fixture.control->RichWordOver(nullptr, link.box, x, y), HyperlinkFailure::NoObject);
    EXPECT_EQ(fixture.control->RichWordOver(link.window.get(), nullptr, x, y),
              HyperlinkFailure::NoObject);
}

} // namespace
} // namespace zelmora::hyperlink::testing
