/*
 * Reads and clears the write permissions of a path through the non-throwing calls of
 * std::filesystem, so a failure comes back as an empty or false result.
 */
#include "platform/file_attributes.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr auto kWriteBits = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                            std::filesystem::perms::others_write;

} // namespace

std::optional<unsigned> GetFileAttributes(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return std::nullopt;
    }
    // One write bit is enough to count as writable: mode 0464 gives 0, mode 0444 gives 1.
    return (status.permissions() & kWriteBits) == std::filesystem::perms::none ? kFileAttributeReadOnly : 0U;
}

bool MakeFileReadOnly(const std::string& path)
{
    std::error_code error;
    std::filesystem::permissions(path, kWriteBits, std::filesystem::perm_options::remove, error);
    return !error;
}
