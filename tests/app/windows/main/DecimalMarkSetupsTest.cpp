// The example setups opened in the window (as `zelmora SETUP.json` opens
// them) give the very lines zelmora-calc prints for them, and the window
// then holds what the file holds. A setup file means the same under every
// locale: the window shows and takes
// numbers with the user's decimal mark and writes them to the file with ".",
// so the file opens, calculates and saves alike in the window and in
// zelmora-calc. The suites run in the default locale and once more under a
// decimal-comma one (app_gui_tests.DecimalCommaLocale).
#include "app/windows/report/HeadroomReportWindow.h"
#include "cli/CalcCommand.h"
#include "engine/ResultTexts.h"
#include "setup/ResultsExport.h"
#include "setup/SetupNumbers.h"
#include "setup/SetupReader.h"
#include "tests/app/fixtures/DocumentFixture.h"

#include <QLocale>

#include <sstream>

namespace zelmora::testing {
namespace {

struct CalcRun {
    int exitCode;
    std::string out;
    std::string err;
};

CalcRun calculator(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::runZelmoraCalc(args, in, out, err);
    return {code, out.str(), err.str()};
}

// zelmora-calc's 43 result lines for a setup file.
QStringList calculatorLines(const QString& setupPath) {
    const CalcRun run = calculator({setupPath.toStdString()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = setup::textLines(run.out);
    const auto headerLines = setup::textLines(headerText()).size();
    QStringList result;
    for (std::size_t i = headerLines; i < headerLines + kResultLineCount && i < lines.size(); ++i) {
        result << QString::fromStdString(std::string(lines[i]));
    }
    return result;
}

char userMark() {
    return WindowingLayer::decimalMark();
}

class DecimalMarkTest : public DocumentTest {
public:
    // The result list as zelmora-calc writes it, with ".".
    QStringList linesWithPoint() const {
        QStringList lines = listLines();
        lines.replaceInStrings(QString(QLatin1Char(userMark())), QStringLiteral("."));
        return lines;
    }

    // What zelmora-calc --save writes for `setupPath`.
    QByteArray savedByCalculator(const QString& setupPath) {
        const QString saved = path(QStringLiteral("by-zelmora-calc.json"));
        const CalcRun run = calculator({"--save", saved.toStdString(), setupPath.toStdString()});
        EXPECT_NE(run.exitCode, 2) << run.err;
        return contentsOf(saved);
    }
};

class ExampleLocaleDecimalMark : public DecimalMarkTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleLocaleDecimalMark, OpensAndCalculatesAsTheCommandLineCalculatorDoes) {
    const QString example = examplePath(GetParam());
    const QStringList expected = calculatorLines(example);
    ASSERT_EQ(expected.size(), kResultLineCount);
    ASSERT_TRUE(window->openSetupFile(example));
    EXPECT_EQ(linesWithPoint(), expected);
    EXPECT_EQ(List1()->currentRow(), kFullPowerLine);

    // The window holds what the file holds, its numbers shown with the
    // user's mark.
    const auto read = setup::readSetupDocument(contentsOf(example).toStdString());
    ASSERT_TRUE(std::holds_alternative<setup::SetupDocument>(read));
    const setup::SetupDocument& doc = std::get<setup::SetupDocument>(read);
    EXPECT_EQ(Combo2()->currentText(), QString::number(doc.speakerCount));
    EXPECT_EQ(chkAdvanced()->isChecked(), doc.advanced);
    EXPECT_EQ(field(Family::dis, Channel::RS).text().toStdString(),
              setup::fieldText(doc.channel(Channel::RS).dis, userMark()));
    EXPECT_EQ(field(Family::rec, Channel::LS).text().toStdString(),
              setup::fieldText(doc.channel(Channel::LS).rec, userMark()));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleLocaleDecimalMark,
                         ::testing::Values("five-speakers-feet.json",
                                           "seven-speakers-meters-advanced.json"),
                         [](const auto& row) {
                             std::string name = row.param;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

// What the user types with the locale's mark: the file gets ".", and
// zelmora-calc calculates that file as the window did.
TEST_F(DecimalMarkTest, LocaleDecimalMarkTypedValueIsSavedWithThePoint) {
    const QString mark = QString(QLatin1Char(userMark()));
    enterTwoSpeakerSystem();
    enter(field(Family::amp, Channel::LF), "75" + mark + "5");
    enter(*txtloss(), "5" + mark + "5");
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    const QStringList shown = linesWithPoint();
    ASSERT_EQ(shown.size(), kResultLineCount);

    const QString saved = path(QStringLiteral("typed.json"));
    dialogs.saveNames = {saved};
    action("actionSaveSetupAs")->trigger();
    const QByteArray text = contentsOf(saved);
    EXPECT_TRUE(text.contains(R"("amp": "75.5")")) << text.toStdString();
    EXPECT_TRUE(text.contains(R"("lossPerDoubling": "5.5")")) << text.toStdString();
    EXPECT_FALSE(text.contains("75,5")) << text.toStdString();
    // The field still shows what was typed.
    EXPECT_EQ(field(Family::amp, Channel::LF).text(), "75" + mark + "5");
    EXPECT_EQ(calculatorLines(saved), shown);

    // The session kept at the end is written alike.
    window->close();
    const QByteArray session = contentsOf(RecentSetups::lastSessionPath());
    EXPECT_TRUE(session.contains(R"("amp": "75.5")")) << session.toStdString();
    EXPECT_EQ(session, text);
}

// One file opened in the window and saved, and given to zelmora-calc --save:
// the same bytes.
struct SavedSetup {
    const char* name;
    const char* example; // a file of examples/, or null for `contents`
    const char* contents;
    bool refused; // the window's calculation refuses the entries
};
void PrintTo(const SavedSetup& s, std::ostream* out) {
    *out << s.name;
}

const SavedSetup kSavedSetups[] = {
    {"FiveSpeakersFeet", "five-speakers-feet.json", nullptr, false},
    {"SevenSpeakersMetersAdvanced", "seven-speakers-meters-advanced.json", nullptr, false},
    // As an older window saved what was typed under a decimal-comma locale.
    {"OlderFileWithDecimalCommas", nullptr,
     R"({"speakers":6,"unit":"meters","lossPerDoubling":"5,5","channels":{)"
     R"("LF":{"amp":"75,5","sen":"89,25","dis":"3,4","sig":"-1,5","rec":"0,5"},)"
     R"("RF":{"amp":"100","sen":"90","dis":"3,4"},"CF":{"amp":"100","sen":"90","dis":"3"},)"
     R"("LS":{"amp":"50","sen":"88","dis":"2,5"},"RS":{"amp":"50","sen":"88","dis":"2,5"},)"
     R"("CR":{"amp":"50","sen":"88","dis":"2,5"}},)"
     R"("advanced":{"enabled":true,"channels":{"LF":{"near":2,"nearSpl":"95,5","spotSpl":"80,25"},)"
     R"("RF":{"nearSpl":"95","spotSpl":"80"},"CF":{"nearSpl":"95","spotSpl":"80"},)"
     R"("LS":{"nearSpl":"95","spotSpl":"80"},"RS":{"nearSpl":"95","spotSpl":"80"},)"
     R"("CR":{"nearSpl":"95","spotSpl":"80"}}}})",
     false},
    // Height channels and subwoofers come back as the file holds them, their
    // numbers with ".".
    {"WholeSystem", nullptr,
     R"({"version":3,"speakers":2,"channels":{"LF":{"amp":"100","sen":"90","dis":"10"},)"
     R"("RF":{"amp":"100","sen":"90","dis":"10"}},)"
     R"("heights":[{"channel":"TFL","amp":"100","sen":"87","dis":"2,5"},{"channel":"TFR"}],)"
     R"("subwoofers":{"roomGain":"6","bassManagement":false,"lfeTarget":"112",)"
     R"("units":[{"name":"SW1","amp":"500","sen":"88","dis":"3"},)"
     R"({"name":"SW2","maxSpl":"118.5","dis":"4"}]}})",
     false},
    // Texts that are not numbers stay exactly as they were typed.
    {"TextsThatAreNotNumbers", nullptr,
     R"({"speakers":2,"lossPerDoubling":" 6 ","channels":{)"
     R"("LF":{"amp":"  100.5 ","sen":"8x9","dis":"1.2.3"},"RF":{"amp":"1,234.5","sen":"90","dis":"."}}})",
     true},
};

class SavedLocaleDecimalMark : public DecimalMarkTest,
                               public ::testing::WithParamInterface<SavedSetup> {};

TEST_P(SavedLocaleDecimalMark, WindowAndCommandLineCalculatorSaveTheSameBytes) {
    const SavedSetup& s = GetParam();
    QString source;
    if (s.example != nullptr) {
        source = examplePath(s.example);
    } else {
        source = path(QStringLiteral("source.json"));
        ASSERT_NO_FATAL_FAILURE(writeFile(source, s.contents));
    }
    if (s.refused) {
        expectBox(QString::fromLatin1(kBadEntryMessage));
    }
    ASSERT_TRUE(window->openSetupFile(source));
    if (!s.refused) {
        EXPECT_EQ(linesWithPoint(), calculatorLines(source));
    }
    // The window holds exactly the file's document, its numbers with ".".
    const auto read = setup::readSetupDocument(contentsOf(source).toStdString());
    ASSERT_TRUE(std::holds_alternative<setup::SetupDocument>(read));
    EXPECT_TRUE(window->session().document() ==
                setup::withDecimalPoints(std::get<setup::SetupDocument>(read)));
    const QString saved = path(QStringLiteral("by-window.json"));
    dialogs.saveNames = {saved};
    action("actionSaveSetupAs")->trigger();

    const QByteArray byWindow = contentsOf(saved);
    EXPECT_EQ(byWindow.toStdString(), savedByCalculator(source).toStdString());
    EXPECT_FALSE(byWindow.contains(R"(,5")")) << "a decimal comma in the file";
}

INSTANTIATE_TEST_SUITE_P(Setups, SavedLocaleDecimalMark, ::testing::ValuesIn(kSavedSetups),
                         [](const auto& row) { return std::string(row.param.name); });

// The report's target is part of the setup: accepted in the report window
// (typed with the user's mark), it is saved with ".", zelmora-calc reports
// against it, and opening the file brings it back. A file that keeps no
// target leaves the one shown, as opening one always did.
using ReportTargetLocaleDecimalMark = DecimalMarkTest;

TEST_F(ReportTargetLocaleDecimalMark, IsSavedWithTheSetupAndReadByBothPrograms) {
    const QString mark = QString(QLatin1Char(userMark()));
    enterTwoSpeakerSystem();
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    window->showHeadroomReport();
    auto* target = controlOf<QLineEdit>(*window->headroomReportWindow(), "txtTarget");
    auto* margin = controlOf<QLineEdit>(*window->headroomReportWindow(), "txtMargin");
    enter(*target, "107" + mark + "5");
    enter(*margin, "1");
    QTest::keyClick(margin, Qt::Key_Return);
    ASSERT_TRUE(window->session().document().reportTarget);
    EXPECT_EQ(window->session().document().reportTarget->target, "107.5");
    EXPECT_EQ(window->session().document().reportTarget->safetyMargin, "1");
    EXPECT_TRUE(window->session().isChanged());

    const QString saved = path(QStringLiteral("with-target.json"));
    dialogs.saveNames = {saved};
    action("actionSaveSetupAs")->trigger();
    const QByteArray text = contentsOf(saved);
    EXPECT_TRUE(text.contains(R"("target": "107.5")")) << text.toStdString();
    const CalcRun report = calculator({"--report", saved.toStdString()});
    EXPECT_EQ(report.exitCode, 0) << report.err;
    EXPECT_NE(report.out.find("Target 107.5 dB + safety margin 1.0 dB"), std::string::npos)
        << report.out;
    EXPECT_EQ(savedByCalculator(saved).toStdString(), text.toStdString());

    // A file without a target leaves the one shown; the file's own target
    // comes back with the file.
    ASSERT_TRUE(window->openSetupFile(examplePath("five-speakers-feet.json")));
    EXPECT_FALSE(window->session().document().reportTarget);
    EXPECT_EQ(target->text(), "107" + mark + "5");
    enter(*target, "90");
    QTest::keyClick(target, Qt::Key_Return);
    // The new target is a change to the example, which is not kept.
    expectBox(QStringLiteral("Save changes to five-speakers-feet.json?"), QStringLiteral("zelmora"),
              MessageBoxButtons::SaveDiscardCancel, MessageBoxAnswer::Discard,
              MessageBoxIcon::Warning);
    ASSERT_TRUE(window->openSetupFile(saved));
    EXPECT_EQ(target->text(), "107" + mark + "5");
    EXPECT_EQ(margin->text(), "1" + mark + "0");
    EXPECT_FALSE(window->session().isChanged());
}

} // namespace
} // namespace zelmora::testing
