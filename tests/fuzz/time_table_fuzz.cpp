// Any bytes as a "timetable.znr": a table the reader accepts is in order, every lookup stays inside it
// and answers consistently, and it writes back as a file that reads again to the same bytes.
#include "events/time_index_table.h"
#include "scratch_folder.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Both folders are made on the first call, whichever name is asked for: the comma operator creates
// the folder and then yields its path to the static. A name other than "in" gives the "out"
// folder.
const fs::path& Directory(const char* name)
{
    const fs::path& base = ScratchFolder("time_table");
    static const fs::path in = (fs::create_directories(base / "in"), base / "in");
    static const fs::path out = (fs::create_directories(base / "out"), base / "out");
    return std::strcmp(name, "in") == 0 ? in : out;
}

std::string Written()
{
    return ReadFileBytes(Directory("out") / CTimeIndexTable::kFileName);
}

void CheckLookups(const CTimeIndexTable& table, const std::uint8_t* data, std::size_t size)
{
    const int count = table.GetCount();
    for (int i = 0; i < count; ++i) {
        const CTimeIndexEntry entry = table.CopyEntry(i);
        int index = -1;
        CTimeValue begin;
        CTimeValue end;
        // Looking an entry up by its own key must lead back to the same index, so two entries
        // can't share a key.
        Require(table.GetMinuteRange(entry.key, index, begin, end) && index == i && begin == entry.begin);
        // Keys rise strictly from entry to entry, while an entry may begin exactly where the one
        // before it ends.
        Require(i == 0 ||
                (table.CopyEntry(i - 1).key < entry.key && table.CopyEntry(i - 1).end <= entry.begin));
    }
    // Times taken from the input itself, so they fall near the table's own.
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        // The input carries no alignment promise, so the eight bytes are copied rather than read
        // through a cast pointer. A tail shorter than eight bytes is left out: 20 bytes give the
        // times at 0 and 8.
        std::int64_t ms;
        std::memcpy(&ms, data + at, sizeof ms);
        int index = -1;
        std::uint32_t key = 0;
        CTimeValue begin;
        CTimeValue end;
        if (table.Locate(CTimeValue::FromMilliseconds(ms), index, key, begin, end)) {
            Require(index >= 0 && index < count && key == table.CopyEntry(index).key);
            Require(CTimeValue::FromMilliseconds(ms) <= end);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ExpectMessageBoxes damagedTablesAreReported;
    static FakeUserInterface ui;
    ui.boxes.clear();
    ui.calls.clear();
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the table reads them.
    std::ofstream(Directory("in") / CTimeIndexTable::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CTimeIndexTable table(nullptr, nullptr);
    if (!table.Read(Directory("in").string())) {
        Require(table.GetCount() == 0);
        return 0;
    }
    CheckLookups(table, data, size);
    Require(table.Write(Directory("out").string()));
    // Kept before the second write replaces the same file. The comparison is with this first
    // rewrite, not with the input.
    const std::string written = Written();
    CTimeIndexTable again(nullptr, nullptr);
    Require(again.Read(Directory("out").string()) && again.GetCount() == table.GetCount());
    Require(again.Write(Directory("out").string()) && Written() == written);
    return 0;
}
