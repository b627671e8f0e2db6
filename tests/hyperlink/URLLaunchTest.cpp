#include "hyperlink/DesktopUrlOpener.h"
#include "tests/hyperlink/HyperlinkTestSupport.h"

#include <gtest/gtest.h>

namespace zelmora::hyperlink::testing {
namespace {

TEST(URLLaunch, WithoutAnAddressOpensNothingAndReturnsEmpty) {
    ControlWithFakes fixture;
    EXPECT_EQ(fixture.control->URLLaunch(), std::nullopt);
    EXPECT_TRUE(fixture.opener.opened.isEmpty());
}

TEST(URLLaunch, OpensTheAddressLastHoveredAndReturnsTheOpenersCode) {
    ControlWithFakes fixture;
    LinkWindow link;
    link.setText(QStringLiteral("please visit www.a.b"));
    fixture.hover(link, 16);

    fixture.opener.answer = 42;
    EXPECT_EQ(fixture.control->URLLaunch(), std::optional<std::int32_t>(42));
    fixture.opener.answer = 2;
    EXPECT_EQ(fixture.control->URLLaunch(), std::optional<std::int32_t>(2))
        << "a failing open is reported only through its code";

    EXPECT_EQ(fixture.opener.opened,
              (QStringList{QStringLiteral("http://www.a.b"), QStringLiteral("http://www.a.b")}));
}

TEST(URLLaunch, MovingOffTheAddressLeavesNothingToOpen) {
    ControlWithFakes fixture;
    LinkWindow link;
    link.setText(QStringLiteral("please visit www.a.b"));
    for (const int index : {16, 3})
        fixture.hover(link, index);

    EXPECT_EQ(fixture.control->URLLaunch(), std::nullopt);
    EXPECT_TRUE(fixture.opener.opened.isEmpty());
}

// The real opener refuses what is no URL before asking the desktop, so it can be
// tried without opening anything.
TEST(DesktopUrlOpener, RefusesTextThatIsNoURL) {
    DesktopUrlOpener opener;
    for (const char* text : {"", "http://exa mple.org", "no scheme here"}) {
        const std::int32_t code = opener.open(QString::fromLatin1(text));
        EXPECT_LE(code, 32) << text;
    }
}

} // namespace
} // namespace zelmora::hyperlink::testing
