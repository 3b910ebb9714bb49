// Any bytes as a "psaebar-config.txt": a read that fails says so in one box and keeps the alarms before
// the fault, every line-end form reads alike, and the alarm texts go through their stored block and
// back unchanged.
#include "fuzz_input.h"
#include "modules/psaebar/extra_psaebar.h"
#include "modules/psaebar/psaebar_config_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What a read gives, as one text: its outcome and its alarms, whose stored block reads back to them.
std::string Alarms(std::string_view bytes)
{
    FakeUserInterface& ui = QuietUserInterface();
    CExtraPsaebar alarms;
    const bool read = ReadPsaebarConfig(WriteInput("psaebar_config", "psaebar-config.txt", bytes), alarms);
    Require(ui.boxes.size() == (read ? 0u : 1u));
    const std::vector<std::uint8_t> block = alarms.GetData();
    CExtraPsaebar stored;
    stored.SetData(block.data(), block.size());
    Require(stored.GetData() == block);
    std::string out = read ? "read" : ui.boxes[0].text;
    for (const CExtraPsaebarRecord& record : alarms.records) {
        out += "|" + std::to_string(record.number) + "," + record.text;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = InputText(data, size);
    const std::string alarms = Alarms(bytes);
    for (const std::string& form : OtherLineEnds(bytes)) {
        Require(Alarms(form) == alarms);
    }
    // The bytes as a stored block, as a sources file brings it.
    CExtraPsaebar stored;
    stored.SetData(data, size);
    return 0;
}
