// The headroom plot as a reader meets it, light and dark, for every speaker
// count: a colour of its own for every channel and for All Spkrs that reads
// on the plot, a legend whose marks of different meaning never look alike,
// each channel's line ending where it clips, and the full-power line marked.
// The plot comes from the plot library beside the test program, as the
// program loads it; the setups are opened as the user opens them.
#include "app/controls/DarkPalette.h"
#include "app/controls/ReadableColours.h"
#include "app/windows/report/HeadroomReportWindow.h"
#include "plot/HeadroomChart.h"
#include "tests/app/fixtures/DocumentFixture.h"

#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSettings>
#include <QValueAxis>

#include <map>
#include <set>

namespace zelmora::testing {
namespace {

// Lines and marks on a chart are graphics, not text: the accessibility
// guidelines ask 3:1 of them against what is behind (WCAG 2.1, 1.4.11).
constexpr double kGraphicContrast = 3;

enum class Scheme { Light, Dark };

struct PlotCase {
    const char* name;
    Scheme scheme;
    int speakers;
};
void PrintTo(const PlotCase& row, std::ostream* out) {
    *out << row.name;
}

// Every speaker count under both schemes: 7 speakers plot the most lines,
// 6 the only one with CR, 1 a lone channel beside All Spkrs.
const PlotCase kPlotCases[] = {
    {"Light1", Scheme::Light, 1}, {"Light2", Scheme::Light, 2}, {"Light3", Scheme::Light, 3},
    {"Light4", Scheme::Light, 4}, {"Light5", Scheme::Light, 5}, {"Light6", Scheme::Light, 6},
    {"Light7", Scheme::Light, 7}, {"Dark1", Scheme::Dark, 1},   {"Dark2", Scheme::Dark, 2},
    {"Dark3", Scheme::Dark, 3},   {"Dark4", Scheme::Dark, 4},   {"Dark5", Scheme::Dark, 5},
    {"Dark6", Scheme::Dark, 6},   {"Dark7", Scheme::Dark, 7},
};

class HeadroomPlotTest : public DocumentTest, public ::testing::WithParamInterface<PlotCase> {
public:
    void SetUp() override {
        const QString program = QCoreApplication::applicationName();
        QSettings(program, program).remove(QStringLiteral("headroomReport"));
        DocumentTest::SetUp();
        if (GetParam().scheme == Scheme::Dark) {
            QApplication::setPalette(darkPalette());
        }
    }

    void TearDown() override {
        QApplication::setPalette(lightPalette);
        DocumentTest::TearDown();
    }

    // Channels of 90 dB at 10 feet on amplifiers of different sizes, so each
    // clips on a line of its own (LF, the biggest, five lines above the
    // full-power line; RR, the smallest, one above); CR's sits between.
    void openReportOn(int speakers) {
        const std::map<Channel, const char*> amps{
            {Channel::LF, "100"}, {Channel::RF, "80"}, {Channel::CF, "60"}, {Channel::LS, "50"},
            {Channel::RS, "40"},  {Channel::LR, "30"}, {Channel::RR, "25"}, {Channel::CR, "35"}};
        QStringList channels;
        for (const auto& [channel, amp] : amps) {
            if (isActive(channel, speakers)) {
                channels << QStringLiteral(R"("%1":{"amp":"%2","sen":"90","dis":"10"})")
                                .arg(codeText(channel), QString::fromLatin1(amp));
            }
        }
        const QString file = path(QStringLiteral("setup.json"));
        ASSERT_NO_FATAL_FAILURE(writeFile(file, QStringLiteral(R"({"speakers":%1,"channels":{%2}})")
                                                    .arg(speakers)
                                                    .arg(channels.join(QLatin1Char(',')))
                                                    .toUtf8()));
        ASSERT_TRUE(window->openSetupFile(file));
        QTest::mouseClick(cmdCalc(), Qt::LeftButton);
        window->showHeadroomReport();
        ASSERT_NE(window->headroomReportWindow(), nullptr);
        ASSERT_TRUE(window->headroomReportWindow()->report().has_value());
    }

