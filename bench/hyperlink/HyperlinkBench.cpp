// URLFormat on a 100 kB text holding 1,000 addresses, and RichWordOver on that
// text and on a 1 MB one holding 10,000 addresses. Goals: URLFormat well under a
// second, RichWordOver under 1 ms of CPU a call (the CPU column, printed per
// call) whatever the text's length, so the mouse never lags.

#include "hyperlink/Hyperlink.h"
#include "hyperlink/ScreenMetrics.h"
#include "hyperlink/UrlOpener.h"

#include <QApplication>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using zelmora::hyperlink::Hyperlink;
using zelmora::hyperlink::ScreenMetrics;
using zelmora::hyperlink::UrlOpener;

class NoOpener final : public UrlOpener {
public:
    std::int32_t open(const QString&) override { return 33; }
};

class Screen15 final : public ScreenMetrics {
public:
    float twipsPerPixelX() const override { return 15.0f; }
    float twipsPerPixelY() const override { return 15.0f; }
};

// Lines of 100 characters, each with one address among ordinary words: 1,000
// addresses make 100 kB, 10,000 make 1 MB.
QString textWithAddresses(int addresses) {
    QString text;
    text.reserve(addresses * 100);
    for (int i = 0; i < addresses; ++i) {
        QString line =
            QStringLiteral("Line %1 of prose with an address www.site%1.example/page in it")
                .arg(i, 4, 10, QLatin1Char('0'));
        line = line.leftJustified(99, QLatin1Char('.'));
        text += line + QLatin1Char('\n');
    }
    return text;
}

struct Bench {
    Bench() : control(opener, screen) {
        box = new QTextEdit(&window);
        box->setGeometry(0, 0, 1200, 800);
        window.resize(1200, 800);
        window.show();
    }
    NoOpener opener;
    Screen15 screen;
    Hyperlink control;
    QWidget window;
    QTextEdit* box = nullptr;
};

// Made in main, inside the QApplication's lifetime.
Bench* shared = nullptr;

Bench& bench() {
    return *shared;
}

void BM_URLFormat(benchmark::State& state) {
    Bench& b = bench();
    const QString text = textWithAddresses(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        b.box->setPlainText(text); // unformatted again, undo history cleared
        state.ResumeTiming();
        b.control.URLFormat(b.box);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_URLFormat)->ArgName("addresses")->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RichWordOver(benchmark::State& state) {
    Bench& b = bench();
    b.box->setPlainText(textWithAddresses(static_cast<int>(state.range(0))));
    b.control.URLFormat(b.box);
    // Mouse positions over an address and over ordinary words on visible lines.
    std::array<QPointF, 4> points{};
    const std::array<int, 4> characters = {40, 5, 100 * 3 + 45, 100 * 5 + 20};
    for (std::size_t i = 0; i < points.size(); ++i) {
        QTextCursor at(b.box->document());
        at.setPosition(characters[i]);
        const QPoint inBox = b.box->viewport()->mapTo(b.box, b.box->cursorRect(at).center());
        points[i] = QPointF(inBox.x() * 15.0 + 45.0, inBox.y() * 15.0);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        float x = static_cast<float>(points[next].x());
        float y = static_cast<float>(points[next].y());
        b.control.RichWordOver(&b.window, b.box, x, y);
        next = (next + 1) % points.size();
    }
    // One iteration is one call, so the CPU column reads against the goal.
    state.SetLabel("goal: CPU under 1000 us a call");
}
BENCHMARK(BM_RichWordOver)
    ->ArgName("addresses")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The first hover after the text changed reads the whole text once; the moves
// after it are the ones BM_RichWordOver measures.
void BM_FirstRichWordOverAfterAChange(benchmark::State& state) {
    Bench& b = bench();
    const QString text = textWithAddresses(static_cast<int>(state.range(0)));
    QTextCursor at(b.box->document());
    const QPoint inBox = b.box->viewport()->mapTo(b.box, b.box->cursorRect(at).center());
    for (auto _ : state) {
        state.PauseTiming();
        b.box->setPlainText(text);
        float x = static_cast<float>(inBox.x() * 15.0 + 40 * 15.0);
        float y = static_cast<float>(inBox.y() * 15.0);
        state.ResumeTiming();
        b.control.RichWordOver(&b.window, b.box, x, y);
    }
    state.SetLabel("one full read of the text a change; the goal is for the moves after it");
}
BENCHMARK(BM_FirstRichWordOverAfterAChange)
    ->ArgName("addresses")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Bench fixture;
    shared = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
