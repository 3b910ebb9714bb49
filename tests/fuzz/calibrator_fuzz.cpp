// Any bytes as a calibration file ("vdrcalibr.txt"): a file that fails keeps no function, and every
// line-end form reads to the same functions.
#include "fuzz_input.h"
#include "modules/calibrator/calibrator_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// What a read gives, as one text: the functions with their points' exact bits.
std::string Functions(std::string_view text)
{
    CCalibratorReader reader([](char transducer, char unit) { return transducer * 256 + unit; });
    const bool read = reader.Read(text);
    Require(read || reader.GetFunctions().empty());
    std::string out = read ? "read" : "failed";
    for (const CCalFunc& function : reader.GetFunctions()) {
        out += "|" + std::to_string(function.mainSource) + "," + std::to_string(function.subSource) + "," +
               std::to_string(function.outputType) + ":";
        out.append(reinterpret_cast<const char*>(function.points.data()),
                   function.points.size() * sizeof(CCalPoint));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = InputText(data, size);
    const std::string functions = Functions(text);
    for (const std::string& form : OtherLineEnds(text)) {
        Require(Functions(form) == functions);
    }
    return 0;
}