    const HeadroomReport& report() const { return *window->headroomReportWindow()->report(); }
    QChart* chart() const {
        return controlOf<QChartView>(*window->headroomReportWindow(), "chartHeadroom")->chart();
    }

    QXYSeries* series(const QString& name) const {
        for (QAbstractSeries* one : chart()->series()) {
            if (one->name() == name) {
                return qobject_cast<QXYSeries*>(one);
            }
        }
        return nullptr;
    }

    // Where a result line is drawn across: how much louder than full power
    // it plays.
    double across(const HeadroomSeriesLine& line) const {
        return line.offsetDb - report().lines.at(kFullPowerLine).offsetDb;
    }

    // What the plot is drawn on.
    QColor background() const { return chart()->backgroundBrush().color(); }

    // How a legend entry looks to the reader: its mark's shape and colours,
    // and for a mark drawn from a line series, the line itself.
    QString legendLook(QLegendMarker* marker) const {
        QLegend::MarkerShape shape = marker->shape();
        if (shape == QLegend::MarkerShapeDefault) {
            shape = chart()->legend()->markerShape();
        }
        if (shape != QLegend::MarkerShapeFromSeries) {
            return QStringLiteral("shape %1 fill %2 edge %3")
                .arg(static_cast<int>(shape))
                .arg(marker->brush().color().name(), marker->pen().color().name());
        }
        if (auto* scatter = qobject_cast<QScatterSeries*>(marker->series())) {
            return QStringLiteral("scatter %1 fill %2 edge %3")
                .arg(static_cast<int>(scatter->markerShape()))
                .arg(scatter->color().name(), scatter->borderColor().name());
        }
        auto* line = qobject_cast<QXYSeries*>(marker->series());
        if (line == nullptr) {
            return QStringLiteral("unknown");
        }
        const QPen pen = line->pen();
        return QStringLiteral("line %1 style %2 width %3")
            .arg(pen.color().name())
            .arg(static_cast<int>(pen.style()))
            .arg(pen.widthF());
    }

    // Every channel's line and All Spkrs in a colour of its own that stands
    // out from the plot's background.
    void expectOwnReadableColours() const {
        std::map<QString, QString> owner; // colour -> the series that has it
        QStringList names{plot::HeadroomChart::allSpeakersName()};
        for (const ChannelHeadroom& channel : report().channels) {
            names << codeText(channel.channel);
        }
        ASSERT_EQ(names.size(), GetParam().speakers + 1);
        for (const QString& name : names) {
            QXYSeries* line = series(name);
            ASSERT_NE(line, nullptr) << name.toStdString();
            const QColor colour = line->pen().color();
            const auto [kept, fresh] = owner.emplace(colour.name(), name);
            EXPECT_TRUE(fresh) << name.toStdString() << " has the colour of "
                               << kept->second.toStdString() << ": " << colour.name().toStdString();
            EXPECT_GE(contrastRatio(colour, background()), kGraphicContrast)
                << name.toStdString() << " " << colour.name().toStdString() << " on "
                << background().name().toStdString();
        }
    }

