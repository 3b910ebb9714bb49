/*
 * Measures writing, loading and looking up the event sources held by a dispatcher. The benchmarks
 * share a generated tree whose size grows by 256 sources per main number, so the arguments 4 and
 * 64 stand for 1024 and 16384 sources. Loading reads back text that the same dispatcher has just
 * written.
 */
#include "core/event_types.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The dispatcher keeps working with the address of types, so types is declared first and is
// destroyed last.
struct Tree
{
    CEventTypes types;
    std::unique_ptr<CDispatcher> dispatcher;
    std::vector<int> typeNumbers;

    // mains x 8 subs x 8 index elements x 4 event types
    explicit Tree(int mains)
    {
        for (const char* name : {"A_INT", "B_DBL", "C_LOG", "D_STR"}) {
            CEventTypeRecord record;
            record.name = name;
            // The list grows with each registration, so the four types get the value kinds 1 to 4.
            record.valueKind = int(typeNumbers.size()) + 1;
            typeNumbers.push_back(types.Register(record, false));
        }
        dispatcher = std::make_unique<CDispatcher>(&types);
        for (int main = 1; main <= mains; ++main) {
            for (int sub = 0; sub < 8; ++sub) {
                for (int index = 0; index < 8; ++index) {
                    for (int type : typeNumbers) {
                        dispatcher->GetOrCreateEventSource({main, sub, index, type})->UpdateBounds(index);
                    }
                }
            }
        }
    }
};

void WriteSources(benchmark::State& state)
{
    Tree tree(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.dispatcher->Write());
    }
}
BENCHMARK(WriteSources)->Arg(4)->Arg(64);

void LoadSources(benchmark::State& state)
{
    Tree tree(int(state.range(0)));
    const std::string path = (std::filesystem::temp_directory_path() / "bench_sources.znr").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first load.
    std::ofstream(path, std::ios::binary) << tree.dispatcher->Write();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.dispatcher->Load(path));
    }
    std::remove(path.c_str());
}
BENCHMARK(LoadSources)->Arg(4)->Arg(64);

void FindEventSource(benchmark::State& state)
{
    Tree tree(64);
    int main = 0;
    for (auto _ : state) {
        // Cycles through 1 to 64, as 64 % 64 + 1 is 1 again, so each lookup asks for a source that
        // exists.
        main = main % 64 + 1;
        benchmark::DoNotOptimize(tree.dispatcher->FindEventSource({main, 7, 7, tree.typeNumbers[3]}));
    }
}
BENCHMARK(FindEventSource);

} // namespace
