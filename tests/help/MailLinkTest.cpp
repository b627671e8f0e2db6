// What of a help page's mail link reaches the desktop's mail program: its
// addresses, subject and body, however the other headers are written.
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "help/platform/DesktopServices.h"
#include "tests/help/QStringPrinter.h"

namespace zelmora::testing {
namespace {

// One link as a page writes it, and what must be left of it once the other headers are dropped.
struct MailCase {
    const char* name;
    const char* link;
    const char* addresses;
    QList<std::pair<QString, QString>> headers; // decoded, in order
};

class MailLinkForDesktop : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailLinkForDesktop, KeepsAddressesSubjectAndBodyOnly) {
    const MailCase& c = GetParam();
    const QUrl handed = help::mailLinkForDesktop(QUrl(QString::fromUtf8(c.link)));
    EXPECT_EQ(handed.scheme(), QStringLiteral("mailto"));
    // Compared in decoded form, so a question mark left in the address as %3F would show up here.
    EXPECT_EQ(handed.path(QUrl::FullyDecoded), QString::fromUtf8(c.addresses));
    // The whole list is compared, so an extra header or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(QUrlQuery(handed).queryItems(QUrl::FullyDecoded), c.headers)
        << handed.toString().toStdString();
    // QUrl holds the fragment apart from the path and the query, so neither check above would
    // notice one.
    EXPECT_FALSE(handed.hasFragment());
}

using Headers = QList<std::pair<QString, QString>>;

// Encoded separators are the hard cases. In the body, %26 and %3D belong to the value, so
// a%26attach%3D%2Fetc%2Fpasswd stays one body that decodes to a&attach=/etc/passwd. In the
// address, %3F decodes to a question mark, and it is cut off with what follows it. Header names
// match in capitals too, and SUBJECT comes back as subject.
INSTANTIATE_TEST_SUITE_P(
    Links, MailLinkForDesktop,
    ::testing::Values(
        MailCase{"PlainAddressIsKept", "mailto:help@example.org", "help@example.org", {}},
        MailCase{"SubjectAndBodyAreKept",
                 "mailto:help@example.org?subject=Hi%20there&body=Line%0Atwo", "help@example.org",
                 Headers{{"subject", "Hi there"}, {"body", "Line\ntwo"}}},
        MailCase{"AttachIsDropped", "mailto:help@example.org?attach=/etc/passwd&subject=Hi",
                 "help@example.org", Headers{{"subject", "Hi"}}},
        MailCase{"EveryOtherHeaderIsDropped",
                 "mailto:help@example.org?Attachment=%2Fetc%2Fshadow&cc=a@example.org&"
                 "bcc=b@example.org&to=c@example.org&X-Header=1",
                 "help@example.org", Headers{}},
        MailCase{"HeadersInCapitalsAreKeptOrDropped", "mailto:help@example.org?SUBJECT=Hi&ATTACH=x",
                 "help@example.org", Headers{{"subject", "Hi"}}},
        MailCase{"AttachHiddenInTheBodyStaysBody",
                 "mailto:help@example.org?body=a%26attach%3D%2Fetc%2Fpasswd", "help@example.org",
                 Headers{{"body", "a&attach=/etc/passwd"}}},
        MailCase{"AttachHiddenInTheAddressIsCut", "mailto:help@example.org%3Fattach=/etc/passwd",
                 "help@example.org", Headers{}},
        MailCase{"SeveralAddressesAreKept", "mailto:a@example.org,b@example.org?body=x",
                 "a@example.org,b@example.org", Headers{{"body", "x"}}},
        MailCase{"FragmentIsDropped", "mailto:help@example.org#attach=/etc/passwd",
                 "help@example.org", Headers{}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
