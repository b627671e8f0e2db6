// Start-up of the windows and a "&Calculate Peak SPL" click through to the
// filled details pane, on Qt's offscreen platform. The click has to stay
// inside one 60 Hz frame (16 ms median) to feel instant.
#include "HelpSeam.h"
#include "WindowingLayer.h"
#include "frmdB.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace zelmora;

class NoBoxes final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest&) override { return MessageBoxAnswer::Ok; }
};

class NoExit final : public ProgramExit {
public:
    void endNow() override {}
};

struct Services {
    NoBoxes boxes;
    NoExit exit;
    NoHelp help;
    WindowingLayer layer{boxes, exit, help};
};

void BM_CreateAndShowMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        Services services;
        auto window = std::make_unique<frmdB>(services.layer);
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->hasAdvanced());
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndShowMainWindow)->Unit(benchmark::kMillisecond);

// A seven-speaker system, the largest the window takes.
void enterSevenSpeakers(frmdB& window) {
    window.Combo2->setCurrentIndex(6);
    for (Channel channel : kReportOrder) {
        if (!isActive(channel, 7)) {
            continue;
        }
        window.field(Family::amp, channel).setText(QStringLiteral("150"));
        window.field(Family::sen, channel).setText(QStringLiteral("88.5"));
        window.field(Family::dis, channel).setText(QStringLiteral("11"));
        window.field(Family::sig, channel).setText(QStringLiteral("-1"));
        window.field(Family::rec, channel).setText(QStringLiteral("1.5"));
    }
}

void BM_CalculateClick(benchmark::State& state) {
    Services services;
    frmdB window(services.layer);
    window.show();
    enterSevenSpeakers(window);
    QApplication::processEvents();
    for (auto _ : state) {
        window.cmdCalc->click();
        benchmark::DoNotOptimize(window.List1->currentRow());
    }
    if (window.List1->count() != kResultLineCount) {
        state.SkipWithError("the calculation did not fill the list");
    }
}
BENCHMARK(BM_CalculateClick)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // Measured without a display; a real one adds the window system's own time.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
