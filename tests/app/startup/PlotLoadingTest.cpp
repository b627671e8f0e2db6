// The chart and SVG libraries come with the plot library when a report is
// first shown, and Qt's printing library with the print library when
// something is first printed, not with the program: nothing the windows'
// library holds needs them. A process of its own, so nothing else has
// loaded them.
#include "app/services/PlotLibrary.h"
#include "app/services/ReportDialogs.h"
#include "app/session/CalculationSession.h"
#include "app/windows/report/HeadroomReportWindow.h"
#include "app/windows/report/PrintLibrary.h"
#include "print/DocumentPrinter.h"
#include "tests/app/fixtures/LoadedPlugins.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using zelmora::testing::loadedLibraries;

TEST(PlotLoading, TheChartLibrariesComeWithTheFirstReport) {
    const auto charts = [] { return loadedLibraries({"libQt6Charts", "libQt6Svg"}); };
    ASSERT_TRUE(charts().empty()) << "loaded with the program: " << charts().front();

    zelmora::CalculationSession session('.');
    zelmora::NoReportDialogs dialogs;
    // The test program lives beside the plot library, as the program does.
    zelmora::HeadroomReportWindow report(session, dialogs,
                                         zelmora::PlotLibrary::ofThisProgram().factory(), nullptr);
    EXPECT_NE(report.findChild<QWidget*>(QStringLiteral("chartHeadroom")), nullptr);
    EXPECT_EQ(charts().size(), 2u);
}

TEST(PlotLoading, QtPrintingComesWithThePrintLibrary) {
    const auto printing = [] { return loadedLibraries({"libQt6PrintSupport"}); };
    ASSERT_TRUE(printing().empty()) << "loaded with the program: " << printing().front();
    const zelmora::PrinterLoad load = zelmora::PrintLibrary::ofThisProgram().printer();
    ASSERT_NE(load.printer, nullptr) << load.error.toStdString();
    EXPECT_EQ(printing().size(), 1u);
}

} // namespace
