// The headroom report window on the real main window: opened by Ctrl+R, the
// View menu and the result list's context menu; its table and plot against
// headroomReport() on the same input; a failed run; the target and margin
// typed in the window, refused and remembered.
#include "app/windows/report/HeadroomReportWindow.h"
#include "app/controls/ReadableColours.h"
#include "engine/HeadroomReport.h"
#include "plot/HeadroomChart.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QAction>
#include <QChartView>
#include <QContextMenuEvent>
#include <QLineSeries>
#include <QMenu>
#include <QScatterSeries>
#include <QSettings>
#include <QTableWidget>

namespace zelmora::testing {
namespace {

// The numbers the window shows carry the locale's decimal mark.
QString shown(const std::string& engineText) {
    // Swaps each dot in the engine's text for the locale's mark: with a comma as the mark, "98.4"
    // becomes "98,4", and with a dot the text stays as it is. Verdicts and reasons are compared
    // without this, since a dot in them is not a decimal mark.
    return QString::fromStdString(engineText)
        .replace(QLatin1Char('.'), QLatin1Char(WindowingLayer::decimalMark()));
}

// Drives the main window through its own controls and compares the report window with a report
// worked out separately from the same input. A test enters a system, calls calculate(), then hands
// expectedReport() to expectShows(). The typed system and the engine input are written out
// separately, so they have to be kept equal.
class HeadroomReportWindowTest : public GuiTest {
public:
    void SetUp() override {
        // The process's own settings folder (main.cpp), emptied of what an
        // earlier test may have accepted.
        const QString program = QCoreApplication::applicationName();
        // Has to run before GuiTest::SetUp() builds the main window, so that the window starts
        // with no stored target or margin. A test that wants stored values to survive a second
        // start must call GuiTest::SetUp() directly, because this override would erase them.
        QSettings(program, program).remove(QStringLiteral("headroomReport"));
        GuiTest::SetUp();
    }

    // The control accessors below dereference this pointer unchecked, so a test has to open the
    // report window before using any of them.
    HeadroomReportWindow* reportWindow() const { return window->headroomReportWindow(); }
    QTableWidget* table() const { return controlOf<QTableWidget>(*reportWindow(), "tblReport"); }
    // The plot from the plot library beside the test program.
    QChartView* chart() const { return controlOf<QChartView>(*reportWindow(), "chartHeadroom"); }
    QLineEdit* txtTarget() const { return controlOf<QLineEdit>(*reportWindow(), "txtTarget"); }
    QLineEdit* txtMargin() const { return controlOf<QLineEdit>(*reportWindow(), "txtMargin"); }
    QLabel* label(const char* name) const { return controlOf<QLabel>(*reportWindow(), name); }

    // Clicks the button in the main window only. The report window is never told about the run
    // here, so whatever it shows afterwards it picked up by itself.
    void calculate() { QTest::mouseClick(cmdCalc(), Qt::LeftButton); }

    // The report the engine gives for `input` and `target`, as the window
    // should show it.
    static HeadroomReport expectedReport(const PeakSplInput& input, const ReportTarget& target) {
        // A fresh engine, so the expected figures owe nothing to the state of the window under
        // test. The empty callback drops whatever text the run hands out.
        EngineState reference;
        const PeakSplOutcome run = reference.run(input, [](std::string_view) {});
        const HeadroomReportOutcome outcome = headroomReport(reference, run, target);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        // After a failure the report is still returned, and the comparisons that follow may fail
        // as well.
        EXPECT_TRUE(outcome.ok());
        return outcome.report;
    }

    // Three channels: the centre's small amplifier limits the system, so
    // the table holds every verdict the calculation gives here.
    static PeakSplInput threeSpeakerInput() {
        // Builds on the two-speaker input and overwrites only the count and the centre's three
        // texts. The values 20, 88 and 12 must match those typed by enterThreeSpeakerSystem(), or
        // the window and the expected report describe different systems.
        PeakSplInput input = twoSpeakerInput();
        input.speakerCount = 3;
        ChannelTexts& centre = input.channels[reportIndex(Channel::CF)];
        centre.amp = "20";
        centre.sen = "88";
        centre.dis = "12";
        return input;
    }

