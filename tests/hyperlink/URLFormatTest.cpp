#include "tests/hyperlink/HyperlinkTestSupport.h"

#include <QTextCursor>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelmora::hyperlink::testing {
namespace {

struct FormatCase {
    const char* name;
    QString text;
    QString mask; // '^' formatted as an address, '.' untouched
};

void PrintTo(const FormatCase& row, std::ostream* out) {
    *out << row.name;
}

class URLFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(URLFormatCases, FormatsExactlyTheAddresses) {
    const FormatCase& row = GetParam();
    ControlWithFakes fixture;
    LinkWindow link;
    link.setText(row.text);

    EXPECT_EQ(fixture.control->URLFormat(link.box), HyperlinkFailure::None);

    EXPECT_EQ(formatMask(*link.box), row.mask) << "text: " << row.text.toStdString();
    // The box's own cursor stays at the start with nothing selected, so formatting doesn't disturb
    // the user's place in the text.
    EXPECT_EQ(link.box->textCursor().position(), 0);
    EXPECT_FALSE(link.box->textCursor().hasSelection());
    EXPECT_TRUE(link.box->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Hyperlink, URLFormatCases,
    ::testing::Values(
        FormatCase{"TwoAddressesAmongWords", "see http://a.b and www.c.d",
                   "....^^^^^^^^^^.....^^^^^^^"},
        FormatCase{"UpperCaseIsFound", "go HTTP://A.B", "...^^^^^^^^^^"},
        FormatCase{"AddressEndsAtClosingParenthesis", "(http://a.b/x)", ".^^^^^^^^^^^^."},
        FormatCase{"CommaAndFullStopBelongToTheAddress", "at www.a.b, and http://c.d.",
                   "...^^^^^^^^.....^^^^^^^^^^^"},
        FormatCase{"PrefixInsideAWordFormatsFromItsStart", "xhttp://a.b", ".^^^^^^^^^^"},
        FormatCase{"EveryPrefix", "about:a file:b ftp:c gopher:d https:e mailto:f news:g telnet:h",
                   "^^^^^^^.^^^^^^.^^^^^.^^^^^^^^.^^^^^^^.^^^^^^^^.^^^^^^.^^^^^^^^"},
        FormatCase{"TabAndColonAreAddressCharacters", "http://a\tb:c d", "^^^^^^^^^^^^.."},
        FormatCase{"QuotesAndBracketsStop", "\"http://q\" [www.r] <ftp:s> 'news:t'",
                   ".^^^^^^^^...^^^^^...^^^^^...^^^^^^."},
        FormatCase{"AddressesOnLaterLines", "one\nhttp://a.b\ntwo www.c\nx",
                   "....^^^^^^^^^^.....^^^^^.."},
        FormatCase{"NoAddress", "nothing to see here", "..................."},
        FormatCase{"SeparatorsOnly", "( ) < > [ ] ' \"", "..............."},
        FormatCase{"PrefixAlone", "www.", "^^^^"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(URLFormat, AppliesTheConfiguredFormatAndOnlyAddsFormatting) {
    ControlWithFakes fixture;
    fixture.control->setURLBold(true);
    fixture.control->setURLItalic(true);
    // With underlining off, formatMask would find no address at all, so this test looks at single
    // characters instead.
    fixture.control->setURLUnderline(false);
    fixture.control->setURLColour(0x0000FF); // red in 0x00BBGGRR
    LinkWindow link;
    link.setText(QStringLiteral("bold www.a.b"));
    QTextCursor word(link.box->document());
    // The word "bold" gets its weight before URLFormat runs, so the test can tell whether
    // formatting an address also resets the text around it.
    word.setPosition(0);
    word.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    word.mergeCharFormat(bold);

    fixture.control->URLFormat(link.box);

    QTextCursor probe(link.box->document());
    // The format read is that of the character before the cursor: position 7 gives the second "w"
    // of the address, and position 2 below gives the "o" of "bold".
    probe.setPosition(7);
    const QTextCharFormat address = probe.charFormat();
    EXPECT_EQ(address.fontWeight(), QFont::Bold);
    EXPECT_TRUE(address.fontItalic());
    EXPECT_FALSE(address.fontUnderline());
    EXPECT_EQ(address.foreground().color(), QColor(255, 0, 0));
    probe.setPosition(2);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold) << "earlier formatting is kept";
    EXPECT_FALSE(probe.charFormat().fontItalic());
}

TEST(URLFormat, LaterSettingsLeaveFormattedTextAlone) {
    ControlWithFakes fixture;
    LinkWindow link;
    link.setText(QStringLiteral("www.a.b"));
    fixture.control->URLFormat(link.box);

    fixture.control->setURLUnderline(false);
    fixture.control->setURLColour(0x00FF00);

    // The mask asks for an underline and the default colour, so a full row of marks means that
    // neither new setting reached the text.
    EXPECT_EQ(formatMask(*link.box), QStringLiteral("^^^^^^^"));
}

TEST(URLFormat, RaisesNoTextChangeSoAChangeHandlerCanCallIt) {
    ControlWithFakes fixture;
    LinkWindow link;
    // The text is set before the handler is connected, so this change is not counted.
    link.setText(QStringLiteral("visit www.a.b"));
    int handlerRuns = 0;
    QObject::connect(link.box, &QTextEdit::textChanged, link.box, [&] {
        // The limit ends the recursion that would follow if URLFormat did raise textChanged; the
        // count would then be above 1 and the test would fail instead of never returning.
        if (++handlerRuns < 5)
            fixture.control->URLFormat(link.box);
    });

    link.box->moveCursor(QTextCursor::End);
    link.box->insertPlainText(QStringLiteral(" x"));

    EXPECT_EQ(handlerRuns, 1);
    // Nothing but the handler calls URLFormat here, so the marks also prove that the call from
    // inside it took effect.
    EXPECT_EQ(formatMask(*link.box), QStringLiteral("......^^^^^^^.."));
}

// A hover keeps what it read of the text; formatting after the text changed
// must not format the old text's addresses.
TEST(URLFormat, AfterAHoverFormatsTheNewText) {
    ControlWithFakes fixture;
    LinkWindow link;
    link.setText(QStringLiteral("www.a.b and words"));
    fixture.hover(link, 3);

    // Both texts have 17 characters, so their length doesn't give the change away. Addresses kept
    // from the old text would mark positions 0 to 6 instead of 10 to 16.
    link.setText(QStringLiteral("words and www.c.d"));
    fixture.control->URLFormat(link.box);

    EXPECT_EQ(formatMask(*link.box), QStringLiteral("..........^^^^^^^"));
}

TEST(URLFormat, EmptyBoxIsLeftAsItIs) {
    ControlWithFakes fixture;
    LinkWindow link;
    // The box is hidden first, so a call that showed it again at the end would be noticed.
    link.box->hide();

    EXPECT_EQ(fixture.control->URLFormat(link.box), HyperlinkFailure::None);

    EXPECT_FALSE(link.box->isVisible()) << "an empty box is neither hidden nor shown";
}

TEST(URLFormat, MissingBoxIsReported) {
    ControlWithFakes fixture;
    EXPECT_EQ(fixture.control->URLFormat(nullptr), HyperlinkFailure::NoObject);
}

} // namespace
} // namespace zelmora::hyperlink::testing
