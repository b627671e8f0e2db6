// Texts far larger than a link line, and boxes with nothing to find: each member
// must finish and give the ordinary answer. (Speed is measured by the benchmark.)

#include "tests/hyperlink/HyperlinkTestSupport.h"

#include <gtest/gtest.h>

namespace zelmora::hyperlink::testing {
namespace {

constexpr int kOneMegabyte = 1 << 20;

class LargeText : public ::testing::Test {
protected:
    // A failed ASSERT here leaves this helper but not the calling test, which goes on to its own
    // checks.
    void hover(int index) { ASSERT_EQ(fixture.hover(link, index), HyperlinkFailure::None); }
    bool underlinedAt(int index) const {
        QTextCursor cursor(link.box->document());
        cursor.setPosition(index + 1);
        return cursor.charFormat().fontUnderline();
    }

    ControlWithFakes fixture;
    LinkWindow link;
};

// One unbroken megabyte of prefixes: every match lies inside the run of the one
// before it.
TEST_F(LargeText, MegabyteOfRepeatedPrefixesIsOneAddress) {
    // 209715 repeats of 5 characters make 1048575, just under the megabyte because the division
    // rounds down.
    const QString text = QStringLiteral("http:").repeated(kOneMegabyte / 5);
    link.box->setLineWrapMode(QTextEdit::NoWrap);
    link.setText(text);

    fixture.control->URLFormat(link.box);
    hover(3);

    EXPECT_TRUE(underlinedAt(0));
    EXPECT_TRUE(underlinedAt(static_cast<int>(text.size()) - 1));
    EXPECT_EQ(fixture.control->URL(), text);
}

TEST_F(LargeText, MegabyteOfProseWithAddresses) {
    const QString line =
        QStringLiteral("Some words, then an address www.example.org/page and more.\n");
    const QString text = line.repeated(kOneMegabyte / static_cast<int>(line.size()));
    link.setText(text);
    const int lastLine = static_cast<int>(text.size() - line.size());
    const int lastAddress = lastLine + static_cast<int>(line.indexOf(QStringLiteral("www.")));

    fixture.control->URLFormat(link.box);
    // Points at the third "w", so the character before it is already inside the address. The box
    // is not scrolled, so this position lies far below its visible part.
    hover(lastAddress + 2);

    EXPECT_TRUE(underlinedAt(lastAddress));
    // The space in front of the address must stay plain.
    EXPECT_FALSE(underlinedAt(lastAddress - 1));
    EXPECT_EQ(fixture.control->URL(), QStringLiteral("http://www.example.org/page"));
}

TEST_F(LargeText, MegabyteOfSeparatorsHasNoAddress) {
    const QString text = QStringLiteral("( )<>[]' \"").repeated(kOneMegabyte / 10);
    // The text contains spaces, so wrapping would otherwise break it into many lines at the box's
    // width.
    link.box->setLineWrapMode(QTextEdit::NoWrap);
    link.setText(text);

    fixture.control->URLFormat(link.box);
    // Points at "[", with ">" before it. A hover that finds no address still raises one event,
    // with URL empty.
    hover(5);

    EXPECT_FALSE(underlinedAt(5));
    EXPECT_EQ(fixture.events, QStringList{QString()});
    EXPECT_EQ(fixture.control->URL(), QString());
}

TEST_F(LargeText, EmptyBoxChangesNothing) {
    // The position is given directly, 10 pixels in at 15 twips each, because an empty text has no
    // index + 1 for the hover helper to measure.
    float x = 150.0f;
    float y = 150.0f;
    EXPECT_EQ(fixture.control->URLFormat(link.box), HyperlinkFailure::None);
    EXPECT_EQ(fixture.control->RichWordOver(link.window.get(), link.box, x, y),
              HyperlinkFailure::None);
    EXPECT_TRUE(fixture.events.isEmpty());
    EXPECT_EQ(fixture.control->URLLaunch(), std::nullopt);
}

TEST_F(LargeText, SeparatorOnlyBoxHasNoAddress) {
    link.setText(QStringLiteral("( )"));
    fixture.control->URLFormat(link.box);
    // Points at ")", so the character read is the space before it.
    hover(2);
    EXPECT_EQ(fixture.events, QStringList{QString()});
    EXPECT_EQ(fixture.control->URL(), QString());
}

} // namespace
} // namespace zelmora::hyperlink::testing
