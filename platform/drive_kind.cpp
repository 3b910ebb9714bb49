/*
 * Sorts mounts into kinds such as network, optical or removable, and picks the volumes to offer. A
 * path is first traced to an existing folder, whose mount gives the device and file system type;
 * sysfs tells whether the device is removable. ClassifyMount decides from those three values
 * alone, so it needs no real mount. The volume list runs the same classification and then drops
 * system mounts.
 */
#include "platform/drive_kind.h"

#include "platform/path_text.h"

#include <QStorageInfo>
#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 16> kNetworkTypes = {
    "nfs",  "nfs4",      "cifs",   "smb3",       "smbfs", "ncpfs", "afs",         "9p",
    "ceph", "glusterfs", "lustre", "fuse.sshfs", "sshfs", "davfs", "fuse.davfs2", "fuse.smbnetfs"};
constexpr std::array<std::string_view, 2> kOpticalTypes = {"iso9660", "udf"};
constexpr std::array<std::string_view, 2> kMemoryTypes = {"tmpfs", "ramfs"};
constexpr std::array<std::string_view, 4> kSystemMounts = {"/dev", "/proc", "/sys", "/run"};

template <size_t N> bool IsOneOf(const std::string& text, const std::array<std::string_view, N>& list)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool ReadFlag(const fs::path& file)
{
    std::ifstream in(file);
    char flag = '0';
    // A missing or empty file fails the read and counts as not set.
    return in >> flag && flag == '1';
}

// The nearest folder of the path that exists, so that a path still to be made has a mount too.
fs::path ExistingAncestor(fs::path path)
{
    std::error_code ec;
    path = fs::absolute(path, ec);
    while (!path.empty() && !fs::exists(path, ec)) {
        // The root is its own parent, so without this check the walk would not end.
        if (path == path.parent_path()) {
            return {};
        }
        path = path.parent_path();
    }
    return path;
}

DriveKind KindOf(const QStorageInfo& storage)
{
    const std::string device = storage.device().toStdString();
    std::error_code ec;
    // Links under /dev are followed to the kernel's node, whose last part is the name sysfs uses:
    // a link to "/dev/sdb1" gives "sdb1". If that fails the path is empty and the device counts as
    // not removable.
    const fs::path resolved = device.starts_with("/dev/") ? fs::canonical(device, ec) : fs::path();
    const bool removable =
        !resolved.empty() && IsRemovableBlockDevice("/sys/class/block", resolved.filename().string());
    return ClassifyMount(device, storage.fileSystemType().toStdString(), removable);
}

} // namespace

DriveKind ClassifyMount(const std::string& device, const std::string& fileSystemType, bool removable)
{
    const std::string name = fs::path(device).filename().string();
    // Network comes first because the later name test would mistake a share: "//server/srv" ends
    // in "srv", which starts with "sr". The colon test catches "host:/export", and the leading
    // slash rules out local device paths holding a colon.
    if (IsOneOf(fileSystemType, kNetworkTypes) || device.starts_with("//") ||
        (device.find(':') != std::string::npos && !device.starts_with("/"))) {
        return DriveKind::Network;
    }
    if (IsOneOf(fileSystemType, kOpticalTypes) || name.starts_with("sr") || name.starts_with("scd")) {
        return DriveKind::Optical;
    }
    if (IsOneOf(fileSystemType, kMemoryTypes)) {
        return DriveKind::Ram;
    }
    return removable ? DriveKind::Removable : DriveKind::Fixed;
}

bool IsRemovableBlockDevice(const fs::path& sysClassBlock, const std::string& deviceName)
{
    // A slash would lead out of the sysfs folder.
    if (deviceName.empty() || deviceName.find('/') != std::string::npos) {
        return false;
    }
    std::error_code ec;
    const fs::path device = fs::canonical(sysClassBlock / deviceName, ec);
    if (ec) {
        return false;
    }
    // Only the whole disk has the "removable" flag. A partition's folder lies inside its disk's,
    // so "sdb1" resolves to ".../sdb/sdb1" and the flag is read from ".../sdb/removable".
    if (fs::exists(device / "partition", ec)) {
        return ReadFlag(device.parent_path() / "removable");
    }
    return ReadFlag(device / "removable");
}

DriveKind GetDriveKind(const fs::path& path)
{
    const fs::path existing = ExistingAncestor(path);
    if (existing.empty()) {
        return DriveKind::Unknown;
    }
    const QStorageInfo storage(PathText(existing));
    return storage.isValid() ? KindOf(storage) : DriveKind::Unknown;
}

bool IsOfferedMount(const fs::path& root, DriveKind kind)
{
    if (kind == DriveKind::Unknown || kind == DriveKind::Optical) {
        return false;
    }
    const fs::path normal = root.lexically_normal();
    const auto below = [&](std::string_view folder) {
        // Compares whole path parts: seen from "/dev", "/device" is "../device" and so not below,
        // while "/dev" itself gives "." and counts as below.
        const fs::path relative = normal.lexically_relative(fs::path(folder));
        return !relative.empty() && *relative.begin() != "..";
    };
    // "/run/media" is asked first, since it lies below "/run" and would be refused with it.
    return below("/run/media") || std::none_of(kSystemMounts.begin(), kSystemMounts.end(), below);
}

std::vector<MountedVolume> ListMountedVolumes()
{
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        // Volumes that are read-only or not ready are left out before their kind is worked out.
        if (!storage.isValid() || !storage.isReady() || storage.isReadOnly()) {
            continue;
        }
        MountedVolume volume{fs::path(PathBytes(storage.rootPath())), KindOf(storage)};
        if (IsOfferedMount(volume.root, volume.kind)) {
            volumes.push_back(std::move(volume));
        }
    }
    return volumes;
}
