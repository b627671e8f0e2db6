// The chart and SVG libraries come with the plot library when a report is
// first shown, not with the program: nothing the windows' library holds
// needs them. A process of its own, so nothing else has loaded them.
#include "EngineState.h"
#include "HeadroomReportWindow.h"
#include "LoadedPlugins.h"
#include "PlotLibrary.h"
#include "ReportDialogs.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using zelmora::testing::loadedLibraries;

TEST(PlotLoading, TheChartLibrariesComeWithTheFirstReport) {
    const auto charts = [] { return loadedLibraries({"libQt6Charts", "libQt6Svg"}); };
    ASSERT_TRUE(charts().empty()) << "loaded with the program: " << charts().front();

    zelmora::EngineState engine;
    zelmora::NoReportDialogs dialogs;
    // The test program lives beside the plot library, as the program does.
    zelmora::HeadroomReportWindow report(engine, dialogs,
                                         zelmora::PlotLibrary::ofThisProgram().factory(), nullptr);
    EXPECT_NE(report.findChild<QWidget*>(QStringLiteral("chartHeadroom")), nullptr);
    EXPECT_EQ(charts().size(), 2u);
}

} // namespace