    const QPalette lightPalette = QApplication::palette();
};

TEST_P(HeadroomPlotTest, EveryChannelAndAllSpkrsHaveAColourOfTheirOwnThatReadsOnThePlot) {
    ASSERT_NO_FATAL_FAILURE(openReportOn(GetParam().speakers));
    expectOwnReadableColours();
}

// The desktop's scheme changed while the report is open: the chart's theme
// resets every pen, and the plot must draw its own colours again.
TEST_P(HeadroomPlotTest, TheOtherSchemeWhileOpenKeepsTheColoursApartAndReadable) {
    ASSERT_NO_FATAL_FAILURE(openReportOn(GetParam().speakers));
    const QColor before = background();
    QApplication::setPalette(GetParam().scheme == Scheme::Dark ? lightPalette : darkPalette());
    // The toolkit hands the new palette to the widgets through the event loop.
    QCoreApplication::processEvents();
    ASSERT_NE(background(), before);
    expectOwnReadableColours();
}

TEST_P(HeadroomPlotTest, LegendMarksOfDifferentMeaningNeverLookAlike) {
    ASSERT_NO_FATAL_FAILURE(openReportOn(GetParam().speakers));
    std::map<QString, QString> owner; // look -> the legend entry that has it
    int shown = 0;
    for (QLegendMarker* marker : chart()->legend()->markers()) {
        if (!marker->isVisible()) {
            continue;
        }
        ++shown;
        const QString look = legendLook(marker);
        const auto [kept, fresh] = owner.emplace(look, marker->label());
        EXPECT_TRUE(fresh) << marker->label().toStdString() << " looks like "
                           << kept->second.toStdString() << ": " << look.toStdString();
    }
    // The channels, All Spkrs, the target, the clipping points and full power.
    EXPECT_EQ(shown, GetParam().speakers + 4);
    ASSERT_NE(series(plot::HeadroomChart::clippingName()), nullptr);
    EXPECT_NE(qobject_cast<QScatterSeries*>(series(plot::HeadroomChart::clippingName())), nullptr);
    EXPECT_NE(qobject_cast<QLineSeries*>(series(plot::HeadroomChart::targetName())), nullptr);
}

TEST_P(HeadroomPlotTest, EachChannelsLineEndsAtItsClippingPoint) {
    ASSERT_NO_FATAL_FAILURE(openReportOn(GetParam().speakers));
    const QList<QPointF> marks = series(plot::HeadroomChart::clippingName())->points();
    int clipping = 0;
    for (const ChannelHeadroom& channel : report().channels) {
        const std::string code = codeText(channel.channel).toStdString();
        ASSERT_TRUE(channel.clipLine.has_value()) << code << " should clip within the list";
        ++clipping;
        const HeadroomSeriesLine& clip = report().lines.at(static_cast<size_t>(*channel.clipLine));
        const QPointF clipPoint(across(clip), *clip.channelSplDb[reportIndex(channel.channel)]);
        EXPECT_TRUE(marks.contains(clipPoint)) << code;

        const QList<QPointF> points = series(codeText(channel.channel))->points();
        ASSERT_FALSE(points.isEmpty()) << code;
        for (const QPointF& point : points) {
            EXPECT_LE(point.x(), across(clip)) << code << " runs on past its clipping point";
        }
        // It reaches the mark, and every quieter line is still drawn.
        EXPECT_TRUE(points.contains(clipPoint)) << code;
        EXPECT_EQ(points.size(), kResultLineCount - *channel.clipLine) << code;
    }
    EXPECT_EQ(marks.size(), clipping);
}

TEST_P(HeadroomPlotTest, TheFullPowerLineIsMarkedAcrossThePlot) {
    ASSERT_NO_FATAL_FAILURE(openReportOn(GetParam().speakers));
    QXYSeries* fullPower = series(plot::HeadroomChart::fullPowerName());
    ASSERT_NE(fullPower, nullptr);
    const auto* yAxis = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).value(0));
    const auto* xAxis = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(yAxis, nullptr);
    ASSERT_NE(xAxis, nullptr);
    // The full-power line of the list is drawn at 0, with All Spkrs at the
    // level the report gives for it.
    const QList<QPointF> all = series(plot::HeadroomChart::allSpeakersName())->points();
    ASSERT_EQ(all.size(), kResultLineCount);
    EXPECT_EQ(all[kFullPowerLine], QPointF(0, report().allSpeakersSplDb));
    EXPECT_LT(xAxis->min(), 0);
    EXPECT_GT(xAxis->max(), 0);
    ASSERT_EQ(fullPower->count(), 2);
    EXPECT_EQ(fullPower->at(0), QPointF(0, yAxis->min()));
    EXPECT_EQ(fullPower->at(1), QPointF(0, yAxis->max()));
    EXPECT_GE(contrastRatio(fullPower->pen().color(), background()), kGraphicContrast);
}

INSTANTIATE_TEST_SUITE_P(Schemes, HeadroomPlotTest, ::testing::ValuesIn(kPlotCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
