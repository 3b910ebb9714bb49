// Any bytes as a message-description file: what the reader accepts is dumped and the dump read
// again, every message's expression is built from both, and the input's bytes, as the fields of a
// sentence of each message, are matched and converted into derived events.
#include "events/event.h"
#include "events/event_queue.h"
#include "msgdesc/mp_struct.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A sentence of the message's name whose fields are the bytes (without zero bytes, at most 300).
std::string Sentence(const CMP_Message& message, std::string_view bytes)
{
    std::string fields(bytes.substr(0, 300));
    std::replace(fields.begin(), fields.end(), '\0', ',');
    switch (message.GetNmeaClass()) {
    case NMEA_CLASS_EXCLAM:
        return "!" + message.GetNmeaId() + "," + fields;
    case NMEA_CLASS_BASE:
        return "II" + message.GetNmeaId() + "," + fields;
    default:
        return message.GetNmeaId() + "," + fields;
    }
}

void MatchEvery(CMP_Struct& catalogue, std::string_view bytes)
{
    CEventQueue queue(false);
    for (const auto& message : catalogue.GetMessages()) {
        if (!message->HasPattern()) {
            continue;
        }
        const std::string line = "13,0,1,2," + Sentence(*message, bytes);
        auto* event = new CEvent(line.c_str());
        event->SetData(event->GetRawText() + 9);
        queue.AddTail(event);
        message->Match(event, queue, nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeUserInterface* ui = new FakeUserInterface;
    static const ExpectMessageBoxes* expected = new ExpectMessageBoxes;
    (void)expected;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CMP_Struct catalogue;
    const bool read = catalogue.ReadMessageDescriptionsText(bytes, "fuzz");
    catalogue.CompileAllPatterns();
    MatchEvery(catalogue, bytes);
    if (read) {
        const std::string dump = catalogue.DumpText();
        CMP_Struct again;
        again.ReadMessageDescriptionsText(dump, "dump");
        again.CompileAllPatterns();
        MatchEvery(again, bytes);
    }
    ui->boxes.clear();
    ui->calls.clear();
    return 0;
}
