// The session's document follows every control as the user works it, so
// nothing needs to read the controls back; it counts as changed until the
// setup is saved or another is opened; and a setup opened in the window is
// exactly the document the file holds. Named for the decimal-comma run: it
// runs once more under a locale with ',' for the decimal mark.
#include "app/controls/UnitSelector.h"
#include "setup/SetupNumbers.h"
#include "setup/SetupReader.h"
#include "tests/app/fixtures/DocumentFixture.h"

#include <functional>

namespace zelmora::testing {
namespace {

QString userMark() {
    return QString(QLatin1Char(WindowingLayer::decimalMark()));
}

struct ControlEdit {
    const char* name;
    std::function<void(GuiTest&)> act;
    std::function<bool(const setup::SetupDocument&)> took;
};

void PrintTo(const ControlEdit& edit, std::ostream* out) {
    *out << edit.name;
}

void tickAdvanced(GuiTest& t) {
    t.openAdvanced();
    QTest::mouseClick(t.chkAdvanced(), Qt::LeftButton);
}

const ControlEdit kControlEdits[] = {
    {"EntryField",
     [](GuiTest& t) {
         GuiTest::enter(t.field(Family::amp, Channel::RF), "150" + userMark() + "5");
     },
     [](const setup::SetupDocument& d) { return d.channel(Channel::RF).amp == "150.5"; }},
    {"TextThatIsNoNumber",
     [](GuiTest& t) { GuiTest::enter(t.field(Family::sen, Channel::LF), "8x9"); },
     [](const setup::SetupDocument& d) { return d.channel(Channel::LF).sen == "8x9"; }},
    {"LossPerDoubling", [](GuiTest& t) { GuiTest::enter(*t.txtloss(), "4" + userMark() + "5"); },
     [](const setup::SetupDocument& d) { return d.lossPerDoubling == "4.5"; }},
    {"SpeakerCount", [](GuiTest& t) { GuiTest::choose(*t.Combo2(), "5"); },
     [](const setup::SetupDocument& d) { return d.speakerCount == 5; }},
    {"Unit", [](GuiTest& t) { GuiTest::choose(*t.Combo1(), t.Combo1()->itemText(1)); },
     [](const setup::SetupDocument& d) { return d.unit == DistanceUnit::Meters; }},
    {"AdvancedCheckBox", tickAdvanced, [](const setup::SetupDocument& d) { return d.advanced; }},
    {"NearFieldDistance",
     [](GuiTest& t) {
         tickAdvanced(t);
         GuiTest::choose(*t.Nearcmb(0), t.Nearcmb(0)->itemText(3));
     },
     [](const setup::SetupDocument& d) { return d.measurement(kEntryOrder[0]).nearIndex == 3; }},
    {"NearFieldReading",
     [](GuiTest& t) {
         tickAdvanced(t);
         GuiTest::enter(*t.txtN(1), "95" + userMark() + "5");
     },
     [](const setup::SetupDocument& d) { return d.measurement(kEntryOrder[1]).nearSpl == "95.5"; }},
    {"ListeningSpotReading",
     [](GuiTest& t) {
         tickAdvanced(t);
         GuiTest::enter(*t.txtL(0), "80");
     },
     [](const setup::SetupDocument& d) { return d.measurement(kEntryOrder[0]).spotSpl == "80"; }},
};

class SessionLocaleDecimalMark : public DocumentTest,
                                 public ::testing::WithParamInterface<ControlEdit> {};

TEST_P(SessionLocaleDecimalMark, EachControlWritesItsEditIntoTheDocumentAsItHappens) {
    ASSERT_FALSE(window->session().isChanged());
    ASSERT_FALSE(GetParam().took(window->session().document()));
    ASSERT_NO_FATAL_FAILURE(GetParam().act(*this));
    // No calculation, no save: the edit alone reached the document.
    EXPECT_TRUE(GetParam().took(window->session().document()));
    EXPECT_TRUE(window->session().isChanged());
    EXPECT_FALSE(window->session().lastOutcome());
}

INSTANTIATE_TEST_SUITE_P(Controls, SessionLocaleDecimalMark, ::testing::ValuesIn(kControlEdits),
                         [](const auto& row) { return std::string(row.param.name); });

using SessionDocument = DocumentTest;

TEST_F(SessionDocument, IsChangedUntilSavedAndFollowsTheFileItBelongsTo) {
    const QString example = examplePath("five-speakers-feet.json");
    ASSERT_TRUE(window->openSetupFile(example));
    EXPECT_FALSE(window->session().isChanged());
    EXPECT_EQ(window->session().path(), QFileInfo(example).absoluteFilePath());

    const QString before = field(Family::amp, Channel::LF).text();
    enter(field(Family::amp, Channel::LF), "1");
    EXPECT_TRUE(window->session().isChanged());
    // Calculating changes nothing that would be saved.
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    EXPECT_TRUE(window->session().isChanged());
    enter(field(Family::amp, Channel::LF), before);
    EXPECT_FALSE(window->session().isChanged()) << "typed back to what the file holds";

    enter(field(Family::amp, Channel::LF), "1");
    const QString saved = path(QStringLiteral("saved.json"));
    dialogs.saveNames = {saved};
    action("actionSaveSetupAs")->trigger();
    EXPECT_FALSE(window->session().isChanged());
    EXPECT_EQ(window->session().path(), saved);

    // The last session is the program's own file: Save asks again.
    window->close();
    restart();
    action("actionReopenLastSession")->trigger();
    EXPECT_FALSE(window->session().isChanged());
    EXPECT_TRUE(window->session().path().isEmpty());
    EXPECT_EQ(field(Family::amp, Channel::LF).text(), "1");
}

// A unit chosen in the main window while the advanced window is hidden
// reaches its lists only when it opens; until then the document keeps the
// lists as the window shows them, and the calculation uses them so.
TEST_F(SessionDocument, HiddenAdvancedWindowKeepsItsListsUnitInTheDocument) {
    openAdvanced();
    QTest::mouseClick(chkAdvanced(), Qt::LeftButton);
    choose(*Nearcmb(0), Nearcmb(0)->itemText(5));
    QTest::mouseClick(cmdCancel(), Qt::LeftButton);
    ASSERT_FALSE(advanced().isVisible());

    choose(*Combo1(), Combo1()->itemText(1));
    const setup::SetupDocument& doc = window->session().document();
    EXPECT_EQ(doc.unit, DistanceUnit::Meters);
    EXPECT_EQ(doc.nearUnit(), shownUnit(*unitcmb(0)));
    EXPECT_EQ(doc.nearUnit(), DistanceUnit::Feet);
    EXPECT_EQ(doc.measurement(kEntryOrder[0]).nearIndex, Nearcmb(0)->currentIndex());
    EXPECT_EQ(doc.measurement(kEntryOrder[0]).nearIndex, 5);

    openAdvanced();
    EXPECT_EQ(window->session().document().nearUnit(), DistanceUnit::Meters);
    EXPECT_EQ(window->session().document().measurement(kEntryOrder[0]).nearIndex,
              Nearcmb(0)->currentIndex());
}

} // namespace
} // namespace zelmora::testing
