// The three exports (Export Results, Export Plot, Export Report) through
// the program's real save dialog, typed into as a user types: the name's
// suffix, in any case, picks what is written whichever file type the list
// shows; a name without one of the export's suffixes gets the chosen type's
// and is written as that type. Each file is told by its first bytes, as
// `file` tells it, and nothing else is written beside it.
#include "app/windows/main/QtDocumentDialogs.h"
#include "app/windows/report/HeadroomReportWindow.h"
#include "app/windows/report/QtReportDialogs.h"
#include "setup/ResultsCsv.h"
#include "tests/app/fixtures/DialogAnswers.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace zelmora::testing {
namespace {

enum class Export { Results, Plot, Report };

struct ExportNameCase {
    const char* name;
    Export which;
    const char* typed; // into the dialog's name field, in the test's folder
    int filterDown;    // steps down the file type list from the first type
    const char* written;
    const char* kind; // what the written file's first bytes are
};
void PrintTo(const ExportNameCase& row, std::ostream* out) {
    *out << row.name;
}

// What the bytes are, by their start: `csvHeader` is the first line the
// results' CSV begins with.
std::string kindOf(const QByteArray& bytes, const QByteArray& csvHeader) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        return "PNG";
    }
    if ((bytes.startsWith("<?xml") || bytes.startsWith("<svg")) && bytes.contains("<svg")) {
        return "SVG";
    }
    if (bytes.startsWith("%PDF-")) {
        return "PDF";
    }
    if (bytes.startsWith("<!DOCTYPE html")) {
        return "HTML";
    }
    if (!csvHeader.isEmpty() && bytes.startsWith(csvHeader)) {
        return "CSV";
    }
    return "unknown: " + bytes.left(40).toStdString();
}

// The first type of each list is the one chosen at the start: CSV for the
// results, PNG for the plot, HTML for the report.
const ExportNameCase kExportNameCases[] = {
    {"ResultsCsvUnderTheHtmlType", Export::Results, "results.csv", 1, "results.csv", "CSV"},
    {"ResultsHtmlUnderTheCsvType", Export::Results, "results.html", 0, "results.html", "HTML"},
    {"ResultsUpperCaseHtmUnderTheCsvType", Export::Results, "Results.HTM", 0, "Results.HTM",
     "HTML"},
    {"ResultsBareNameTakesTheHtmlType", Export::Results, "results", 1, "results.html", "HTML"},
    {"ResultsOtherSuffixTakesTheCsvType", Export::Results, "results.txt", 0, "results.txt.csv",
     "CSV"},
    {"PlotSvgUnderThePngType", Export::Plot, "plot.svg", 0, "plot.svg", "SVG"},
    {"PlotUpperCasePngUnderTheSvgType", Export::Plot, "plot.PNG", 1, "plot.PNG", "PNG"},
    {"PlotBareNameTakesTheSvgType", Export::Plot, "plot", 1, "plot.svg", "SVG"},
    {"ReportPdfUnderTheHtmlType", Export::Report, "report.pdf", 0, "report.pdf", "PDF"},
    {"ReportHtmUnderThePdfType", Export::Report, "report.htm", 1, "report.htm", "HTML"},
    {"ReportBareNameTakesThePdfType", Export::Report, "report", 1, "report.pdf", "PDF"},
    {"ReportNameEndingInADecimalTakesThePdfType", Export::Report, "Home 5.1", 1, "Home 5.1.pdf",
     "PDF"},
};

class ExportByName : public GuiTest, public ::testing::WithParamInterface<ExportNameCase> {
public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        dialogsSeam = &documentDialogs;
        reportDialogsSeam = &reportDialogs;
        GuiTest::SetUp();
        enterTwoSpeakerSystem();
        QTest::mouseClick(cmdCalc(), Qt::LeftButton);
        ASSERT_NE(window->session().results(), nullptr);
    }

    // The gesture that opens the row's dialog.
    void startExport(Export which) {
        if (which == Export::Results) {
            window->findChild<QAction*>(QStringLiteral("actionExportResults"))->trigger();
            return;
        }
        window->showHeadroomReport();
        HeadroomReportWindow& report = *window->headroomReportWindow();
        QTest::mouseClick(controlOf<QPushButton>(report, which == Export::Plot ? "cmdExportPlot"
                                                                               : "cmdExportReport"),
                          Qt::LeftButton);
    }

    QByteArray csvHeader() const {
        const std::string csv = setup::resultsCsv(*window->session().results()->results);
        return QByteArray::fromStdString(csv.substr(0, csv.find('\n')));
    }

    QtDocumentDialogs documentDialogs;
    QtReportDialogs reportDialogs;
    QTemporaryDir folder;
};

TEST_P(ExportByName, TheTypedSuffixPicksTheFormatElseTheChosenType) {
    const ExportNameCase& row = GetParam();
    // Typed as a whole path, so the dialog's starting folder does not matter.
    DialogAnswers answers{
        folder.filePath(QString::fromLatin1(row.typed)), row.filterDown, QMessageBox::No, {}};
    answerDialogs(answers, [&] { startExport(row.which); });

    EXPECT_TRUE(answers.questions.isEmpty()) << answers.questions.join('|').toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromLatin1(row.written)});
    QFile written(folder.filePath(QString::fromLatin1(row.written)));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(kindOf(written.readAll(), csvHeader()), row.kind);
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportByName, ::testing::ValuesIn(kExportNameCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
