// URLFormat and RichWordOver on a 100 kB text holding 1,000 addresses. Goals:
// URLFormat well under a second, RichWordOver within 1 ms a call so the mouse
// never lags.

#include "Hyperlink.h"
#include "ScreenMetrics.h"
#include "UrlOpener.h"

#include <QApplication>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

class NoOpener final : public UrlOpener {
public:
    std::int32_t open(const QString&) override { return 33; }
};

class Screen15 final : public ScreenMetrics {
public:
    float twipsPerPixelX() const override { return 15.0f; }
    float twipsPerPixelY() const override { return 15.0f; }
};

constexpr int kAddresses = 1000;

// 1,000 lines of 100 characters, each with one address among ordinary words.
QString hundredKilobyteText() {
    QString text;
    for (int i = 0; i < kAddresses; ++i) {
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
        box->setPlainText(hundredKilobyteText());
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
    const QString text = hundredKilobyteText();
    for (auto _ : state) {
        state.PauseTiming();
        b.box->setPlainText(text); // unformatted again, undo history cleared
        state.ResumeTiming();
        b.control.URLFormat(b.box);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_URLFormat)->Unit(benchmark::kMillisecond);

void BM_RichWordOver(benchmark::State& state) {
    Bench& b = bench();
    b.box->setPlainText(hundredKilobyteText());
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
}
BENCHMARK(BM_RichWordOver)->Unit(benchmark::kMicrosecond);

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
