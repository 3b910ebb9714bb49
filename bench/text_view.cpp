// An open text window must not slow fast playback: lines go into a shown window whose 1000-line
// buffer is full, at the fast factor of 100, with event times a millisecond apart.
#include "channels/ui/text_view.h"
#include "support/fake_event_loader.h"
#include "support/fake_root.h"
#include "widget_main.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void AddLine(benchmark::State& state)
{
    FakeRoot root;
    FakeEventLoader loader;
    loader.playing = true;
    loader.mode = IEventLoader::kModeFastSlow;
    loader.factorPercent = 10000;
    root.eventLoader = &loader;
    IZennorith* previous = GetZennorith();
    SetZennorith(&root);
    {
        CTextView view(nullptr);
        view.resize(600, 400);
        view.show();
        view.SetBufferSize(1000);
        CTimeValue time(2024, 5, 6, 12, 0, 0, 0);
        const CTimeValue step = CTimeValue::FromMilliseconds(std::int64_t(1));
        const std::string line = "<12:00:00.000> [1,2] $HEHDT,123.4,T*2B";
        for (int i = 0; i < 1000; ++i) {
            view.AddLine(line, time += step, false);
        }
        for (auto _ : state) {
            view.AddLine(line, time += step, false);
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["repaints"] = view.GetImmediateRedraws();
    }
    SetZennorith(previous);
}
BENCHMARK(AddLine);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
