// Any lines through the whole decode path of a recording: record code, header, sentence name, the
// sentence's decoder and its derived events. Nothing may read or write outside what it owns; every
// event that leaves the loop has a registered type, a value of that type's kind and a data position
// inside its text; every event is freed.
#include "core/event_value_kinds.h"
#include "events/event_queue.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "tests/support/fake_root.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

FakeRoot& Root()
{
    static FakeRoot* root = [] {
        auto* made = new FakeRoot;
        Require((new CModuleVdrBaseMessages)->Init(made));
        Require((new CModuleNmeaMessages)->Init(made));
        made->eventTypes.Finalise();
        return made;
    }();
    return *root;
}

void Check(const CEvent& event, const IEventTypes& types)
{
    Require(event.address.eventType > 0 && event.address.eventType < types.GetCount());
    switch (types.GetRecordIntB(event.address.eventType)) {
    case VALUE_DBL:
        Require(event.GetValueSize() == sizeof(double));
        break;
    case VALUE_LOG:
        Require(event.GetValueSize() == 1);
        break;
    default:
        break;
    }
    if (const char* data = event.GetData()) {
        const char* text = event.GetRawText();
        Require(data >= text && data < text + event.GetTextSize());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FakeRoot& root = Root();
    root.dispatcher.Reset();
    CEventQueue queue(true, &root);
    queue.AddLine("5,0,20240305,101500.000");
    // Each line as it stands, and as the sentence of an NMEA record.
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string line = input.substr(start, end - start);
        if (line.find('\0') == std::string::npos) {
            queue.AddLine(line.c_str());
            queue.AddLine(("13,5,1,2," + line).c_str());
        }
        start = end + 1;
    }
    queue.Resolve();
    for (CEvent* event = nullptr; queue.RemoveHead(event);) {
        Check(*event, root.eventTypes);
        delete event;
    }
    return 0;
}
