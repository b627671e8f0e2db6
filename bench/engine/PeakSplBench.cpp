// The whole peak SPL run against its arithmetic floor.
//
// BM_PeakSplRun goes from the 45 field texts of a 7-speaker setup to the 43
// line texts and the details text of the full-power line. BM_ArithmeticFloor
// evaluates only the same PowerFromDb and SumLevels calls (no parsing,
// formatting or tables). The ratio of the two shows what everything around
// the acoustic arithmetic costs; the goal is at most 2.5.
#include "engine/EngineState.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace zelmora;

PeakSplInput sevenSpeakerSetup() {
    PeakSplInput in;
    in.speakerCount = 7;
    const Family columns[] = {Family::amp, Family::sen, Family::dis, Family::sig, Family::rec};
    const char* rows[][5] = {
        {"200", "90", "11.2", "0", "0"},    {"200", "90", "11.2", "0", "0"},
        {"200", "92", "10.1", "0", "-1.5"}, {"100", "87", "5.9", "-3", "2"},
        {"100", "87", "7.2", "-3", "2"},    {"100", "87", "8.5", "-3", "1"},
        {"100", "87", "8.5", "-3", "1"},    {"0", "0", "0", "0", "0"},
    };
    for (int i = 0; i < kChannelCount; ++i) {
        for (int column = 0; column < 5; ++column) {
            in.channels[static_cast<std::size_t>(i)][columns[column]] = rows[i][column];
        }
    }
    return in;
}

void BM_PeakSplRun(benchmark::State& state) {
    const PeakSplInput in = sevenSpeakerSetup();
    EngineState engine;
    for (auto _ : state) {
        PeakSplOutcome out = engine.run(in, {});
        std::string details = engine.details(kFullPowerLine, in.speakerCount);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(details);
    }
}
BENCHMARK(BM_PeakSplRun);

// The same PowerFromDb and SumLevels evaluations as one run of the setup
// above: one per channel with a sensitivity for the limiting channel, two
// for the headroom, then per line one per active channel and one SumLevels.
void BM_ArithmeticFloor(benchmark::State& state) {
    using namespace Vuvivoru;
    const double needs[7] = {-0.7, -0.7, -2.5, -3.5, -4.2, -3.8, -3.8};
    double levels[8] = {90, 90, 87, 87, 87, 87, 0, 92};
    for (auto _ : state) {
        double sink = 0;
        for (const double n : needs) {
            sink += PowerFromDb(n).value;
        }
        sink += PowerFromDb(-0.7).value + PowerFromDb(20.1).value;
        for (int line = 0; line < kResultLineCount; ++line) {
            const double x = 21.0 - line;
            for (const double n : needs) {
                sink += PowerFromDb(n + x).value;
            }
            levels[0] = 90 + x;
            sink += SumLevels(levels, 7).value;
        }
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_ArithmeticFloor);

// Collects each benchmark's CPU time per iteration (the median when runs are
// repeated) so main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                nanoseconds[name] = run.GetAdjustedCPUTime();
                haveMedian[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !haveMedian[name]) {
                nanoseconds[name] = run.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> nanoseconds;
    std::map<std::string, bool> haveMedian;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto run = reporter.nanoseconds.find("BM_PeakSplRun");
    const auto floor = reporter.nanoseconds.find("BM_ArithmeticFloor");
    if (run != reporter.nanoseconds.end() && floor != reporter.nanoseconds.end() &&
        floor->second > 0) {
        const double ratio = run->second / floor->second;
        std::printf("PeakSplRun / ArithmeticFloor = %.2f (goal: at most 2.50) %s\n", ratio,
                    ratio <= 2.5 ? "met" : "NOT MET");
    }
    return 0;
}
