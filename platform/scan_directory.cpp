/*
 * Counts files, folders and bytes by a recursive walk that adds straight into one DIRECTORY_SCAN,
 * which ScanDirectory resets first.
 */
#include "platform/scan_directory.h"

namespace fs = std::filesystem;

namespace {

void Walk(const fs::path& folder, DIRECTORY_SCAN& scan, std::uint64_t clusterSize)
{
    std::error_code error;
    // A folder that fails to open or to advance ends its own loop only; what was counted so far
    // stays.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code statusError;
        // Looks at the entry itself, not at a link's target, so the walk cannot run in a circle
        // through links.
        const fs::file_status status = entry.symlink_status(statusError);
        if (statusError || fs::is_symlink(status)) {
            continue;
        }
        if (fs::is_directory(status)) {
            if (entry.path().filename().string().starts_with('.')) {
                continue;
            }
            ++scan.folders;
            Walk(entry.path(), scan, clusterSize);
            continue;
        }
        const std::uintmax_t size = entry.file_size(statusError);
        if (statusError) {
            continue;
        }
        ++scan.files;
        scan.bytes += size;
        // With clusters of 4096, a size of 1 gives 4096, 4097 gives 8192 and 0 stays 0.
        scan.allocatedBytes += (size + clusterSize - 1) / clusterSize * clusterSize;
    }
}

} // namespace

bool ScanDirectory(const fs::path& folder, DIRECTORY_SCAN& scan, std::uint64_t clusterSize)
{
    scan = DIRECTORY_SCAN{};
    if (clusterSize == 0) {
        return false;
    }
    Walk(folder, scan, clusterSize);
    return true;
}
