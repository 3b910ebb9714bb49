/*
 * Supplies the settings and fault texts from a machine-wide ini file, and the language from the
 * environment. CurrentSettings and FaultTextOverride both go through CurrentFile, which looks the
 * file up on every call but parses it again only when its stamp differs. The parsed copy is shared
 * by all threads behind one mutex. The locale is not cached.
 */
#include "msgtext/settings.h"

#include "msgtext/codepage.h"
#include "msgtext/ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <sys/stat.h>

namespace quendel {
namespace {

constexpr const char* kSettingsFile = "Velmorant/Orvanel/Environment.ini";

// The file as last read, known by its path, size and modification time.
struct FileStamp
{
    std::string path;
    long long size = -1;
    long long seconds = 0;
    long long nanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

struct Cache
{
    std::mutex mutex;
    // Empty means that no file was found, which is also the starting state and matches an empty
    // ini.
    std::optional<FileStamp> stamp;
    CIniFile ini;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

std::optional<FileStamp> FindSettingsFile()
{
    const char* env = std::getenv("XDG_CONFIG_DIRS");
    // An unset and an empty variable both fall back to /etc/xdg.
    std::string_view dirs = env != nullptr && *env != '\0' ? env : "/etc/xdg";
    while (true) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        // Relative entries are not meant to be followed.
        if (!dir.empty() && dir.front() == '/') {
            std::string path = std::string(dir) + '/' + kSettingsFile;
            struct stat st
            {
            };
            // The first regular file wins and later directories are not merged in; a directory of
            // that name is passed over.
            if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                return FileStamp{std::move(path), static_cast<long long>(st.st_size), st.st_mtim.tv_sec,
                                 st.st_mtim.tv_nsec};
            }
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        dirs.remove_prefix(colon + 1);
    }
}

// The settings file as it is now; read again only when it changed.
CIniFile CurrentFile()
{
    const std::optional<FileStamp> stamp = FindSettingsFile();
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (stamp != cache.stamp) {
        cache.stamp = stamp;
        // Emptied before reading, so that a file that has vanished leaves none of its old values
        // behind.
        cache.ini = {};
        if (stamp) {
            std::ifstream in(stamp->path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            cache.ini = CIniFile::Parse(text.str());
        }
    }
    // Returned as a copy, because the lock ends here and another thread may replace the cached
    // one.
    return cache.ini;
}

std::string_view LocaleName()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset: with LC_ALL empty and LANG set to da_DK.UTF-8 the
        // answer comes from LANG.
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

} // namespace

LocalTime SystemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

char LocaleLanguage()
{
    const std::string_view locale = LocaleName();
    // sv_SE.UTF-8 is cut to sv; a name without any separator is kept whole.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "da") {
        return kDanish;
    }
    if (language == "sv") {
        return kSwedish;
    }
    return kEnglish;
}

Settings CurrentSettings()
{
    const CIniFile ini = CurrentFile();
    Settings s;
    if (const auto v = ini.Number("Msg", "Installation")) {
        // Kept modulo 256, so 257 in the file becomes 1.
        s.installation = static_cast<std::uint8_t>(*v);
    }
    if (const auto v = ini.Number("Msg", "DateFormat")) {
        s.dateFormat = static_cast<std::uint8_t>(*v);
    }
    if (const auto v = ini.Number("Msg", "OneCentral")) {
        s.oneCentral = *v != 0 ? 1 : 0;
    }
    if (const auto v = ini.Number("Msg", "AddressFormat")) {
        // Formats wrap round in fours, with 0 read as 1: 3 stays 3, 4 gives 1 and 6 gives 2.
        s.addressFormat = static_cast<std::uint16_t>(*v % 4 == 0 ? 1 : *v % 4);
    }
    s.language = LocaleLanguage();
    return s;
}

std::string FaultTextOverride(std::uint8_t fault)
{
    // Three digits and the terminator fill the key exactly, since a fault code is at most 255; 13
    // becomes 013.
    char key[4];
    std::snprintf(key, sizeof key, "%03u", static_cast<unsigned>(fault));
    const std::optional<std::string> text = CurrentFile().Value("MessageText", key);
    // Converted because the built-in texts it takes the place of are in code page 850 too.
    return text ? ToCp850(*text) : std::string();
}

} // namespace quendel
