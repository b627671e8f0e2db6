// The headroom report window's exports: the plot as PNG and SVG, the report
// as HTML and PDF, through scripted file dialogs; each file read back for
// what it must hold. A cancelled dialog writes nothing; a file that cannot
// be written says so in the window, and an old file under a failed export
// (a full disk) stays as it was. Without the plot library the report
// still shows and exports its table.
#include "app/controls/DarkPalette.h"
#include "app/services/PlotLibrary.h"
#include "app/services/ReportDialogs.h"
#include "app/windows/report/HeadroomReportWindow.h"
#include "engine/HeadroomReportTexts.h"
#include "tests/app/fixtures/GuiFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FullDisk.h"
#include "tests/support/PdfPages.h"

#include <QChartView>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <deque>

namespace zelmora::testing {
namespace {

class ScriptedReportDialogs final : public ReportDialogs {
public:
    std::optional<PlotExportTarget> plotTarget(QWidget&, const QString&) override {
        return next(plots);
    }
    std::optional<ReportExportTarget> reportTarget(QWidget&, const QString&) override {
        return next(reports);
    }
    template <class T> static std::optional<T> next(std::deque<T>& script) {
        if (script.empty()) {
            return std::nullopt;
        }
        T target = script.front();
        script.pop_front();
        return target;
    }
    std::deque<PlotExportTarget> plots;
    std::deque<ReportExportTarget> reports;
};

QString pdfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral(ZELMORA_PDFTOTEXT), {pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext: " << tool.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ExportCase {
    const char* name;
    bool plot; // the plot button, else the report button
    PlotFormat plotFormat;
    ReportFormat reportFormat;
    const char* fileName;
    // What the written file must hold, besides what every case checks.
    void (*check)(const QString& path, const HeadroomReport& report);
};
void PrintTo(const ExportCase& row, std::ostream* out) {
    *out << row.name;
}

// The report's words: its line above the table and every verdict.
void expectReportWords(const QString& text, const HeadroomReport& report) {
    EXPECT_TRUE(text.contains(
        utf8(headroomSummaryText(report, WindowingLayer::decimalMark())).simplified()))
        << text.toStdString();
    for (const ChannelHeadroom& channel : report.channels) {
        ASSERT_TRUE(channel.figures.has_value());
        EXPECT_TRUE(text.contains(QString::fromStdString(channel.figures->verdictText)));
    }
}

const ExportCase kExports[] = {
    {"PlotAsPng", true, PlotFormat::Png, ReportFormat::Html, "plot.png",
     [](const QString& path, const HeadroomReport&) {
         const QImage image(path);
         EXPECT_FALSE(image.isNull());
         EXPECT_GT(image.width(), 100);
     }},
    {"PlotAsSvg", true, PlotFormat::Svg, ReportFormat::Html, "plot.svg",
     [](const QString& path, const HeadroomReport&) {
         const QByteArray svg = contents(path);
         EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
         // The axis titles are drawn as text, so the drawing stays searchable.
         EXPECT_TRUE(svg.contains("compared with full power")) << "axis title";
     }},
    {"ReportAsHtml", false, PlotFormat::Png, ReportFormat::Html, "report.html",
     [](const QString& path, const HeadroomReport& report) {
         const QString html = QString::fromUtf8(contents(path));
         EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
         expectReportWords(html, report);
         EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"data:image/png;base64,")));
     }},
    {"ReportAsPdf", false, PlotFormat::Png, ReportFormat::Pdf, "report.pdf",
     [](const QString& path, const HeadroomReport& report) {
         EXPECT_TRUE(contents(path).startsWith("%PDF"));
         expectReportWords(pdfText(path), report);
     }},
};

class ReportExportTest : public GuiTest {
public:
    void SetUp() override {
        reportDialogsSeam = &reportDialogs;
        GuiTest::SetUp();
        enterTwoSpeakerSystem();
        QTest::mouseClick(cmdCalc(), Qt::LeftButton);
        window->showHeadroomReport();
        ASSERT_TRUE(window->headroomReportWindow()->report().has_value());
    }

    QPushButton* button(bool plot) const {
        return controlOf<QPushButton>(*window->headroomReportWindow(),
                                      plot ? "cmdExportPlot" : "cmdExportReport");
    }
    QString status() const {
        return controlOf<QLabel>(*window->headroomReportWindow(), "lblExportStatus")->text();
    }
    void script(const ExportCase& row, const QString& path) {
        if (row.plot) {
            reportDialogs.plots.push_back({path, row.plotFormat});
        } else {
            reportDialogs.reports.push_back({path, row.reportFormat});
        }
    }

