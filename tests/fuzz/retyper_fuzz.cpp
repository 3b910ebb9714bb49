// Any bytes as the retyper's configuration file: the reader hands on the blocks before a fault, names
// the fault's line, and reads every line-end form alike.
#include "fuzz_input.h"
#include "modules/retyper/retyper_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// What a read gives, as one text: its blocks and its failure.
std::string Blocks(std::string_view bytes)
{
    std::string out;
    CRetyperReader reader(
        [&](const std::string& base, const std::string& description, const std::string& unit,
            const std::string& name) { out += "|" + base + "," + description + "," + unit + "," + name; });
    if (!reader.Read(OpenInMemory(bytes).get())) {
        const std::string failure = reader.GetFailure();
        Require(failure.starts_with("Line ") && failure != "Line 0");
        out += "|" + failure;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = InputText(data, size);
    const std::string blocks = Blocks(bytes);
    for (const std::string& form : OtherLineEnds(bytes)) {
        Require(Blocks(form) == blocks);
    }
    return 0;
}
