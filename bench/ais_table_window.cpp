// The AIS table window rebuilds its whole text on every AIS message: with 3000 targets in its table,
// one message is the target's update, the pruning walk over the table, the new text and, for a shown
// window, its repaint. Targets are heard in turn, a millisecond apart, so none ever falls out.
#include "modules/ais/ais_module.h"
#include "modules/ais/ais_target_table.h"
#include "modules/ais/ui/ais_text_view2.h"
#include "support/ais_descriptions.h"
#include "support/ais_records.h"
#include "support/fake_root.h"
#include "widget_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kTargets = 3000;

// The AIS module's types on a root of its own, set as the process's root while it lives.
struct AisRoot
{
    AisRoot() : previous(GetZennorith())
    {
        RegisterAisDescriptions(root);
        ais->Init(&root);
        root.eventTypes.Finalise();
        SetZennorith(&root);
    }
    ~AisRoot()
    {
        SetZennorith(previous);
        ais->Destroy();
    }

    FakeRoot root;
    CModuleAIS* ais = new CModuleAIS;
    IZennorith* previous;
};

// One position-report event per target, each heard from its own place.
std::vector<std::unique_ptr<CEvent>> TargetMessages(const IEventTypes& types)
{
    std::vector<std::unique_ptr<CEvent>> events;
    const CTimeValue start(2024, 3, 5, 12, 0, 0, 0);
    for (int i = 0; i < kTargets; ++i) {
        AisPositionReport m;
        m.mmsi = std::uint32_t(219000000 + i);
        m.latitude = 35700000 + i * 100;
        m.longitude = 6120000 - i * 100;
        m.speed = i % 200;
        m.course = i % 3600;
        m.heading = i % 360;
        events.push_back(AisMessageEvent(types, AisRecord(m.Bits(), i == 0 ? 'O' : 'M', start)));
    }
    return events;
}

// Hands the events to `deliver` in turn, a millisecond apart: the prefill and then one per iteration.
template <class Deliver> void Run(benchmark::State& state, const IEventTypes& types, Deliver deliver)
{
    std::vector<std::unique_ptr<CEvent>> events = TargetMessages(types);
    CTimeValue time(2024, 3, 5, 12, 0, 0, 0);
    const CTimeValue step = CTimeValue::FromMilliseconds(std::int64_t(1));
    std::size_t next = 0;
    auto one = [&] {
        CEvent& event = *events[next++ % events.size()];
        time += step;
        event.time = time;
        event.GetValueAs<AIS_MESSAGE_DATA>()->time = time;
        deliver(event);
    };
    for (int i = 0; i < kTargets; ++i) {
        one();
    }
    for (auto _ : state) {
        one();
    }
    state.SetItemsProcessed(state.iterations());
}

// The target table and its text alone.
void TableText(benchmark::State& state)
{
    AisRoot ais;
    CAisTargetTable table;
    CAisMessageTypes types;
    Run(state, ais.root.eventTypes, [&](CEvent& event) {
        table.Update(*types.RecordOf(event), {});
        benchmark::DoNotOptimize(table.FormatTableLines());
    });
    state.counters["targets"] = double(table.GetCount());
}
BENCHMARK(TableText);

// The shown table window, 600 x 400 pixels, repainted at every message.
void TableWindow(benchmark::State& state)
{
    AisRoot ais;
    CAisTextView2 view(nullptr);
    view.resize(600, 400);
    view.show();
    QApplication::processEvents();
    Run(state, ais.root.eventTypes, [&](CEvent& event) { view.OnEvent(&event); });
    state.counters["targets"] = double(view.GetTargets().GetCount());
    state.counters["lines"] = view.GetLineBuffer().GetCount();
}
BENCHMARK(TableWindow);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
