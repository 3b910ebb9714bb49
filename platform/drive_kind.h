#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What kind of drive holds a path, as the import and the deletion of VDBs tell slow and foreign media
// apart. Linux has no drive letters: "the drive" is the mount that holds the path.
enum class DriveKind
{
    Unknown, // no mount could be found for the path
    Fixed,
    Removable,
    Optical,
    Network,
    Ram // a file system in memory (tmpfs, ramfs)
};

// The kind of a mount from its device, its file-system type and the removable flag of its block
// device. Everything local that is neither optical nor removable counts as fixed.
DriveKind ClassifyMount(const std::string& device, const std::string& fileSystemType, bool removable);

// Whether the block device (a name such as "sdb1" or "dm-0") is removable: its own flag in the
// sysfs block folder given, or that of the disk it is a partition of.
bool IsRemovableBlockDevice(const std::filesystem::path& sysClassBlock, const std::string& deviceName);

// The kind of the mount that holds the path (which need not exist: its nearest existing folder
// counts).
DriveKind GetDriveKind(const std::filesystem::path& path);

// A mounted file system that can take a copy: its folder and kind.
struct MountedVolume
{
    std::filesystem::path root;
    DriveKind kind = DriveKind::Unknown;
};

// Whether a mount of that kind at that folder is offered as a destination: fixed, removable, network
// and memory file systems, but not the system's own mounts below /dev, /proc, /sys and /run (where
// only /run/media, the desktop's removable media, counts).
bool IsOfferedMount(const std::filesystem::path& root, DriveKind kind);

// The writable mounted file systems that IsOfferedMount offers, in the system's order.
std::vector<MountedVolume> ListMountedVolumes();
