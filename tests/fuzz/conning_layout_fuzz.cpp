// Any bytes as a conning layout, plain and as its stored (scrambled) file: both read alike, in every
// line-end form, and a layout the reader takes writes back as a text that reads again to the same text.
#include "conning/conning_layout_reader.h"
#include "conning/layout_scramble.h"
#include "fuzz_input.h"
#include "support/model_layout_display.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const std::string kName = "layout.cdc";

struct Outcome
{
    bool read;
    std::string errorText;
    std::string written;
};

Outcome ReadPlain(std::string_view text)
{
    ModelLayoutDisplay model;
    CConningLayoutReader reader(model, kName);
    const bool read = reader.ReadText(text);
    return {read, read ? std::string() : reader.GetErrorText(), read ? model.Write() : std::string()};
}

Outcome ReadStored(std::string_view text)
{
    const std::string path = WriteInput("conning_layout", kName, ScrambleLayout(std::string(text)));
    ModelLayoutDisplay model;
    std::string errorText;
    const bool read = ReadConningLayout(path, model, errorText);
    // Messages name the file by its path.
    if (const std::size_t at = errorText.find(path); at != std::string::npos) {
        errorText.replace(at, path.size(), kName);
    }
    return {read, errorText, read ? model.Write() : std::string()};
}

bool operator==(const Outcome& a, const Outcome& b)
{
    return a.read == b.read && a.errorText == b.errorText && a.written == b.written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietUserInterface();
    const std::string_view text = InputText(data, size);
    const Outcome plain = ReadPlain(text);
    Require(ReadStored(text) == plain);
    for (const std::string& form : OtherLineEnds(text)) {
        Require(ReadPlain(form) == plain);
    }
    if (plain.read) {
        const Outcome again = ReadPlain(plain.written);
        Require(again.read && again.written == plain.written);
    }
    return 0;
}