    void enterThreeSpeakerSystem() {
        choose(*Combo2(), "3");
        enterTwoSpeakerSystem();
        enter(field(Family::amp, Channel::CF), QStringLiteral("20"));
        enter(field(Family::sen, Channel::CF), QStringLiteral("88"));
        enter(field(Family::dis, Channel::CF), QStringLiteral("12"));
    }

    // Returns the first series of that name, or null if there is none or if it is not a line
    // series. Callers assert on the result before using it.
    QLineSeries* lineSeries(const QString& name) const {
        for (QAbstractSeries* series : chart()->chart()->series()) {
            if (series->name() == name) {
                return qobject_cast<QLineSeries*>(series);
            }
        }
        return nullptr;
    }

    // Where the plot draws a result line across: how much louder than full
    // power it plays.
    static double across(const HeadroomReport& report, const HeadroomSeriesLine& line) {
        // Full power sits at zero on the plot. If the full-power line had an offset of 10 dB, a
        // line with an offset of 7 dB would be drawn at -3, to the left of it.
        return line.offsetDb - report.lines.at(kFullPowerLine).offsetDb;
    }

    // Every cell and series of the window against `report`.
    void expectShows(const HeadroomReport& report) const {
        // Fatal because the loop below uses the row number as an index into report.channels. A
        // fatal failure leaves only this function, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_EQ(table()->rowCount(), static_cast<int>(report.channels.size()));
        for (int row = 0; row < table()->rowCount(); ++row) {
            const ChannelHeadroom& channel = report.channels[static_cast<size_t>(row)];
            auto cell = [&](int column) { return table()->item(row, column)->text(); };
            EXPECT_EQ(cell(HeadroomReportWindow::ChannelColumn), codeText(channel.channel));
            // A channel without figures shows a dash for its level and the reason in place of a
            // verdict. The continue also skips the plot checks, since there are no figures to
            // dereference.
            if (!channel.figures) {
                EXPECT_EQ(cell(HeadroomReportWindow::SplColumn), QStringLiteral("—"));
                EXPECT_EQ(cell(HeadroomReportWindow::VerdictColumn),
                          QString::fromStdString(channel.reason));
                continue;
            }
            const ChannelHeadroomFigures& f = *channel.figures;
            EXPECT_EQ(cell(HeadroomReportWindow::SplColumn), shown(f.splText));
            EXPECT_EQ(cell(HeadroomReportWindow::WattsColumn), shown(f.wattsText));
            EXPECT_EQ(cell(HeadroomReportWindow::RatingColumn), shown(f.ratingText));
            EXPECT_EQ(cell(HeadroomReportWindow::MarginColumn), shown(f.marginText));
            EXPECT_EQ(cell(HeadroomReportWindow::NeededColumn), shown(f.neededWattsText));
            EXPECT_EQ(cell(HeadroomReportWindow::VerdictColumn),
                      QString::fromStdString(f.verdictText));

            // The channel's line from where it starts to clip to the
            // quietest line.
            QLineSeries* series = lineSeries(codeText(channel.channel));
            ASSERT_NE(series, nullptr) << codeText(channel.channel).toStdString();
            const QList<QPointF> points = series->points();
            const int first = channel.clipLine.value_or(0);
            ASSERT_EQ(points.size(), kResultLineCount - first);
            const int c = reportIndex(channel.channel);
            for (int line = first; line < kResultLineCount; ++line) {
                const HeadroomSeriesLine& expected = report.lines[static_cast<size_t>(line)];
                EXPECT_DOUBLE_EQ(points[line - first].x(), across(report, expected)) << line;
                // channelSplDb is indexed by channel, not by table row, and needs a value for each
                // line from the first one drawn.
                EXPECT_DOUBLE_EQ(points[line - first].y(), *expected.channelSplDb[c]) << line;
            }
            const bool limiting = channel.channel == report.limitingChannel;
            // The limiting channel stands out by a pen wider than 2, and the others must stay at 2
            // or below. If the report names no limiting channel the comparison is false for each
            // row, so no line may be wide.
            EXPECT_EQ(series->pen().widthF() > 2, limiting)
                << codeText(channel.channel).toStdString();
        }
        QLineSeries* all = lineSeries(plot::HeadroomChart::allSpeakersName());
        ASSERT_NE(all, nullptr);
        // Unlike a channel's line, the line for all speakers covers the whole result list and is
        // not cut at a clipping point.
        ASSERT_EQ(all->count(), kResultLineCount);
        for (int line = 0; line < kResultLineCount; ++line) {
            EXPECT_DOUBLE_EQ(all->at(line).y(),
                             report.lines[static_cast<size_t>(line)].allSpeakersSplDb);
        }
        QLineSeries* target = lineSeries(plot::HeadroomChart::targetName());
        ASSERT_NE(target, nullptr);
        // The target is a level line: its points all share one height, the required level from the
        // report.
        for (const QPointF& point : target->points()) {
            EXPECT_DOUBLE_EQ(point.y(), report.target.requiredDb());
        }
        // One mark per channel that clips within the list, on its first
        // clipping line.
        QList<QPointF> clipMarks;
        for (QAbstractSeries* series : chart()->chart()->series()) {
            if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
                clipMarks += scatter->points();
            }
        }
        QList<QPointF> expectedMarks;
        for (const ChannelHeadroom& channel : report.channels) {
            // Channels without figures, and those that never clip within the list, add no mark.
            if (channel.figures && channel.clipLine) {
                const HeadroomSeriesLine& line =
                    report.lines[static_cast<size_t>(*channel.clipLine)];
                expectedMarks << QPointF(across(report, line),
                                         *line.channelSplDb[reportIndex(channel.channel)]);
            }
        }
        // List equality depends on order, so the marks have to appear in the plot in the order of
        // report.channels.
        EXPECT_EQ(clipMarks, expectedMarks);
        EXPECT_TRUE(label("lblSummary")->text().contains(shown(report.allSpeakersSplText)));
    }
};

TEST_F(HeadroomReportWindowTest, CtrlROpensItAsAWindowOfItsOwnThatFollowsEachCalculation) {
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(reportWindow(), nullptr);
    EXPECT_TRUE(reportWindow()->isVisible());
    EXPECT_TRUE(reportWindow()->isWindow());
    // The steps below type and click in the main window while the report stays open, which a modal
    // window would block.
    EXPECT_FALSE(reportWindow()->isModal());
    EXPECT_EQ(reportWindow()->windowTitle(), QStringLiteral("Headroom Report"));
    EXPECT_EQ(table()->rowCount(), 0) << "nothing calculated yet";

    enterTwoSpeakerSystem();
    calculate();
    ASSERT_NO_FATAL_FAILURE(expectShows(expectedReport(twoSpeakerInput(), ReportTarget{})));

    // The second run changes the set of channels, so the table rows and plot lines must be rebuilt
    // and not just given new numbers.
    enterThreeSpeakerSystem();
    calculate();
    ASSERT_NO_FATAL_FAILURE(expectShows(expectedReport(threeSpeakerInput(), ReportTarget{})));
}

TEST_F(HeadroomReportWindowTest, NewFiguresForTheSameChannelsMoveTheLimitingLine) {
    window->showHeadroomReport();
    enterThreeSpeakerSystem();
    calculate();
    const HeadroomReport before = expectedReport(threeSpeakerInput(), ReportTarget{});
    ASSERT_NO_FATAL_FAILURE(expectShows(before));
    // Makes sure the centre limits the system at first. Otherwise the larger amplifier would not
    // move the limit and the rest would prove nothing.
    ASSERT_EQ(before.limitingChannel, Channel::CF);

    // The same three channels; a big centre amplifier hands the limit on.
    enter(field(Family::amp, Channel::CF), QStringLiteral("2000"));
    calculate();
    PeakSplInput input = threeSpeakerInput();
    input.channels[reportIndex(Channel::CF)].amp = "2000";
    const HeadroomReport after = expectedReport(input, ReportTarget{});
    // With the limit known to have left the centre, the pen check in expectShows() requires the
    // centre's line to be thin again and, if another channel now limits, that one's to be wide.
    ASSERT_NE(after.limitingChannel, Channel::CF);
    ASSERT_NO_FATAL_FAILURE(expectShows(after));
}

TEST_F(HeadroomReportWindowTest, OpenedAfterACalculationShowsItsReportWithItsVerdictColours) {
    enterThreeSpeakerSystem();
    calculate();
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(reportWindow(), nullptr);
    const HeadroomReport report = expectedReport(threeSpeakerInput(), ReportTarget{});
    ASSERT_NO_FATAL_FAILURE(expectShows(report));
    // Checked first because the next line dereferences the optional.
    ASSERT_TRUE(report.limitingChannel.has_value());
    EXPECT_TRUE(label("lblSummary")->text().contains(codeText(*report.limitingChannel)));
    // The words carry the verdict; the colours only repeat it, readably.
    for (int row = 0; row < table()->rowCount(); ++row) {
        const QTableWidgetItem* verdict = table()->item(row, HeadroomReportWindow::VerdictColumn);
        EXPECT_GE(contrastRatio(verdict->foreground().color(), verdict->background().color()),
                  kReadableContrast)
            << row;
    }
}

TEST_F(HeadroomReportWindowTest, AFailedRunShowsItsMessageAndNoStaleNumbers) {
    enterTwoSpeakerSystem();
    calculate();
    window->showHeadroomReport();
    ASSERT_GT(table()->rowCount(), 0);

    enter(field(Family::sen, Channel::LF), QStringLiteral("abc"));
    // Announced before calculate(), as the message box comes up during that call.
    expectBox(QString::fromLatin1(kBadEntryMessage));
    calculate();

    EXPECT_EQ(label("lblRunMessage")->text(), QString::fromLatin1(kBadEntryMessage));
    EXPECT_TRUE(label("lblRunMessage")->isVisible());
    EXPECT_FALSE(table()->isVisible());
    EXPECT_FALSE(chart()->isVisible());
    // Hiding the table is not enough: the rows, series, summary and stored report must be gone
    // too, so that old figures cannot come back with the controls.
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_TRUE(chart()->chart()->series().isEmpty());
    EXPECT_TRUE(label("lblSummary")->text().isEmpty());
    EXPECT_FALSE(reportWindow()->report().has_value());

    // The next good run brings the table back.
    enter(field(Family::sen, Channel::LF), QStringLiteral("90"));
    calculate();
    EXPECT_TRUE(table()->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectShows(expectedReport(twoSpeakerInput(), ReportTarget{})));
}

// Target and margin are kept as typed text, so that a row can hold a word or an empty entry. The
// name becomes part of the test's name and must therefore be unique and made of letters, digits or
// underscores.
struct RefusedTarget {
    const char* name;
    const char* target;
    const char* margin;
};
// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Without it a failure would print the row's raw bytes.
void PrintTo(const RefusedTarget& row, std::ostream* out) {
    *out << row.name;
}

class RefusedTargetTyped : public HeadroomReportWindowTest,
                           public ::testing::WithParamInterface<RefusedTarget> {};

// Each row spoils one of the two fields and gives the other an ordinary value, so the refusal can
// be traced to a single entry.
const RefusedTarget kRefusedTargets[] = {
    {"TargetAboveRange", "151", "3"},  {"TargetBelowRange", "-1", "3"},
    {"TargetNotANumber", "loud", "3"}, {"MarginAboveRange", "105", "21"},
    {"MarginEmpty", "105", ""},
};

TEST_P(RefusedTargetTyped, IsRefusedBesideTheFieldAndTheReportKeepsTheLastGoodValues) {
    enterTwoSpeakerSystem();
    calculate();
    window->showHeadroomReport();
    // A good value first, so the values kept are not merely the defaults.
    enter(*txtTarget(), QStringLiteral("100"));
    QTest::keyClick(txtTarget(), Qt::Key_Return);
    // Only the target was typed, so the margin is still the default.
    const ReportTarget good{100, kDefaultSafetyMarginDb};
    ASSERT_EQ(reportWindow()->target().targetDb, 100);
    ASSERT_NO_FATAL_FAILURE(expectShows(expectedReport(twoSpeakerInput(), good)));

    const RefusedTarget& row = GetParam();
    enter(*txtTarget(), QString::fromLatin1(row.target));
    enter(*txtMargin(), QString::fromLatin1(row.margin));
    // One Return in the margin field submits both fields, including a bad entry in the target.
    QTest::keyClick(txtMargin(), Qt::Key_Return);

    // The expected wording comes from the same reader function, given the same texts, so it is not
    // repeated here. The variant is checked before std::get, which would throw if the values had
    // been accepted.
    const auto refusal = readReportTarget(row.target, row.margin, WindowingLayer::decimalMark());
    ASSERT_TRUE(std::holds_alternative<std::string>(refusal));
    EXPECT_EQ(label("lblTargetError")->text(),
              QString::fromStdString(std::get<std::string>(refusal)));
    // Both values are kept, even when only one entry was bad: for a target of 105 with a margin of
    // 21 the target must still be 100, not 105.
    EXPECT_EQ(reportWindow()->target().targetDb, good.targetDb);
    EXPECT_EQ(reportWindow()->target().safetyMarginDb, good.safetyMarginDb);
    ASSERT_NO_FATAL_FAILURE(expectShows(expectedReport(twoSpeakerInput(), good)));

    // Mended, the refusal goes and the new values count.
    enter(*txtTarget(), QStringLiteral("95"));
    enter(*txtMargin(), QStringLiteral("6"));
    QTest::keyClick(txtMargin(), Qt::Key_Return);
    EXPECT_TRUE(label("lblTargetError")->text().isEmpty());
    ASSERT_NO_FATAL_FAILURE(expectShows(expectedReport(twoSpeakerInput(), ReportTarget{95, 6})));
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedTargetTyped, ::testing::ValuesIn(kRefusedTargets),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HeadroomReportWindowTest, AcceptedTargetIsRememberedForTheNextSession) {
    window->showHeadroomReport();
    enter(*txtTarget(), QStringLiteral("98"));
    enter(*txtMargin(), QStringLiteral("4"));
    QTest::keyClick(txtMargin(), Qt::Key_Return);
    // Ends the first session by destroying the main window, so that the second one can learn the
    // values only from what was stored.
    window.reset();

    // The base version on purpose, as this fixture's own SetUp() would clear the stored values.
    GuiTest::SetUp();
    window->showHeadroomReport();
    EXPECT_EQ(reportWindow()->target().targetDb, 98);
    EXPECT_EQ(reportWindow()->target().safetyMarginDb, 4);
    // The number comes back in the window's own format with one decimal: "98" was typed, and
    // "98.0" or "98,0" is shown.
    EXPECT_EQ(txtTarget()->text(),
              QStringLiteral("98") + QLatin1Char(WindowingLayer::decimalMark()) + QLatin1Char('0'));
}

TEST_F(HeadroomReportWindowTest, TheResultListsContextMenuOpensIt) {
    enterTwoSpeakerSystem();
    calculate();
    QWidget* viewport = List1()->viewport();
    // Sent to the viewport because a scrolling list receives its mouse and context menu events
    // there. The event carries the position both within the viewport and on the screen.
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(10, 10),
                            viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &press);
    // sendEvent() returns only once the event is handled, so the menu has to be shown without
    // blocking and still be open here.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Looked up by object name, so a changed caption fails the text check below and not the
    // search.
    auto* action = menu->findChild<QAction*>(QStringLiteral("actionResultsHeadroomReport"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("&Headroom Report"));
    action->trigger();
    // Triggering the action from code does not close the popup as a click would, so it is closed
    // by hand.
    menu->close();
    ASSERT_NE(reportWindow(), nullptr);
    EXPECT_TRUE(reportWindow()->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectShows(expectedReport(twoSpeakerInput(), ReportTarget{})));
}

} // namespace
} // namespace zelmora::testing
