// Any bytes through the import's scan of a recorder tree: the first line as a minute file's name (its
// kind and its time), the bytes as a minute's log (its head and its time offset), as a minute archive,
// and zipped as the "vdrevent.log" of one; then a tree of two minutes, a log and an archive, scanned
// for its sessions. Nothing may read outside what it owns; a log reads the same at its head as whole,
// a zipped log's start is the log's own, and the sessions lie inside the minutes scanned, in order.
#include "events/minute_directory.h"
#include "events/session_scan.h"
#include "scratch_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <zip.h>

namespace fs = std::filesystem;

// Each input reads a log's head and an archive's entry into buffers of 64 KiB: a smaller quarantine for
// freed blocks, and no filling of new ones, keep a run quick while it still catches a use after free.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

namespace {

constexpr std::size_t kHeadBytes = 64 * 1024;

const fs::path& Tree()
{
    static const fs::path tree = [] {
        const fs::path made = ScratchFolder("session_scan") / "tree";
        fs::create_directories(made / MinuteDirectoryPath(0));
        fs::create_directories(made / MinuteDirectoryPath(1));
        return made;
    }();
    return tree;
}

void Write(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// The bytes as the only entry of an archive, under the name; stored, since a compressor's set-up
// would cost more than the rest of an input.
void Zip(const fs::path& path, const std::string& name, std::string_view bytes)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    Require(zip != nullptr);
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t entry = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
    Require(entry >= 0 && zip_set_file_compression(zip, zip_uint64_t(entry), ZIP_CM_STORE, 0) == 0);
    Require(zip_close(zip) == 0);
}

void CheckName(std::string_view text)
{
    const std::string name(text.substr(0, std::min(text.find('\n'), text.size())));
    const MinuteFileKind kind = ClassifyMinuteFile(name);
    const CTimeValue time = NameTime(name);
    if (time.IsValid()) {
        Require(name.size() >= 13 && name[6] == ',');
    }
    if (kind == MinuteFileKind::NamedArchive || kind == MinuteFileKind::NamedLog) {
        Require(name.size() >= 18);
    }
}

void CheckLog(std::string_view bytes, CTimeValue reference)
{
    const fs::path log = Tree() / MinuteDirectoryPath(0) / "vdrevent.log";
    Write(log, bytes);
    const std::string head = ReadLogHead(log);
    Require(head == bytes.substr(0, kHeadBytes));
    const CTimeValue offset = ReadLogTimeOffset(bytes, reference);
    const CTimeValue fromHead = ReadLogTimeOffset(head, reference);
    Require(offset.IsValid() == fromHead.IsValid() && (!offset.IsValid() || offset == fromHead));

    const fs::path archive = Tree() / MinuteDirectoryPath(1) / "00000001.zip";
    std::string text;
    Write(archive, bytes);
    ExtractZippedLog(archive, text);
    Zip(archive, "VDREVENT.LOG", bytes);
    Require(ExtractZippedLog(archive, text) && text == head);
}

void CheckSessions()
{
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(Tree(), 0, 1, nullptr);
    std::uint32_t next = 0;
    for (const VdrSessionData& session : sessions) {
        Require(session.firstMinute >= next && session.firstMinute <= session.lastMinute &&
                session.lastMinute <= 1 && session.start.IsValid() && session.start < session.end);
        Require(session.zippedMinutes >= 0 &&
                std::uint32_t(session.zippedMinutes) <= session.lastMinute - session.firstMinute + 1);
        next = session.lastMinute + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckName(bytes);
    CheckLog(bytes, CTimeValue(2024, 3, 5, 10, 15, 0, 0));
    CheckSessions();
    return 0;
}
