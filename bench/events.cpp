#include "events/block_pool.h"
#include "events/event.h"
#include "events/event_queue.h"

#include <benchmark/benchmark.h>

#include <memory>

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

// A derived event and a copy of it linked to the same line, as the post-scan filter makes; with
// Arg(1) inside a decode queue's block pool scope, as decoding makes them, else as a window does.
void DeriveAndClone(benchmark::State& state)
{
    const std::unique_ptr<BlockPoolScope> pooled(state.range(0) != 0 ? new BlockPoolScope : nullptr);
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
BENCHMARK(DeriveAndClone)->Arg(0)->Arg(1);

} // namespace
