// Any bytes as a sources file: the reader never reads or writes outside what it owns, and whatever
// it accepts is written back as a file that reads again to the same bytes.
#include "core/event_types.h"
#include "events/dispatcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

std::string TempPath(const char* name)
{
    return "/tmp/fuzz_sources_" + std::to_string(getpid()) + name;
}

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
    const std::string input = TempPath("_in.znr");
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CDispatcher dispatcher(&Types());
    if (dispatcher.Load(input)) {
        const std::string written = dispatcher.Write();
        const std::string again = TempPath("_again.znr");
        std::ofstream(again, std::ios::binary) << written;
        Require(dispatcher.Load(again));
        Require(dispatcher.Write() == written);
        std::remove(again.c_str());
    }
    std::remove(input.c_str());
    return 0;
}
