#pragma once

#include <filesystem>
#include <string>

// What kind of drive holds a path, as the import and the deletion of VDBs tell slow and foreign media
// apart. Linux has no drive letters: "the drive" is the mount that holds the path.
enum class DriveKind
{
    Unknown, // no mount could be found for the path
    Fixed,
    Removable,
    Optical,
    Network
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
