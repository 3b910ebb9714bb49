/*
 * Checks how mounts are sorted into kinds and which of them are offered to the user.
 * Classification and the offer rule are called with plain values from tables, while the removable
 * flag is read from a small imitation of the kernel's device tree, built in a temporary directory.
 * The path lookup and the volume listing use the real mounts of the machine, so their tests
 * compare results with each other or with the offer rule instead of naming volumes.
 */
#include "platform/drive_kind.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(ClassifyMount, TellsNetworkOpticalRemovableAndFixedMounts)
{
    struct Case
    {
        const char* device;
        const char* type;
        bool removable;
        DriveKind kind;
    };
    for (const Case& c : {
             // The file system type can outrank the removable flag: /dev/sr0 is Optical with the
             // flag set or not, and so is an ISO image on a loop device.
             Case{"/dev/sda1", "ext4", false, DriveKind::Fixed},
             Case{"/dev/sdb1", "vfat", true, DriveKind::Removable},
             Case{"/dev/sr0", "iso9660", true, DriveKind::Optical},
             Case{"/dev/sr0", "udf", false, DriveKind::Optical},
             Case{"/dev/loop3", "iso9660", false, DriveKind::Optical},
             Case{"server:/export", "nfs4", false, DriveKind::Network},
             Case{"//server/share", "cifs", false, DriveKind::Network},
             Case{"user@host:/data", "fuse.sshfs", false, DriveKind::Network},
             Case{"overlay", "overlay", false, DriveKind::Fixed},
             Case{"tmpfs", "tmpfs", false, DriveKind::Ram},
             Case{"none", "ramfs", false, DriveKind::Ram},
         }) {
        EXPECT_EQ(ClassifyMount(c.device, c.type, c.removable), c.kind) << c.device << " " << c.type;
    }
}

TEST(IsRemovableBlockDevice, ReadsTheDiskFlagAlsoForItsPartitions)
{
    QTemporaryDir dir;
    const fs::path sys(dir.path().toStdString());
    const fs::path devices = sys / "devices";
    // A partition's folder lies inside its disk's folder and only the disk gets a "removable"
    // file, so the answer for sdb1 has to come from one level up.
    fs::create_directories(devices / "sdb" / "sdb1");
    fs::create_directories(devices / "sda" / "sda1");
    WriteFileBytes(devices / "sdb" / "removable", "1\n");
    WriteFileBytes(devices / "sda" / "removable", "0\n");
    WriteFileBytes(devices / "sdb" / "sdb1" / "partition", "1\n");
    // This file holds 1 while the disk's flag is 0, so reading the wrong file for sda1 would show
    // as true.
    WriteFileBytes(devices / "sda" / "sda1" / "partition", "1\n");
    const fs::path block = sys / "class" / "block";
    fs::create_directories(block);
    for (const auto& [name, target] : {std::pair{"sdb", "sdb"}, {"sdb1", "sdb/sdb1"}, {"sda1", "sda/sda1"}}) {
        // The parent of block/sdb1 is the disk only once the link is resolved; by its text alone
        // it would be the block folder, which has no flag.
        fs::create_directory_symlink(devices / target, block / name);
    }
    EXPECT_TRUE(IsRemovableBlockDevice(block, "sdb"));
    EXPECT_TRUE(IsRemovableBlockDevice(block, "sdb1"));
    EXPECT_FALSE(IsRemovableBlockDevice(block, "sda1"));
    EXPECT_FALSE(IsRemovableBlockDevice(block, "sdc"));
    EXPECT_FALSE(IsRemovableBlockDevice(block, "../devices/sdb"));
}

TEST(GetDriveKind, FindsTheMountOfAPathStillToBeMade)
{
    QTemporaryDir dir;
    const fs::path missing = fs::path(dir.path().toStdString()) / "not" / "yet";
    // Ruling out Unknown first keeps the next check from passing on two failed lookups that merely
    // agree.
    EXPECT_NE(GetDriveKind(missing), DriveKind::Unknown);
    EXPECT_EQ(GetDriveKind(missing), GetDriveKind(dir.path().toStdString()));
}

TEST(IsOfferedMount, LeavesOutTheSystemsOwnMountsAndWhatCannotTakeACopy)
{
    struct Case
    {
        const char* root;
        DriveKind kind;
        bool offered;
    };
    for (const Case& c : {
             // Kind and place both count: Ram is offered at /mnt/ram but not at /run. /run/media
             // is an exception below /run, and /runner shows that a prefix has to end at a whole
             // path step.
             Case{"/", DriveKind::Fixed, true},
             Case{"/home", DriveKind::Fixed, true},
             Case{"/media/usb", DriveKind::Removable, true},
             Case{"/run/media/user/STICK", DriveKind::Removable, true},
             Case{"/mnt/ram", DriveKind::Ram, true},
             Case{"/mnt/share", DriveKind::Network, true},
             Case{"/run", DriveKind::Ram, false},
             Case{"/run/user/1000", DriveKind::Ram, false},
             Case{"/dev/shm", DriveKind::Ram, false},
             Case{"/sys/fs/cgroup", DriveKind::Fixed, false},
             Case{"/proc", DriveKind::Fixed, false},
             Case{"/runner", DriveKind::Fixed, true},
             Case{"/media/cdrom", DriveKind::Optical, false},
             Case{"/somewhere", DriveKind::Unknown, false},
         }) {
        EXPECT_EQ(IsOfferedMount(c.root, c.kind), c.offered) << c.root;
    }
}

TEST(ListMountedVolumes, OffersOnlyWhatIsOfferedAndKnown)
{
    for (const MountedVolume& volume : ListMountedVolumes()) {
        EXPECT_TRUE(volume.root.is_absolute()) << volume.root;
        EXPECT_TRUE(IsOfferedMount(volume.root, volume.kind)) << volume.root;
    }
}

} // namespace
