// The results out of the window: exported as CSV or HTML (as the scripted
// dialog answers; ExportByNameTest has the real dialog's rule), printed
// (the PDF the printer dialog would write holds the 43 lines as text), and
// copied; none of it before there are results.
// An export over an old file on a full disk leaves that file and says so.
#include "engine/ResultTexts.h"
#include "setup/ResultsCsv.h"
#include "setup/ResultsExport.h"
#include "setup/ResultsHtml.h"
#include "setup/SetupInput.h"
#include "setup/SetupReader.h"
#include "tests/app/fixtures/DocumentFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FullDisk.h"
#include "tests/support/PdfPages.h"

#include <QClipboard>
#include <QProcess>
#include <QRegularExpression>

namespace zelmora::testing {
namespace {

// The tests drive the window through DocumentTest. Each queues the answers for the dialogs and the
// boxes it expects, then triggers an action and reads what came out as a file, the clipboard or an
// action's state. What must come out has two sources: expectedFor runs the engine apart from the
// window, and listLines gives the lines the window shows. The export tests run once for each row
// of kExports. An answer is queued before its action, because the action asks for it while it
// runs.
const char kExample[] = "five-speakers-feet.json";

// The example's results and setup as the library gives them, without the window.
struct Expected {
    setup::ResultsExport results;
    setup::SetupDocument setup;
};

// std::get throws when the example does not read as a setup, so a broken example fails the test
// here instead of giving empty expectations. The returned Expected holds its own copy of the
// setup, since `doc` refers into the local `read`.
Expected expectedFor(const QString& example) {
    const auto read = setup::readSetupDocument(DocumentTest::contentsOf(example).toStdString());
    const auto& doc = std::get<setup::SetupDocument>(read);
    const PeakSplInput input = setup::peakSplInput(doc);
    EngineState state;
    // The run comes before the export is built, because resultsExport takes both the state after
    // the run and the outcome. The callback drops the text it is handed.
    const PeakSplOutcome outcome = state.run(input, [](std::string_view) {});
    return {setup::resultsExport(state, outcome, input.speakerCount), doc};
}

struct ExportCase {
    const char* name;
    ExportFormat format;
    const char* file;
    // Gets the whole Expected because the two formats need different parts: CSV takes the results
    // alone, HTML the setup too.
    std::function<std::string(const Expected&)> contents;
};

// GoogleTest finds this by the argument's type and shows the row's name in its messages instead of
// the struct's bytes.
void PrintTo(const ExportCase& row, std::ostream* out) {
    *out << row.name;
}

const ExportCase kExports[] = {
    {"Csv", ExportFormat::Csv, "levels.csv",
     [](const Expected& e) { return setup::resultsCsv(e.results); }},
    {"Html", ExportFormat::Html, "levels.html",
     [](const Expected& e) { return setup::resultsHtml(e.results, e.setup); }},
};

class ExportResults : public DocumentTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportResults, WritesTheChosenFormatOfTheShownResults) {
    const ExportCase& row = GetParam();
    // Opening a setup calculates it too, so there are results to export without a click on
    // cmdCalc.
    ASSERT_TRUE(window->openSetupFile(examplePath(kExample)));
    dialogs.exportTargets.push_back({path(row.file), row.format});
    // File, Export Results…
    press(Qt::Key_F, Qt::AltModifier);
    // Asserted, not expected: the next line would hand a null widget to keyClick.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_E);
    EXPECT_EQ(dialogs.exports, 1);
    // Compares the whole file with a second calculation by the library, so a value the window
    // changed on its way out would show.
    EXPECT_EQ(contentsOf(path(row.file)).toStdString(),
              row.contents(expectedFor(examplePath(kExample))));
}

TEST_P(ExportResults, OverAnOldFileOnAFullDiskKeepsItAndSaysSo) {
    const ExportCase& row = GetParam();
    ASSERT_TRUE(window->openSetupFile(examplePath(kExample)));
    FullDisk disk;
    const std::string oldContents = "the results of an earlier day\n";
    // fill gives a reason when it cannot provide a full disk here; the test is then skipped, not
    // failed, as it has nothing to say about the export.
    if (const std::string why = disk.fill(path("full").toStdString(), row.file, oldContents);
        !why.empty()) {
        GTEST_SKIP() << why;
    }
    const QString file = QString::fromStdString(disk.file());
    dialogs.exportTargets.push_back({file, row.format});
    expectBox(QStringLiteral("Saving the results failed:\r\ncannot write '%1': No space left on "
                             "device.")
                  .arg(file),
              QStringLiteral("zelmora"), MessageBoxButtons::Ok, MessageBoxAnswer::Ok,
              MessageBoxIcon::Warning);
    action("actionExportResults")->trigger();
    EXPECT_EQ(boxes.shown.size(), 1u);
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not both contents.
    EXPECT_TRUE(readFile(disk.file()) == oldContents) << "the old results are gone";
}

// The row's name ends the test's name, as in
// Formats/ExportResults.WritesTheChosenFormatOfTheShownResults/Csv, so it must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, ExportResults, ::testing::ValuesIn(kExports),
                         [](const auto& row) { return std::string(row.param.name); });

