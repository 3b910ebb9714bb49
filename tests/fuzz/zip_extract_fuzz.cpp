// Any bytes as a zipped minute, unpacked into a scratch folder: nothing is written outside the target
// folder, no link is made, and no file nor the whole goes beyond the limits, whatever the archive's
// directory claims. The limits are a minute's, scaled down so that a run stays quick.
#include "platform/zip_extract.h"
#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr ZipLimits kLimits{1 << 20, 4 << 20, 1000, kMinuteArchiveLimits.maxRatio, 64 << 10};

// The folder's files and their bytes, and whether anything in it is a link.
struct Unpacked
{
    std::uint64_t total = 0;
    std::uint64_t largest = 0;
    bool link = false;
};

Unpacked Look(const fs::path& folder)
{
    Unpacked unpacked;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        unpacked.link = unpacked.link || fs::is_symlink(status);
        if (fs::is_regular_file(status)) {
            const std::uint64_t size = it->file_size(ec);
            unpacked.total += size;
            unpacked.largest = std::max(unpacked.largest, size);
        }
    }
    return unpacked;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& scratch = ScratchFolder("zip_extract");
    const fs::path archive = scratch / "minute.zip";
    const fs::path target = scratch / "minute";
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    const ZipResult result = ExtractZip(archive, target, kLimits);
    Require(result.ok || !result.error.empty());
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(scratch)) {
        Require(entry.path() == archive || entry.path() == target);
        ++entries;
    }
    Require(entries <= 2);
    const Unpacked unpacked = Look(target);
    Require(!unpacked.link);
    Require(unpacked.largest <= kLimits.maxEntryBytes && unpacked.total <= kLimits.maxTotalBytes);
    Require(!result.ok || result.files <= kLimits.maxEntries);
    return 0;
}
