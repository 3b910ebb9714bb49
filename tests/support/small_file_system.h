#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Mounts a tmpfs of the given size over the folder in a mount namespace of the process's own (as root,
// or as root of a user namespace of its own), so that nothing outside the process sees it: call it in
// a child process (RunInChildProcess). Empty when it is mounted, else why not.
std::string MountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes);

// Fills the file system of the file with it until the given bytes are left; false when it cannot.
bool LeaveFree(const std::filesystem::path& file, std::uint64_t bytes);
