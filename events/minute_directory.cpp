#include "events/minute_directory.h"

#include "core/text_utils.h"
#include "platform/directory_listing.h"
#include "platform/zip_extract.h"

#include <algorithm>

namespace {

constexpr const char* kUsualLog = "vdrevent.log";

bool IsLogName(const std::string& lowerName)
{
    return lowerName.ends_with(".log");
}

} // namespace

std::string MinuteDirectoryPath(std::uint32_t key)
{
    return StringFormat("%02u/%02u/%02u/%02u/", key / 1000000, key / 10000 % 100, key / 100 % 100, key % 100);
}

std::string FindMinuteLogFile(const std::filesystem::path& directory)
{
    std::vector<DirectoryEntry> logs = ListDirectory(directory, IsLogName);
    std::erase_if(logs, [](const DirectoryEntry& e) { return e.directory; });
    if (logs.empty()) {
        return "notfound.fil";
    }
    const std::string& first = logs.front().name;
    if (first.size() > 21 && LowerCase(first.substr(13, 4)) == ",dd,") {
        return first;
    }
    const auto usual = std::find_if(logs.begin(), logs.end(),
                                    [](const DirectoryEntry& e) { return LowerCase(e.name) == kUsualLog; });
    return usual == logs.end() ? kUsualLog : usual->name;
}

bool ExtractZipInDirectory(const std::filesystem::path& minuteDirectory, std::string& error)
{
    error.clear();
    const std::vector<DirectoryEntry> archives = ListDirectory(
        minuteDirectory, [](const std::string& lowerName) { return lowerName.ends_with(".zip"); });
    if (archives.empty() || archives.front().directory) {
        return false;
    }
    const std::string& name = archives.front().name;
    const ZipResult result = ExtractZip(minuteDirectory / name, minuteDirectory);
    if (!result.ok) {
        error = (minuteDirectory / name).string() + "\n" + result.error;
    }
    return result.ok;
}
