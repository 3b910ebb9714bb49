/*
 * Builds two version lines as text. For a library it loads the file, calls its DllGetVersion with
 * a record to fill and formats the numbers after a platform name; a step that fails gives its
 * message instead. For the system it joins Qt's product name and kernel data.
 */
#include "platform/version_texts.h"

#include "platform/codepage.h"
#include "platform/shared_library.h"
#include "platform/standard_directories.h"

#include <QSysInfo>
#include <QVersionNumber>
#include <cstdint>
#include <cstdio>

namespace {

// The record DllGetVersion fills; its size is 20.
struct DLLVERSIONINFO
{
    std::uint32_t size;
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t build;
    std::uint32_t platform;
};
// The library writes into this record by its own layout, so the size and the order of the fields
// must stay.
static_assert(sizeof(DLLVERSIONINFO) == 20);

using DllGetVersionFunction = std::int32_t (*)(DLLVERSIONINFO*);

const char* PlatformName(std::uint32_t platform)
{
    switch (platform) {
    case 1:
        return "Windows 95 ";
    case 2:
        return "Windows NT ";
    default:
        return "Platform is not defined ";
    }
}

} // namespace

std::string GetDllVersionText(const std::filesystem::path& library)
{
    const CSharedLibrary loaded(library.has_parent_path() ? library.parent_path() : ProgramDirectory(),
                                library.filename().string());
    if (!loaded.IsLoaded()) {
        return "Could not load the DLL";
    }
    const auto getVersion = loaded.Function<DllGetVersionFunction>("DllGetVersion");
    if (!getVersion) {
        return "GetProcAddress Failed - The DLL does not implement DllGetVersion.";
    }
    // The caller fills in the size before the call, which tells the library the layout it is
    // given.
    DLLVERSIONINFO info{sizeof(DLLVERSIONINFO), 0, 0, 0, 0};
    if (getVersion(&info) < 0) {
        return "DllGetVersion Failed - Cannot determine DLL version.";
    }
    // Three ten-digit numbers with the fixed text and the NUL need 52 bytes, so the line is not
    // cut.
    char version[96];
    std::snprintf(version, sizeof version, "DLL, ver %u.%02u, (build %u)\n", info.major, info.minor,
                  info.build);
    return std::string(PlatformName(info.platform)) + version;
}

std::string GetSystemVersionText()
{
    // Parsing stops at the first part that is no number: "6.8.0-45-generic" gives 6, 8 and 0,
    // printed as "ver 6.08, (build 0)".
    const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
    char version[64];
    std::snprintf(version, sizeof version, ", ver %d.%02d, (build %d) ", kernel.majorVersion(),
                  kernel.minorVersion(), kernel.microVersion());
    return ToCp1252(QSysInfo::prettyProductName()) + version + ToCp1252(QSysInfo::kernelType());
}
