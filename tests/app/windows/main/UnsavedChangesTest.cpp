// A setup that has a file is never put away with unsaved changes unasked:
// every way out of the program and every way to another setup asks "Save
// changes to NAME?", and each answer does what it says. A setup without a
// file is kept as the last session unasked, and a start-up state nobody
// touched never replaces a session kept before.
#include "tests/app/fixtures/DocumentFixture.h"

#include "app/windows/main/RecentSetups.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace zelmora::testing {
namespace {

struct WayOut {
    const char* name;
    std::function<void(DocumentTest&)> take;
    // Whether the program ends when the way is clear (else another setup
    // is opened).
    bool ends;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

const QString kOther = QStringLiteral("other.json");

const WayOut kWaysOut[] = {
    {"CloseControl", [](DocumentTest& t) { t.window->close(); }, true},
    {"ExitButton", [](DocumentTest& t) { QTest::mouseClick(t.cmdExit(), Qt::LeftButton); }, true},
    {"CtrlQ", [](DocumentTest& t) { t.action("actionExit")->trigger(); }, true},
    {"OpenSetup",
     [](DocumentTest& t) {
         t.dialogs.openNames = {t.path(kOther)};
         t.action("actionOpenSetup")->trigger();
     },
     false},
    {"ReopenLastSession", [](DocumentTest& t) { t.action("actionReopenLastSession")->trigger(); },
     false},
};

class UnsavedChanges : public DocumentTest,
                       public ::testing::WithParamInterface<std::tuple<WayOut, MessageBoxAnswer>> {
public:
    void SetUp() override {
        // Setups that calculate, so opening one shows no message of its own.
        keptSession = "seven-speakers-meters-advanced.json";
        DocumentTest::SetUp();
        ASSERT_TRUE(QFile::copy(examplePath("five-speakers-feet.json"), path(kOther)));
        setupFile = path(QStringLiteral("mine.json"));
        writeFile(setupFile, R"({"speakers": 2, "channels": {"LF": {"amp": "100", "sen": "90",)"
                             R"("dis": "10"}, "RF": {"amp": "100", "sen": "90", "dis": "10"}}})");
        ASSERT_TRUE(window->openSetupFile(setupFile));
        before = contentsOf(setupFile);
        enter(field(Family::amp, Channel::LF), QStringLiteral("250"));
    }

    QString setupFile;
    QByteArray before;
};

TEST_P(UnsavedChanges, AskBeforeTheSetupIsPutAwayAndDoWhatTheAnswerSays) {
    const auto& [way, answer] = GetParam();
    expectBox(QStringLiteral("Save changes to mine.json?"), QStringLiteral("zelmora"),
              MessageBoxButtons::SaveDiscardCancel, answer, MessageBoxIcon::Warning);
    way.take(*this);
    ASSERT_TRUE(boxes.expected.empty()) << "not asked";

    const bool saved = contentsOf(setupFile).contains(R"("amp": "250")");
    EXPECT_EQ(saved, answer == MessageBoxAnswer::Save);
    if (answer != MessageBoxAnswer::Save) {
        EXPECT_EQ(contentsOf(setupFile), before);
    }
    if (answer == MessageBoxAnswer::Cancel) {
        // Everything as it was: the program runs on with the edit in place.
        EXPECT_EQ(programExit.calls, 0);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(field(Family::amp, Channel::LF).text(), "250");
        EXPECT_TRUE(window->session().isChanged());
        return;
    }
    if (way.ends) {
        EXPECT_EQ(programExit.calls, 1);
    } else {
        EXPECT_EQ(programExit.calls, 0);
        EXPECT_NE(window->session().document().speakerCount, 2) << "the other setup opened";
    }
}

INSTANTIATE_TEST_SUITE_P(WaysOut, UnsavedChanges,
                         ::testing::Combine(::testing::ValuesIn(kWaysOut),
                                            ::testing::Values(MessageBoxAnswer::Save,
                                                              MessageBoxAnswer::Discard,
                                                              MessageBoxAnswer::Cancel)),
                         [](const auto& row) {
                             const MessageBoxAnswer a = std::get<1>(row.param);
                             return std::string(std::get<0>(row.param).name) +
                                    (a == MessageBoxAnswer::Save      ? "Save"
                                     : a == MessageBoxAnswer::Discard ? "Discard"
                                                                      : "Cancel");
                         });

using UnsavedWithoutFile = DocumentTest;

// No file: nothing to ask about; the work goes to the last session.
TEST_F(UnsavedWithoutFile, IsKeptAsTheLastSessionUnasked) {
    enter(field(Family::amp, Channel::LF), QStringLiteral("250"));
    action("actionExit")->trigger();
    EXPECT_EQ(programExit.calls, 1);
    EXPECT_TRUE(contentsOf(RecentSetups::lastSessionPath()).contains(R"("amp": "250")"));
}

TEST_F(UnsavedWithoutFile, AnUntouchedStartDoesNotReplaceTheKeptSession) {
    enter(field(Family::amp, Channel::LF), QStringLiteral("250"));
    window->close();
    const QByteArray kept = contentsOf(RecentSetups::lastSessionPath());
    ASSERT_TRUE(kept.contains(R"("amp": "250")"));
    restart();
    window->close();
    EXPECT_EQ(contentsOf(RecentSetups::lastSessionPath()), kept);
    restart();
    action("actionReopenLastSession")->trigger();
    EXPECT_EQ(field(Family::amp, Channel::LF).text(), "250");
}

} // namespace
} // namespace zelmora::testing
