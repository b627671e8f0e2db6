// Clicking into an entry field: the click that gives it the focus selects
// its whole text, so typing replaces it; a further click places the caret;
// a drag on the first click selects what it covers.
#include "tests/app/fixtures/GuiFixture.h"

namespace zelmora::testing {
namespace {

struct ClickCase {
    const char* name;
    Family family;
    Channel channel;
    bool isLoss;
};
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryFieldClick : public GuiTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The field holds a value and has lost the focus again.
        enter(target(), QStringLiteral("92"));
        QTest::keyClick(&target(), Qt::Key_Tab);
        ASSERT_FALSE(target().hasFocus());
        ASSERT_EQ(target().text(), "92");
    }

    QLineEdit& target() {
        return GetParam().isLoss ? static_cast<QLineEdit&>(*txtloss())
                                 : field(GetParam().family, GetParam().channel);
    }
    // Just inside the field's left edge: before the first character.
    QPoint leftEdge() { return QPoint(2, target().height() / 2); }
};

TEST_P(EntryFieldClick, FirstClickSelectsAllSoTypingReplaces) {
    QTest::mouseClick(&target(), Qt::LeftButton);
    ASSERT_TRUE(target().hasFocus());
    EXPECT_EQ(target().selectedText(), "92");
    QTest::keyClicks(&target(), "99");
    EXPECT_EQ(target().text(), "99");
}

TEST_P(EntryFieldClick, SecondClickPlacesTheCaret) {
    QTest::mouseClick(&target(), Qt::LeftButton);
    QTest::mouseClick(&target(), Qt::LeftButton, {}, leftEdge());
    EXPECT_FALSE(target().hasSelectedText());
    EXPECT_EQ(target().cursorPosition(), 0);
    QTest::keyClicks(&target(), "5");
    EXPECT_EQ(target().text(), "592");
}

TEST_P(EntryFieldClick, DragOnTheFirstClickSelectsWhatItCovers) {
    enter(target(), QStringLiteral("123456"));
    QTest::keyClick(&target(), Qt::Key_Tab);
    ASSERT_FALSE(target().hasFocus());
    const int threeDigits = target().fontMetrics().horizontalAdvance(QStringLiteral("123"));
    QTest::mousePress(&target(), Qt::LeftButton, {}, leftEdge());
    QTest::mouseMove(&target(), leftEdge() + QPoint(threeDigits, 0));
    QTest::mouseRelease(&target(), Qt::LeftButton, {}, leftEdge() + QPoint(threeDigits, 0));
    EXPECT_EQ(target().selectionStart(), 0);
    EXPECT_GT(target().selectedText().size(), 0);
    EXPECT_LT(target().selectedText().size(), 6) << "not the whole text";
}

const ClickCase kClickCases[] = {
    {"ampLF", Family::amp, Channel::LF, false},
    {"disRF", Family::dis, Channel::RF, false},
    {"txtloss", Family::amp, Channel::LF, true},
};

INSTANTIATE_TEST_SUITE_P(MainWindowFields, EntryFieldClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The advanced window's fields are the same kind of field.
using AdvancedEntryFieldClick = GuiTest;

TEST_F(AdvancedEntryFieldClick, FirstClickSelectsAllSoTypingReplaces) {
    openAdvanced();
    chkAdvanced()->setChecked(true);
    enter(*txtN(0), QStringLiteral("92"));
    QTest::keyClick(txtN(0), Qt::Key_Tab);
    ASSERT_FALSE(txtN(0)->hasFocus());
    QTest::mouseClick(txtN(0), Qt::LeftButton);
    QTest::keyClicks(txtN(0), "99");
    EXPECT_EQ(txtN(0)->text(), "99");
}

} // namespace
} // namespace zelmora::testing
