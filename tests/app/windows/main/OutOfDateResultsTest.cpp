// Results never go stale silently: once an entry changes after a
// calculation, the report window, the main window's menu bar and the
// exported results say the results are from before the change, until the
// next calculation.
#include "tests/app/fixtures/DocumentFixture.h"

#include "app/windows/report/HeadroomReportWindow.h"
#include "setup/ResultsExport.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>

#include <functional>

namespace zelmora::testing {
namespace {

// Checks that results are marked as out of date in each place that shows them, and that the mark
// goes away with a new calculation. Each table row holds a change to the entries and, where
// needed, a preparation that must run before the first calculation. The one test prepares,
// calculates, finds no mark, applies the change, finds the mark everywhere, then calculates again.
// Helpers of the fixture read the mark from the report window, the menu bar, the printed PDF and
// the exported HTML.
struct EntryChange {
    const char* name;
    std::function<void(DocumentTest&)> change;
    // Before the calculation, what the change needs.
    std::function<void(DocumentTest&)> prepare = [](DocumentTest&) {};
};

void PrintTo(const EntryChange& row, std::ostream* out) {
    *out << row.name;
}

const EntryChange kEntryChanges[] = {
    {"FieldTyped",
     [](DocumentTest& t) { GuiTest::enter(t.field(Family::amp, Channel::LF), "150"); }},
    {"ApplyInTheAdvancedWindow",
     [](DocumentTest& t) {
         t.openAdvanced();
         GuiTest::enter(*t.txtList(0), QStringLiteral("12"));
         QTest::mouseClick(t.CmdOkay(), Qt::LeftButton);
     },
     // Readings Apply takes without a question.
     [](DocumentTest& t) {
         t.openAdvanced();
         QTest::mouseClick(t.chkAdvanced(), Qt::LeftButton);
         // Rows 0 and 1 are the two channels in use, the test having entered a two-speaker system.
         for (int row = 0; row < 2; ++row) {
             GuiTest::enter(*t.txtN(row), QStringLiteral("95"));
             GuiTest::enter(*t.txtL(row), QStringLiteral("80"));
         }
         QTest::mouseClick(t.cmdCancel(), Qt::LeftButton);
     }},
    {"UndoAfterTheRun",
     [](DocumentTest& t) {
         // The second calculation brings the results up to date with 150. Undo then changes the
         // entries behind them, so the mark must come back without anything being typed.
         GuiTest::enter(t.field(Family::amp, Channel::LF), "150");
         QApplication::processEvents();
         QTest::mouseClick(t.cmdCalc(), Qt::LeftButton);
         t.action("actionUndo")->trigger();
     }},
};

class OutOfDateResults : public DocumentTest, public ::testing::WithParamInterface<EntryChange> {
public:
    QLabel* reportNotice() const {
        // The report window is dereferenced, so showHeadroomReport() has to come before the first
        // call.
        return controlOf<QLabel>(*window->headroomReportWindow(), "lblOutOfDate");
    }
    bool barSaysSo() const {
        const auto* label = window->findChild<QLabel*>(QStringLiteral("lblResultsOutOfDate"));
        // A label that does not exist counts as no mark, the same as a hidden one.
        return label != nullptr && label->isVisibleTo(window.get());
    }
    // The printed results as pdftotext reads them, as one line.
    QString printedText() {
        const QString pdf = path(QStringLiteral("printed.pdf"));
        // Removing the earlier print keeps a failed one from being judged by the old file.
        QFile::remove(pdf);
        printResultsTo(pdf, false);
        QProcess tool;
        tool.start(QStringLiteral(ZELMORA_PDFTOTEXT), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(tool.waitForFinished(30000) && tool.exitCode() == 0);
        // Line breaks and runs of spaces become single spaces, so the phrase is found even where
        // the page wraps it.
        return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
    }
    bool printedSaysSo() {
        return printedText().contains(QStringLiteral("from before the last change"));
    }

    QByteArray exportedHtml() {
        const QString file = path(QStringLiteral("results.html"));
        // Supplies the file and format the export will ask for, so it must be set before the
        // action is triggered.
        dialogs.exportTargets = {{file, ExportFormat::Html}};
        action("actionExportResults")->trigger();
        return contentsOf(file);
    }
};

TEST_P(OutOfDateResults, AreMarkedUntilTheNextCalculation) {
    enterTwoSpeakerSystem();
    // Preparation changes entries too, so it precedes the calculation; afterwards it would set the
    // mark by itself.
    GetParam().prepare(*this);
    QApplication::processEvents();
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    window->showHeadroomReport();
    ASSERT_FALSE(reportNotice()->isVisibleTo(window->headroomReportWindow()));
    EXPECT_FALSE(barSaysSo());
    EXPECT_FALSE(exportedHtml().contains(setup::kResultsFromBeforeAChange));
    EXPECT_FALSE(printedSaysSo());

    GetParam().change(*this);
    QApplication::processEvents();
    EXPECT_TRUE(window->session().resultsOutOfDate());
    EXPECT_TRUE(reportNotice()->isVisibleTo(window->headroomReportWindow()));
    EXPECT_TRUE(barSaysSo());
    EXPECT_TRUE(exportedHtml().contains(setup::kResultsFromBeforeAChange));
    EXPECT_TRUE(printedSaysSo());

    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    EXPECT_FALSE(reportNotice()->isVisibleTo(window->headroomReportWindow()));
    EXPECT_FALSE(barSaysSo());
    EXPECT_FALSE(exportedHtml().contains(setup::kResultsFromBeforeAChange));
}

INSTANTIATE_TEST_SUITE_P(Changes, OutOfDateResults, ::testing::ValuesIn(kEntryChanges),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
