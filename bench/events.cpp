#include "events/event.h"
#include "events/event_queue.h"

#include <benchmark/benchmark.h>

namespace {

// Every line is refined once (type 0 -> 1) and then finished, as the recorder base module does.
bool Refine(CEvent* event, CEventQueue& queue)
{
    event->address.eventType = 1;
    event->processed = true;
    queue.Add(event);
    return true;
}

struct TrivialHooks : IEventDecodeHooks
{
    EventDecodeFn GetHandler(int eventType) override { return eventType == 0 ? Refine : nullptr; }
    void ResolveIndexName(CEvent*) override {}
    void MapChannel(CSourceAddress&) override {}
    IPostScanFilter* GetPostScanFilter() override { return nullptr; }
};

void DecodeLoop(benchmark::State& state)
{
    TrivialHooks hooks;
    CEventQueue queue(true, &hooks);
    const auto lines = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < lines; ++i) {
            queue.AddLine("$GPHDT,123.4,T*00");
        }
        queue.Resolve();
        CEvent* event = nullptr;
        while (queue.RemoveHead(event)) {
            delete event;
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(DecodeLoop)->Arg(1000)->Arg(60000);

void DeriveAndClone(benchmark::State& state)
{
    CEvent line("$PSAEBAR,1,2,3,4,5,6,7,8*00");
    for (auto _ : state) {
        CEvent* child = CEvent::CEventFromParent(&line, true);
        child->SetValueDouble(1.5);
        CEvent* copy = child->Clone(true);
        delete child;
        delete copy;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DeriveAndClone);

} // namespace
