// Any sequence of lines as recorded AIS sentences, through the whole decode path: record header,
// sentence name, the joining of multi-sentence messages, de-armouring, the layouts, the target table
// and the events; each line's payload field is also decoded on its own. Nothing may read or write
// outside what it owns; every event that leaves the loop has a registered type and a value of that
// type's kind, every message event a record whose texts end and format; every event is freed.
// Run with -close_fd_mask=1: characters outside the armouring are reported on the standard output.
#include "core/event_value_kinds.h"
#include "events/event_queue.h"
#include "modules/ais/ais_message_data.h"
#include "modules/ais/ais_messages.h"
#include "modules/ais/ais_module.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "tests/support/ais_modules.h"
#include "tests/support/fake_root.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

struct World
{
    World()
    {
        Require(modules.Init());
        root.eventTypes.Finalise();
    }

    FakeRoot root;
    AisModules modules{root};
    CModuleAIS* const ais = modules.ais;
};

World& TheWorld()
{
    static World* world = new World;
    return *world;
}

void CheckRecord(const AIS_MESSAGE_DATA& record)
{
    Require(strnlen(record.name, sizeof record.name) < sizeof record.name);
    Require(record.marker == 'M' || record.marker == 'O');
    for (int mode = 0; mode < 3; ++mode) {
        Require(record.FormatText(mode).size() < 1000);
    }
    AIS_MESSAGE_DATA target;
    target.CopyFrom(record);
    target.Merge(record);
}

void Check(const CEvent& event, const IEventTypes& types)
{
    Require(event.address.eventType > 0 && event.address.eventType < types.GetCount());
    switch (types.GetRecordIntB(event.address.eventType)) {
    case VALUE_DBL:
        Require(event.GetValueSize() == sizeof(double));
        break;
    case VALUE_INT:
        Require(event.GetValueSize() == sizeof(std::int32_t));
        break;
    default:
        break;
    }
    // The sentences' data events hold their text; only the AIS module's own carry records.
    const std::string_view name = types.GetName(event.address.eventType);
    if (const auto* record = event.GetValueAs<AIS_MESSAGE_DATA>(); record && name.starts_with("AIVDX_")) {
        CheckRecord(*record);
    }
}

// The sixth field of a sentence, where its payload stands.
std::string PayloadField(const std::string& line)
{
    std::size_t start = 0;
    for (int field = 0; field < 5 && start != std::string::npos; ++field) {
        start = line.find(',', start);
        start = start == std::string::npos ? start : start + 1;
    }
    return start == std::string::npos ? std::string() : line.substr(start, line.find(',', start) - start);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    World& world = TheWorld();
    world.root.dispatcher.Reset();
    world.ais->InstallVdbConfiguration();
    CEventQueue queue(true, &world.root);
    queue.AddLine("5,0,20240305,101500.000");
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string line = input.substr(start, end - start);
        if (line.find('\0') == std::string::npos) {
            queue.AddLine(("13,5,1,2," + line).c_str());
            AIS_MESSAGE_DATA record;
            if (DecodeAisMessage(PayloadField(line), record.message)) {
                record.Summarise();
                record.marker = 'M';
                CheckRecord(record);
            }
        }
        start = end + 1;
    }
    queue.Resolve();
    for (CEvent* event = nullptr; queue.RemoveHead(event);) {
        Check(*event, world.root.eventTypes);
        delete event;
    }
    return 0;
}
