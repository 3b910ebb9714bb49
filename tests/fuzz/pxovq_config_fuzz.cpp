// Any bytes as a "pxovqconfig.txt": a read that fails says so in one box, every line-end form files
// the same objects, each filed object is found by its address and its stored block reads back to
// itself, and the bytes as a stored block read without harm.
#include "core/event_types.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "fuzz_input.h"
#include "modules/pxovq/pxovq_config_reader.h"
#include "modules/pxovq/pxovq_object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

CEventTypes& Types()
{
    static CEventTypes types;
    static const bool registered = [] {
        for (const char* name : {"PXOVQ", "PXOVQ_DOOR_IN", "PXOVQ_CMOBJECT", "PXOVQ_SPRINKLER"}) {
            CEventTypeRecord record;
            record.name = name;
            types.Register(record, false);
        }
        return true;
    }();
    (void)registered;
    return types;
}

// What a read files, as one text: its outcome and its objects' blocks.
std::string Objects(std::string_view bytes)
{
    FakeUserInterface& ui = QuietUserInterface();
    CDispatcher dispatcher(&Types());
    const bool read = ReadPxovqConfig(dispatcher, 7, 1, WriteInput("pxovq_config", "pxovqconfig.txt", bytes));
    Require(ui.boxes.size() == (read ? 0u : 1u));
    std::string out = read ? "read" : ui.boxes[0].text;
    for (const auto& [address, source] : dispatcher.PxovqMap()) {
        CESrc* found = nullptr;
        Require(dispatcher.LookupPxovq(address, found) && found == source);
        const std::vector<std::uint8_t>& block = source->GetExtra();
        const auto object = ReadPxovqObject(block);
        Require(object && object->address == address && NewPxovqObject(*object) == block);
        out += "|" + std::to_string(address.Key()) + ":";
        out.append(block.begin(), block.end());
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = InputText(data, size);
    const std::string objects = Objects(bytes);
    for (const std::string& form : OtherLineEnds(bytes)) {
        Require(Objects(form) == objects);
    }
    ReadPxovqObject(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
