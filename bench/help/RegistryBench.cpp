// One registry-file call on stores of 8,000 and 32,000 keys with a value
// each (about 1.2 and 4.8 MB, as the program writes them), side by side.
// Every call reads the file, so its cost grows with the store; the ratio
// printed at the end shows how: about 4 when it grows linearly, about 16
// when quadratically. The store lies in memory where it can (/dev/shm), so
// syncing to a disk does not hide the parsing.

#include "help/registry/RegistryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zelmora::help;

constexpr int kSmallStore = 8000;
constexpr int kLargeStore = 32000;

QString keyPath(int index) {
    return QStringLiteral("Software\\Zelmora\\Key%1").arg(index, 5, 10, QLatin1Char('0'));
}

// A store as the program writes it: UTF-16LE, one value a key.
QByteArray storeOfKeys(int keys) {
    QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");
    for (int i = 0; i < keys; ++i) {
        text += QStringLiteral("[HKEY_LOCAL_MACHINE\\") + keyPath(i) + QStringLiteral("]\r\n") +
                QStringLiteral("\"Folder\"=\"/docs/%1/\"\r\n\r\n").arg(i);
    }
    return QByteArray("\xFF\xFE") +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class StoreFolder {
public:
    StoreFolder()
        : folder_((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                      : QDir::tempPath()) +
                  QStringLiteral("/zelmora-registry-bench-XXXXXX")) {}

    QString storeOf(int keys) {
        const QString path = folder_.filePath(QStringLiteral("registry-%1.reg").arg(keys));
        if (!QFile::exists(path)) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(storeOfKeys(keys));
        }
        return path;
    }

private:
    QTemporaryDir folder_;
};

StoreFolder& storeFolder() {
    static StoreFolder folder;
    return folder;
}

std::string middle(benchmark::State& state) {
    return keyPath(static_cast<int>(state.range(0)) / 2).toStdString();
}

// Opening a key on a fresh store object: the file is read and parsed.
void BM_OpenKey(benchmark::State& state) {
    const QString path = storeFolder().storeOf(static_cast<int>(state.range(0)));
    const std::string key = middle(state);
    for (auto _ : state) {
        RegistryFile store(path);
        benchmark::DoNotOptimize(
            store.OpenKey(RegistryRoot::LocalMachine, key, RegistryAccess::Read));
    }
}
BENCHMARK(BM_OpenKey)->Arg(kSmallStore)->Arg(kLargeStore)->Unit(benchmark::kMillisecond);

// Listing a value, as the help class does index by index: the bytes are
// read and compared with the last ones read, not parsed again.
void BM_EnumValue(benchmark::State& state) {
    RegistryFile store(storeFolder().storeOf(static_cast<int>(state.range(0))));
    const auto key = store.OpenKey(RegistryRoot::LocalMachine, middle(state), RegistryAccess::Read);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.EnumValue(*key, 0));
    }
}
BENCHMARK(BM_EnumValue)->Arg(kSmallStore)->Arg(kLargeStore)->Unit(benchmark::kMillisecond);

// Changing a value: lock, read, parse, rewrite one line, replace the file.
void BM_SetValue(benchmark::State& state) {
    RegistryFile store(storeFolder().storeOf(static_cast<int>(state.range(0))));
    const auto key =
        store.CreateKey(RegistryRoot::LocalMachine, middle(state), RegistryAccess::SetValue);
    int round = 0;
    for (auto _ : state) {
        const std::string folder = "/docs/changed/" + std::to_string(++round) + '\0';
        benchmark::DoNotOptimize(store.SetValue(*key, "Folder", {RegistryType::String, folder}));
    }
}
BENCHMARK(BM_SetValue)->Arg(kSmallStore)->Arg(kLargeStore)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each run's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.run_name.function_name][run.run_name.args] = run.GetAdjustedRealTime();
            }
        }
    }

    void printRatios() const {
        const std::string small = std::to_string(kSmallStore);
        const std::string large = std::to_string(kLargeStore);
        std::printf("\n%d keys against %d (linear about 4, quadratic about 16):\n", kLargeStore,
                    kSmallStore);
        for (const auto& [call, times] : times_) {
            const auto smallTime = times.find(small);
            const auto largeTime = times.find(large);
            if (smallTime != times.end() && largeTime != times.end() && smallTime->second > 0) {
                std::printf("  %-14s %6.1f\n", call.c_str(), largeTime->second / smallTime->second);
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
