/*
 * Measures two costs of a crowded ruler: rendering the whole widget into an image, and only
 * computing the paint layout through its model. Both benchmarks build their own ruler through the
 * same setup, so their times can be compared and the difference is roughly the drawing itself. The
 * program has its own main because a QApplication must exist before a widget is constructed.
 */
#include "shell/ruler/ruler.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <clocale>

namespace {

constexpr int64_t kDay = 86400000;

// A day on a full-HD-wide ruler, with 10 000 stretches without data spread over it.
void Prepare(CRuler& ruler)
{
    const CTimeValue start(2024, 6, 30, 0, 0, 0, 0);
    ruler.resize(1920, 20);
    ruler.show();
    ruler.SetDataRange(start, start + CTimeValue::FromMilliseconds(kDay), 1);
    ruler.SetVisibleRange(start, start + CTimeValue::FromMilliseconds(kDay), 1);
    // 86400000 / 10000 gives 8640 ms per step, and each zone covers the first 4320 ms of its step,
    // so neighbouring zones never touch.
    const int64_t spacing = kDay / 10000;
    for (int64_t i = 0; i < 10000; ++i) {
        const CTimeValue begin = start + CTimeValue::FromMilliseconds(i * spacing);
        ruler.AddZone(begin, begin + CTimeValue::FromMilliseconds(spacing / 2));
    }
    ruler.SetPosition(start + CTimeValue::FromMilliseconds(kDay / 2), 0);
    // Aborts rather than time a ruler that was not laid out: the usable width must be 1824 and at
    // least one zone must reach the paint data.
    if (ruler.Model().GetUsableWidth() != 1920 - 2 * 48 || ruler.Model().Paint().zones.empty()) {
        std::abort();
    }
}

void PaintRuler(benchmark::State& state)
{
    CRuler ruler;
    Prepare(ruler);
    QImage image(ruler.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ruler.render(&image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PaintRuler)->Unit(benchmark::kMicrosecond);

void LayOutPaint(benchmark::State& state)
{
    CRuler ruler;
    Prepare(ruler);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ruler.Model().Paint());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LayOutPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // On Unix, QApplication adopts the locale of the environment, so the numeric category goes
    // back to "C" only after the application is built.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
