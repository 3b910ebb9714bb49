// Any bytes as a "srcmapper.znr": a file the mapping takes writes back as a file that reads again and
// writes again to the same bytes, and the reader takes every line-end form alike.
#include "events/message_filter.h"
#include "events/source_mapping_reader.h"
#include "fuzz_input.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

FakeRoot& Root()
{
    static FakeRoot root;
    static const bool typesKnown = [] {
        for (const char* name : {"HDT", "XDR", "XDR_NORCONTROL", "NMEA"}) {
            CEventTypeRecord record;
            record.name = name;
            root.eventTypes.Register(record, false);
        }
        return true;
    }();
    (void)typesKnown;
    return root;
}

// What the reader makes of the bytes: its failure, or every mapping.
std::string Mappings(std::string_view bytes)
{
    CSourceMappingReader reader;
    if (!reader.Read(OpenInMemory(bytes).get())) {
        return reader.GetFailure();
    }
    std::string text;
    const auto side = [&](const CSourceAddress& a, const std::string& index, const std::string& type) {
        text += std::to_string(a.mainSource) + "," + std::to_string(a.subSource) + "," +
                std::to_string(a.index) + "," + index + "," + type + ";";
    };
    for (const SourceMapping& m : reader.GetMappings()) {
        side(m.source, m.sourceIndexName, m.sourceTypeName);
        side(m.target, m.targetIndexName, m.targetTypeName);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietUserInterface();
    const std::string_view bytes = InputText(data, size);
    const std::string mappings = Mappings(bytes);
    for (const std::string& form : OtherLineEnds(bytes)) {
        Require(Mappings(form) == mappings);
    }
    FakeVdb vdb;
    CMessageFilter filter(&Root(), &vdb);
    if (!filter.Read(WriteInput("srcmapper", "srcmapper.znr", bytes))) {
        return 0;
    }
    const std::string path = (ScratchFolder("srcmapper") / "written.znr").string();
    Require(filter.Write(path));
    const std::string written = ReadFileBytes(path);
    CMessageFilter again(&Root(), &vdb);
    Require(again.Read(path) && again.Write(path) && ReadFileBytes(path) == written);
    return 0;
}
