// Any bytes as a channel configuration file: the reader never reads or writes outside what it owns,
// a file it refuses leaves the list as it was, and whatever it accepts is written back as a file that
// reads again to the same bytes.
#include "channels/channels_list.h"
#include "core/event_types.h"
#include "events/dispatcher.h"
#include "modules/vdr_base/vdr_base.h"
#include "platform/message_box.h"
#include "support/fake_channel_windows.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"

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
    return "/tmp/fuzz_channels_" + std::to_string(getpid()) + name;
}

// A root with the recorder base module's types, a few sources, a fake main frame and the list.
struct World
{
    World()
    {
        module->Init(&root);
        CEventTypeRecord heading;
        heading.name = "HDG_TH";
        heading.valueKind = 2;
        root.eventTypes.Register(heading, false);
        for (const char* type : {"HDG_TH", "TEXT", "PICTURE", "NMEA"}) {
            root.dispatcher.GetOrCreateEventSource({1, 0, 0, root.eventTypes.FindByName(type)});
            root.dispatcher.GetOrCreateEventSource({2, 1, 3, root.eventTypes.FindByName(type)});
        }
    }

    FakeChannelWindows windows;
    FakeRoot root;
    CModuleVdrBaseMessages* module = new CModuleVdrBaseMessages;
    FakeVdb vdb{&root.dispatcher};
    CChannelsList list{&root, &vdb};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    const std::string input = TempPath("_in.znr");
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::string before = world.list.Write();
    if (world.list.Load(input)) {
        const std::string written = world.list.Write();
        const std::string again = TempPath("_again.znr");
        std::ofstream(again, std::ios::binary) << written;
        Require(world.list.Load(again));
        Require(world.list.Write() == written);
        std::remove(again.c_str());
    } else {
        Require(world.list.Write() == before);
    }
    std::remove(input.c_str());
    return 0;
}