    ScriptedReportDialogs reportDialogs;
    QTemporaryDir folder;
};

class HeadroomReportExport : public ReportExportTest,
                             public ::testing::WithParamInterface<ExportCase> {};
// The desktop's colour scheme, light or dark, the report is made under.
struct SchemeCase {
    const char* name;
    QPalette (*palette)();
};
void PrintTo(const SchemeCase& row, std::ostream* out) {
    *out << row.name;
}
const SchemeCase kSchemes[] = {
    {"Light", [] { return QApplication::style()->standardPalette(); }},
    {"Dark", darkPalette},
};

class HeadroomReportPdf : public ReportExportTest,
                          public ::testing::WithParamInterface<SchemeCase> {
public:
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(GetParam().palette());
        ReportExportTest::SetUp();
    }
    void TearDown() override {
        ReportExportTest::TearDown();
        QApplication::setPalette(saved_);
    }

private:
    QPalette saved_;
};

TEST_P(HeadroomReportExport, WritesTheFileTheDialogNames) {
    const ExportCase& row = GetParam();
    const QString path = folder.filePath(QString::fromLatin1(row.fileName));
    script(row, path);
    QTest::mouseClick(button(row.plot), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(path)) << status().toStdString();
    EXPECT_TRUE(status().contains(QDir::toNativeSeparators(path)));
    row.check(path, *window->headroomReportWindow()->report());
}

TEST_P(HeadroomReportExport, CancelledWritesNothingAndAnUnwritableFileIsReported) {
    const ExportCase& row = GetParam();
    QTest::mouseClick(button(row.plot), Qt::LeftButton);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(status().isEmpty());

    const QString path =
        folder.filePath(QStringLiteral("no-such-folder/") + QString::fromLatin1(row.fileName));
    script(row, path);
    QTest::mouseClick(button(row.plot), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(status().startsWith(QStringLiteral("The "))) << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("could not be written")));
}

TEST_P(HeadroomReportExport, OverAnOldFileOnAFullDiskKeepsItAndSaysSo) {
    const ExportCase& row = GetParam();
    FullDisk disk;
    const std::string oldContents = "the export of an earlier day\n";
    if (const std::string why = disk.fill(folder.filePath(QStringLiteral("full")).toStdString(),
                                          row.fileName, oldContents);
        !why.empty()) {
        GTEST_SKIP() << why;
    }
    const QString path = QString::fromStdString(disk.file());
    script(row, path);
    QTest::mouseClick(button(row.plot), Qt::LeftButton);
    const std::string after = readFile(disk.file());
    EXPECT_TRUE(after == oldContents) << "the old file now holds " << after.size() << " bytes";
    EXPECT_EQ(status(), (row.plot ? QStringLiteral("The plot could not be written to %1")
                                  : QStringLiteral("The report could not be written to %1"))
                            .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("full")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("filler"), QString::fromLatin1(row.fileName)}))
        << "a temporary was left behind";
}

