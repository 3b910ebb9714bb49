// Any bytes as the channel lists a recorder's medium brings, "abb_ana.txt" and "abb_dig.txt", and as
// its "VDR.dat": the readers stay inside what they own, every channel they name has its source in the
// table, a letter maps into its own kind's range, the tree they fill writes as a sources file that
// reads again to the same bytes, and the text reads the same with each line end.
#include "core/source_address.h"
#include "events/dispatcher.h"
#include "events/src_test_types.h"
#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The readers and the sources file's scanner take buffers of many KiB per file: no filling of new
// blocks, and a smaller quarantine for freed ones, keep a run quick while it still catches a use after
// free.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

namespace {

constexpr int kMain = 600;
constexpr int kSub = 1;
constexpr int kFirstSwitch = 1001;

SrcTestTypes& Types()
{
    static SrcTestTypes* types = new SrcTestTypes;
    return *types;
}

void CheckAbbTable(const CDispatcher& dispatcher)
{
    SrcTestTypes& types = Types();
    for (int n = 1; n <= dispatcher.GetAbbAnalogCount(); ++n) {
        Require(dispatcher.GetAbbTableSource(n, types.pabbAna) != nullptr);
    }
    for (int n = 0; n < dispatcher.GetAbbDigitalCount(); ++n) {
        Require(dispatcher.GetAbbTableSource(kFirstSwitch + n, types.pabbDig) != nullptr);
    }
    for (int letter = 0; letter < 26; ++letter) {
        CSourceAddress address{kMain, kSub, 0, types.pabba + letter};
        if (dispatcher.MapAbbAddress(address)) {
            Require(address.eventType == types.pabbAna || address.eventType == types.pabbDig);
            const char first = address.eventType == types.pabbAna ? dispatcher.GetAbbAnalogLetter()
                                                                  : dispatcher.GetAbbDigitalLetter();
            Require(first >= 'A' && first <= 'Z' && 'A' + letter >= first);
        }
    }
}

// What the three readers make of the text, as the sources file of the tree they fill, which is read
// again where asked.
std::string Read(std::string_view text, bool readAgain)
{
    SrcTestTypes& types = Types();
    const std::string path = WriteInput("recorder_tables", "table.txt", text);
    CDispatcher dispatcher(&types.types);
    const bool analog = dispatcher.ReadAbbFile(path, kMain, kSub, types.pabbAna);
    const bool digital = dispatcher.ReadAbbFile(path, kMain, kSub, types.pabbDig);
    dispatcher.SetupAbbRanges();
    CheckAbbTable(dispatcher);
    dispatcher.GetOrCreateSub(800, 2);
    Require(dispatcher.ReadNorcontrolFile(800, 2, path));
    const std::string written = dispatcher.Write();
    for (const auto& [tag, label] : dispatcher.NorcontrolTexts()) {
        Require(!tag.empty() && tag.find_first_of("\r\n") == std::string::npos &&
                label.find_first_of("\r\n") == std::string::npos);
    }
    if (readAgain) {
        CDispatcher again(&types.types);
        Require(again.Load(WriteInput("recorder_tables", "sources.znr", written)) &&
                again.Write() == written);
    }
    // The tree's file holds the tag texts.
    const std::string outcome = std::to_string(analog) + std::to_string(digital) + "\n" + written;
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietUserInterface();
    const std::string outcome = Read(InputText(data, size), true);
    for (const std::string& form : OtherLineEnds(InputText(data, size))) {
        Require(Read(form, false) == outcome);
    }
    return 0;
}
