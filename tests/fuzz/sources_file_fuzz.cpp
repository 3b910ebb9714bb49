// Any bytes as a sources file: the reader never reads or writes outside what it owns, and whatever
// it accepts is written back as a file that reads again to the same bytes. The boxes of refused files
// are expected and dropped.
#include "core/event_types.h"
#include "events/dispatcher.h"
#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The file's scanner takes buffers of many KiB per input: no filling of new blocks, and
// a smaller quarantine for freed ones, keep a run quick while it still catches a use after free.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

namespace {

CEventTypes& Types()
{
    static CEventTypes types = [] {
        CEventTypes registry;
        for (int kind = 0; kind < 7; ++kind) {
            CEventTypeRecord record;
            record.name = "TYPE" + std::to_string(kind);
            record.valueKind = kind;
            registry.Register(record, false);
        }
        return registry;
    }();
    return types;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietUserInterface();
    CDispatcher dispatcher(&Types());
    if (dispatcher.Load(WriteInput("sources_file", "in.znr", InputText(data, size)))) {
        const std::string written = dispatcher.Write();
        Require(dispatcher.Load(WriteInput("sources_file", "again.znr", written)));
        Require(dispatcher.Write() == written);
    }
    return 0;
}
