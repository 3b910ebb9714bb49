// Any bytes as a DAU configuration file ("dauconfig.txt"): a file that fails keeps no input, and every
// line-end form reads to the same inputs.
#include "fuzz_input.h"
#include "modules/dau/dau_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr int kAlarm = 1000;
constexpr int kDoor = 1001;

// What a read gives, as one text: the inputs with their points' exact bits.
std::string Inputs(std::string_view text)
{
    CDauReader reader({[](char transducer) { return int(transducer); }, kAlarm, kDoor});
    const bool read = reader.Read(text);
    Require(read || reader.GetFunctions().empty());
    std::string out = read ? "read" : "failed";
    for (const CDauCalFunc& input : reader.GetFunctions()) {
        out += "|" + std::to_string(input.mainSource) + "," + std::to_string(input.subSource) + "," +
               std::to_string(input.outputType) + "," + std::to_string(input.analog) + "," +
               std::to_string(input.invert) + "," + input.name + "," + input.description + "," +
               input.transducer + ":";
        out.append(reinterpret_cast<const char*>(input.points.data()),
                   input.points.size() * sizeof(CDauCalPoint));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = InputText(data, size);
    const std::string inputs = Inputs(text);
    for (const std::string& form : OtherLineEnds(text)) {
        Require(Inputs(form) == inputs);
    }
    return 0;
}
