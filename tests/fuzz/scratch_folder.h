#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The run's own folder for what a target writes, removed when the run ends. It lies in memory
// (/dev/shm) where the system has that, so writing and syncing a file costs no disk and a target runs
// thousands of inputs a second.
inline const std::filesystem::path& ScratchFolder(const std::string& name)
{
    namespace fs = std::filesystem;
    static const fs::path folder = [&] {
        std::error_code ec;
        const fs::path memory = "/dev/shm";
        const fs::path base = fs::is_directory(memory, ec) ? memory : fs::temp_directory_path();
        return base / ("fuzz_" + name + "_" + std::to_string(getpid()));
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ec;
                                          std::filesystem::remove_all(folder, ec);
                                      }) == 0;
    (void)removedAtExit;
    return folder;
}

// Fails the run: what a target found.
inline void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}