// The PDF as pdftoppm draws it, a point a pixel: every page keeps all it
// shows inside the page's margins, the plot (wider than tall) is set on a
// landscape page, and it reaches across to the right margin, where the
// chart keeps its legend, rather than running off the paper. Paper is
// white under either scheme: the plot is drawn for it, dark lines on a
// light ground, not as a dark desktop shows it.
TEST_P(HeadroomReportPdf, HoldsTheWholePlotWithItsLegendInsideTheMargins) {
    // The five speakers of the example, three of them clipping within the plot.
    ASSERT_TRUE(
        window->openSetupFile(QStringLiteral(ZELMORA_EXAMPLES_DIR "/five-speakers-feet.json")));
    ASSERT_TRUE(window->headroomReportWindow()->report().has_value());
    ASSERT_EQ(window->headroomReportWindow()->report()->channels.size(), 5u);
    auto* const plot = window->headroomReportWindow()->findChild<QChartView*>();
    ASSERT_NE(plot, nullptr);
    const QImage onScreen = plot->grab().toImage();
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    reportDialogs.reports.push_back({path, ReportFormat::Pdf});
    QTest::mouseClick(button(false), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(path)) << status().toStdString();
    EXPECT_TRUE(plot->grab().toImage() == onScreen) << "the plot on screen changed its colours";

    constexpr int kPointsPerInch = 72;
    // Five millimetres: less than any printer's margin, more than none.
    constexpr int kLeastMargin = 14;
    const std::vector<QImage> pages = pdfPageImages(path, kPointsPerInch);
    ASSERT_FALSE(pages.empty());
    int rightMostInk = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QImage& page = pages[i];
        EXPECT_GT(
            qGray(page.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0)),
            200)
            << "page " << i + 1 << " is mostly dark";
        EXPECT_GT(page.width(), page.height()) << "page " << i + 1 << " is not landscape";
        const QRect ink = inkedArea(page);
        const QRect printable =
            page.rect().adjusted(kLeastMargin, kLeastMargin, -kLeastMargin, -kLeastMargin);
        EXPECT_TRUE(printable.contains(ink))
            << "page " << i + 1 << " " << page.width() << "x" << page.height()
            << " is inked out to (" << ink.right() << ", " << ink.bottom() << ")";
        rightMostInk = std::max(rightMostInk, ink.right());
    }
    const int width = pages.front().width();
    EXPECT_GT(rightMostInk, width - kLeastMargin - width / 10)
        << "nothing near the right margin: the legend is missing";
    EXPECT_TRUE(pdfLayoutText(path).contains(QStringLiteral("Headroom Report")));
}

INSTANTIATE_TEST_SUITE_P(Schemes, HeadroomReportPdf, ::testing::ValuesIn(kSchemes),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Formats, HeadroomReportExport, ::testing::ValuesIn(kExports),
                         [](const auto& row) { return std::string(row.param.name); });

using HeadroomReportExportButtons = GuiTest;

TEST_F(HeadroomReportExportButtons, AreOffWhileThereIsNoReport) {
    window->showHeadroomReport();
    for (const char* name : {"cmdExportPlot", "cmdExportReport"}) {
        EXPECT_FALSE(controlOf<QPushButton>(*window->headroomReportWindow(), name)->isEnabled())
            << name;
    }
}

class HeadroomReportWithoutPlotLibrary : public GuiTest {
public:
    void SetUp() override {
        plotsSeam = PlotLibrary({emptyFolder.path()}).factory();
        reportDialogsSeam = &dialogs;
        GuiTest::SetUp();
    }

    QTemporaryDir emptyFolder;
    ScriptedReportDialogs dialogs;
};

TEST_F(HeadroomReportWithoutPlotLibrary, SaysWhyAndStillShowsAndExportsTheTable) {
    enterTwoSpeakerSystem();
    QTest::mouseClick(cmdCalc(), Qt::LeftButton);
    window->showHeadroomReport();
    const HeadroomReportWindow& report = *window->headroomReportWindow();
    ASSERT_TRUE(report.report().has_value());

    EXPECT_EQ(report.findChild<QWidget*>(QStringLiteral("chartHeadroom")), nullptr);
    const QString why = controlOf<QLabel>(report, "lblPlotUnavailable")->text();
    EXPECT_TRUE(why.contains(PlotLibrary::fileName())) << why.toStdString();
    EXPECT_TRUE(why.contains(QDir::toNativeSeparators(emptyFolder.path()))) << why.toStdString();
    EXPECT_EQ(controlOf<QTableWidget>(report, "tblReport")->rowCount(),
              static_cast<int>(report.report()->channels.size()));
    EXPECT_FALSE(controlOf<QPushButton>(report, "cmdExportPlot")->isEnabled());

    // The report's files hold the table and no picture.
    const QString html = emptyFolder.filePath(QStringLiteral("report.html"));
    const QString pdf = emptyFolder.filePath(QStringLiteral("report.pdf"));
    dialogs.reports = {{html, ReportFormat::Html}, {pdf, ReportFormat::Pdf}};
    auto* exportReport = controlOf<QPushButton>(report, "cmdExportReport");
    QTest::mouseClick(exportReport, Qt::LeftButton);
    QTest::mouseClick(exportReport, Qt::LeftButton);
    const QString page = QString::fromUtf8(contents(html));
    expectReportWords(page, *report.report());
    EXPECT_FALSE(page.contains(QStringLiteral("<img")));
    expectReportWords(pdfText(pdf), *report.report());
}

} // namespace
} // namespace zelmora::testing
