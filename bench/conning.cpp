// The composite display during playback and at opening: handing an event to a display of 100
// indicators, painting a whole 1024 by 768 display, and reading a stored layout of 200 indicators.
// Aims: 5 million dispatches a second, a paint under 2 ms, a read under 10 ms. The indicators are
// the tests' stand-ins, which fill their rectangles.
#include "conning/conning_layout_reader.h"
#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/ui/conning_display.h"
#include "events/event.h"
#include "support/fake_root.h"
#include "support/ui/conning_stand_ins.h"
#include "widget_main.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A layout of count indicators, alternately digital and bar, in a grid over the display.
std::string Layout(int count, int width, int height)
{
    std::string text =
        LayoutHeadText({"Bench", 0, 0, 0, 0}, {"Bench", RGB(192, 192, 192), "", width, height});
    const int columns = 20;
    const int cx = width / columns;
    const int cy = height / ((count + columns - 1) / columns);
    for (int i = 0; i < count; ++i) {
        const ConningBlockHead head{
            "I" + std::to_string(i),        (i % columns) * cx, (i / columns) * cy, cx - 2, cy - 2,
            {{"HDT_TH", std::to_string(i)}}};
        if (i % 2 == 0) {
            DIGITAL_PROPERTIES digital;
            digital.backgroundColour = RGB(i % 256, 100, 200);
            WriteLayoutBlock(text, head, digital);
        } else {
            WriteLayoutBlock(text, head, BAR_PROPERTIES{});
        }
    }
    return text;
}

void Read(CConningDisplay& display, const std::string& text)
{
    CConningLayoutReader reader(display, "bench.cdc");
    if (!reader.ReadText(text)) {
        std::fprintf(stderr, "%s\n", reader.GetErrorText().c_str());
        std::abort();
    }
    display.LinkIndicators();
}

// The root's registry knows the indicators' event type.
struct World
{
    World()
    {
        CEventTypeRecord heading;
        heading.name = "HDT_TH";
        heading.valueKind = 2;
        type = root.eventTypes.Register(heading, false);
        SetZennorith(&root);
    }
    ~World() { SetZennorith(nullptr); }

    FakeRoot root;
    int type = 0;
    ConningStandIns standIns;
};

void DispatchOver100(benchmark::State& state)
{
    World world;
    CConningDisplay display(96);
    Read(display, Layout(100, 1000, 500));
    for (int i = 0; i < 100; ++i) {
        display.SetIndicatorEvent({410, 1, i, world.type}, "I" + std::to_string(i));
    }
    std::vector<StandInIndicator*> indicators;
    for (int i = 0; i < 100; ++i) {
        indicators.push_back(FindStandIn(display, "I" + std::to_string(i)));
    }
    CEvent event("");
    event.SetValueDouble(12.5);
    int next = 0;
    for (auto _ : state) {
        event.address = {410, 1, next, world.type};
        display.DispatchEvent(&event);
        // The stand-ins keep every value; a real kind keeps the last.
        if (++next == 100) {
            next = 0;
            for (StandInIndicator* indicator : indicators) {
                indicator->values.clear();
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DispatchOver100);

void Paint1024x768(benchmark::State& state)
{
    World world;
    CConningDisplay display(96);
    Read(display, Layout(100, 1024, 768));
    display.SetShowUnconfigured(1);
    display.CreateBitmap();
    QImage target(1024, 768, QImage::Format_RGB32);
    QPainter painter(&target);
    for (auto _ : state) {
        display.Paint(painter, target.rect());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Paint1024x768)->Unit(benchmark::kMillisecond);

void Read200(benchmark::State& state)
{
    World world;
    const std::string stored = ScrambleLayout(Layout(200, 1024, 768));
    for (auto _ : state) {
        CConningDisplay display(96);
        Read(display, UnscrambleLayout(stored));
        benchmark::DoNotOptimize(display.Indicators().size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Read200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
