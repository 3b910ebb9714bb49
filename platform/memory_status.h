#pragma once

#include <cstdint>

// The machine's memory as the about box shows it; the page file is the swap space.
struct MemoryStatus
{
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availablePageFile = 0;
};

// False when the system does not tell.
bool GetMemoryStatus(MemoryStatus& status);
