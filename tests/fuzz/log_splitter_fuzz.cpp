// Any bytes as a minute's log: the reader stays inside its buffer, and its lines, forward and backward,
// with their cut copies, are exactly those of the plain reading of the same bytes.
#include "events/text_file_lines.h"
#include "fuzz_input.h"
#include "support/plain_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static CTextFileLines reader;
    Require(reader.Load(WriteInput("log_splitter", "vdrevent.log", bytes)));

    const std::vector<std::string> expected = PlainLines(bytes);
    std::vector<std::string> backward;
    reader.Rewind(1);
    for (std::string_view line; reader.PrevLine(line);) {
        Require(line.data()[line.size()] == '\0');
        backward.emplace_back(line);
    }
    Require(std::equal(backward.rbegin(), backward.rend(), expected.begin(), expected.end()));

    auto next = expected.begin();
    for (std::string copy; reader.NextLine(copy); ++next) {
        next = std::find_if(next, expected.end(), [](const std::string& line) { return !line.empty(); });
        Require(next != expected.end() && copy == next->substr(0, CTextFileLines::kCopyLength));
    }
    Require(std::none_of(next, expected.end(), [](const std::string& line) { return !line.empty(); }));
    return 0;
}
