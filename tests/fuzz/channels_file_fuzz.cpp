// Any bytes as a channel configuration file: the reader never reads or writes outside what it owns,
// a file it refuses leaves the list as it was, and whatever it accepts is written back as a file that
// reads again to the same bytes. Each input starts from a new list over the same root, and the boxes
// of refused files are expected and dropped.
#include "channels/channels_list.h"
#include "core/event_types.h"
#include "events/dispatcher.h"
#include "fuzz_input.h"
#include "modules/vdr_base/vdr_base.h"
#include "platform/message_box.h"
#include "support/fake_channel_windows.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The file's scanner and the list take buffers of many KiB per input: no filling of new blocks, and
// a smaller quarantine for freed ones, keep a run quick while it still catches a use after free.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

namespace {

// A root with the recorder base module's types, a few sources and a fake main frame.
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
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World& world = *new World;
    QuietUserInterface();
    CChannelsList list(&world.root, &world.vdb);
    const std::string before = list.Write();
    if (list.Load(WriteInput("channels_file", "in.znr", InputText(data, size)))) {
        const std::string written = list.Write();
        Require(list.Load(WriteInput("channels_file", "again.znr", written)));
        Require(list.Write() == written);
    } else {
        Require(list.Write() == before);
    }
    return 0;
}
