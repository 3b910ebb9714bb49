/*
 * Fills the sizes from one sysinfo call; when that fails, the caller's struct stays as it was.
 */
#include "platform/memory_status.h"

#include <sys/sysinfo.h>

bool GetMemoryStatus(MemoryStatus& status)
{
    struct sysinfo info = {};
    if (sysinfo(&info) != 0) {
        return false;
    }
    // The counts are in units of this many bytes: 1000 at a unit of 4096 are 4096000 bytes.
    const std::uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    status.totalPhysical = std::uint64_t(info.totalram) * unit;
    status.availablePhysical = std::uint64_t(info.freeram) * unit;
    status.totalPageFile = std::uint64_t(info.totalswap) * unit;
    status.availablePageFile = std::uint64_t(info.freeswap) * unit;
    return true;
}
