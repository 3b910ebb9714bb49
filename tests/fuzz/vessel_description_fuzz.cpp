// Any bytes as the plain text of a stored layout, scrambled as a layout is stored, through the reader of
// its vessel description: it stays inside what it owns, the texts it takes are one line's and hold no
// quote, the thruster numbers of missing lines stay as they were, and the text reads the same with
// each line end.
#include "conning/layout_scramble.h"
#include "conning/module_conning.h"
#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Readers take buffers of many KiB per file: no filling of new blocks, and a smaller quarantine for
// freed ones, keep a run quick while it still catches a use after free.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

namespace {

constexpr std::int32_t kUntouched = -7;

std::string Read(const std::string& text)
{
    ConningWindowInterface window;
    window.name = "before";
    window.bowThrusters = kUntouched;
    window.sternThrusters = kUntouched;
    std::string caption = "before";
    CModuleConning::ReadVesselDescription(
        WriteInput("vessel_description", "layout.cdc", ScrambleLayout(text)), window, caption);
    for (const std::string* taken : {&window.name, &caption}) {
        Require(taken->find_first_of("\r\n\"") == std::string::npos);
    }
    Require(window.bowThrusters == kUntouched || text.find("BOWTHRUST NUMBER") != std::string::npos);
    Require(window.sternThrusters == kUntouched || text.find("STERNTHRUST NUMBER") != std::string::npos);
    return caption + "|" + window.name + "|" + std::to_string(window.shafts) + "|" +
           std::to_string(window.rudders) + "|" + std::to_string(window.bowThrusters) + "|" +
           std::to_string(window.sternThrusters);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(InputText(data, size));
    Require(UnscrambleLayout(ScrambleLayout(text)) == text);
    const std::string outcome = Read(text);
    for (const std::string& form : OtherLineEnds(text)) {
        Require(Read(form) == outcome);
    }
    return 0;
}