using ResultsOut = DocumentTest;

TEST_F(ResultsOut, NothingGoesOutBeforeAnySuccessfulCalculation) {
    const char* const needResults[] = {"actionExportResults", "actionPrintResults",
                                       "actionCopyResults"};
    for (const char* name : needResults) {
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    // The details can be copied even with no results, so this action stays out of the list above.
    EXPECT_TRUE(action("actionCopyDetails")->isEnabled());
    enterTwoSpeakerSystem();
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    for (const char* name : needResults) {
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    // A calculation the engine refuses empties the list: nothing to export.
    enter(field(Family::sen, Channel::LF), QStringLiteral("abc"));
    // Registered before the click, because the box comes up while the click is handled.
    expectBox(QString::fromLatin1(kBadEntryMessage));
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    ASSERT_EQ(List1()->count(), 0);
    for (const char* name : needResults) {
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    // The shortcut must respect the disabled action as the menu does: no preview opens.
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs.previews, 0);
}

TEST_F(ResultsOut, AnExportThatCannotBeWrittenSaysSo) {
    ASSERT_TRUE(window->openSetupFile(examplePath(kExample)));
    const QString file = path("no-such-folder/levels.csv");
    dialogs.exportTargets.push_back({file, ExportFormat::Csv});
    expectBox(QStringLiteral("Saving the results failed:\r\ncannot write '%1': No such file or "
                             "directory.")
                  .arg(file),
              QStringLiteral("zelmora"), MessageBoxButtons::Ok, MessageBoxAnswer::Ok,
              MessageBoxIcon::Warning);
    action("actionExportResults")->trigger();
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(ResultsOut, CopyPutsTheHeaderAndLinesOrTheDetailsOnTheClipboard) {
    ASSERT_TRUE(window->openSetupFile(examplePath(kExample)));
    action("actionCopyResults")->trigger();
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    const auto header = setup::textLines(headerText());
    // The 1 is for the empty piece after the last line break: "a\nb\n" splits into "a", "b" and
    // "".
    ASSERT_EQ(copied.size(), static_cast<qsizetype>(header.size()) + kResultLineCount + 1);
    EXPECT_EQ(copied.front(), QString::fromStdString(std::string(header.front())));
    EXPECT_EQ(copied.mid(static_cast<qsizetype>(header.size()), kResultLineCount), listLines());
    EXPECT_TRUE(copied.back().isEmpty()) << "the last line ends too";
    EXPECT_TRUE(copied[static_cast<qsizetype>(header.size())].contains(QLatin1Char('\t')));

    List1()->setCurrentRow(30);
    action("actionCopyDetails")->trigger();
    // The text box may break its lines with "\r\n", while the clipboard must hold plain "\n"; the
    // expected text is brought to that form first.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              txtResult()->toPlainText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("LF")));
}

// The text pdftotext finds in the file, each line with its runs of blanks
// made one blank.
QStringList pdfLines(const QString& pdf) {
    QProcess tool;
    // With -layout the values of one printed row stay on one line, and "-" sends the text to
    // standard output, where it is read below.
    tool.start(QStringLiteral(ZELMORA_PDFTOTEXT), {QStringLiteral("-layout"), pdf, "-"});
    // waitForFinished is false both when the tool did not start and when it takes over 30 seconds.
    // A function that returns a value cannot use ASSERT, so it records the failure and returns an
    // empty list, which the caller asserts against.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext: " << tool.readAllStandardError().toStdString();
        return {};
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split('\n')) {
        lines << line.simplified();
    }
    return lines;
}

TEST_F(ResultsOut, ThePrintedPdfHoldsEveryResultLineAsText) {
    ASSERT_TRUE(window->openSetupFile(examplePath(kExample)));
    printResultsTo(path("results.pdf"));
    ASSERT_EQ(dialogs.previews, 1);

    const QStringList text = pdfLines(path("results.pdf"));
    ASSERT_FALSE(text.isEmpty());
    const QString all = text.join(QLatin1Char('\n'));
    for (const QString& line : listLines()) {
        QStringList fields;
        // Kept in a named string because tabFields yields views of its text, which must live
        // through the loop.
        const std::string text8 = line.toStdString();
        for (const std::string_view field : setup::tabFields(text8)) {
            fields << QString::fromStdString(std::string(setup::trimmedField(field)));
        }
        const QString printed = fields.join(QLatin1Char(' '));
        // A line that equals the printed one passes at once; otherwise one that contains it will
        // do, as on the full-power line.
        EXPECT_TRUE(text.contains(printed) ||
                    std::any_of(text.begin(), text.end(),
                                // The full-power line carries its mark after the values.
                                [&](const QString& l) { return l.contains(printed); }))
            << "not in the PDF: " << printed.toStdString() << "\n"
            << all.toStdString();
    }
}

// Printed as the HTML export lays them out: pdftotext, which keeps apart
// what a reader sees apart, finds every line's values as separate columns
// (a gap of two blanks or more between neighbours, never "05941.4 594.14"),
// and the full-power line, alone, carries its mark as words, so it shows
// on a printer without colour too.
TEST_F(ResultsOut, PrintedColumnsStandApartAndTheFullPowerLineIsMarked) {
    ASSERT_TRUE(window->openSetupFile(examplePath(kExample)));
    printResultsTo(path("results.pdf"));
    ASSERT_EQ(dialogs.previews, 1);

    const QString text = pdfLayoutText(path("results.pdf"));
    const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    std::vector<QStringList> printedRows;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Cells part at two blanks or more, so "10  594.1  full power" gives three cells and the
        // single blank inside the mark does not split it.
        printedRows.push_back(line.trimmed().split(gap, Qt::SkipEmptyParts));
    }
    const int fullPower = expectedFor(examplePath(kExample)).results.fullPowerLine;
    const QStringList shown = listLines();
    // With an index outside the list, the loop below would expect the mark on no line at all.
    ASSERT_GE(fullPower, 0);
    ASSERT_LT(fullPower, shown.size());
    const QString mark = QStringLiteral("full power");
    bool sawClipped = false;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QStringList fields;
        const std::string line8 = shown[i].toStdString();
        for (const std::string_view field : setup::tabFields(line8)) {
            fields << QString::fromStdString(std::string(setup::trimmedField(field)));
        }
        sawClipped = sawClipped || fields.contains(QString::fromLatin1(kClippedMark));
        QStringList expected = fields;
        if (i == fullPower) {
            expected << mark;
        }
        // The cells must match as a whole list: two values printed too close merge into one cell,
        // and the row is no longer equal.
        const bool found =
            std::find(printedRows.begin(), printedRows.end(), expected) != printedRows.end();
        EXPECT_TRUE(found) << "line " << i << " is not printed as the columns "
                           << expected.join(QStringLiteral(" | ")).toStdString() << "\n"
                           << text.toStdString();
    }
    EXPECT_TRUE(sawClipped) << "the example no longer clips: the CLIPPED cells go unchecked";
    // QStringList::contains compares whole cells, so this counts rows with the mark as a cell of
    // its own. It catches a second mark, which the loop above could miss if it stood on an extra
    // row.
    EXPECT_EQ(std::count_if(printedRows.begin(), printedRows.end(),
                            [&](const QStringList& row) { return row.contains(mark); }),
              1)
        << text.toStdString();
}

} // namespace
} // namespace zelmora::testing
