// Any bytes as a demonstration copy's "demodb.lst": every row the list takes has its folders strictly
// inside the copy's root and an identifier, and each line's fields, written as the builder writes them
// (a double quote as an apostrophe), read back to the same fields.
#include "demomaker/demo_db_file.h"
#include "demomaker/demo_paths.h"
#include "events/src_text.h"
#include "fuzz_input.h"
#include "root/vdb_list_demo.h"
#include "support/fake_root.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void RequireRowsInside(const CVDBListDemo& list, const std::string& root)
{
    for (VdbPosition row = list.GetHeadPosition(); row; list.GetNext(row)) {
        Require(IsBelow(row->directory, root) && IsBelow(row->dataDirectory, root));
        Require(!row->name.empty() && !row->origin.empty() && !row->identifier.empty());
    }
}

void RequireLinesRoundTrip(std::string_view text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (const auto fields = ParseDemoDbLine(text.substr(start, end - start))) {
            const std::string line = DemoDbLine(*fields);
            DemoDbFields written = *fields;
            for (std::string& field : written) {
                field = QuoteSafe(field);
            }
            Require(ParseDemoDbLine(std::string_view(line).substr(0, line.size() - 1)) == written);
        }
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeRoot root;
    const std::string_view text = InputText(data, size);
    WriteInput("demodb", CVDBListDemo::kFileName, text);
    root.directory = ScratchFolder("demodb").string();
    CVDBListDemo list(&root);
    Require(list.Read());
    RequireRowsInside(list, root.directory);
    RequireLinesRoundTrip(text);
    return 0;
}
