#pragma once

#include "platform/drive_kind.h"

#include <filesystem>
#include <vector>

// What the program asks about the machine's file systems where a test must give the answers: the
// kind of drive that holds a path and the mounted file systems a copy can go to.
class IStorage
{
public:
    virtual ~IStorage() = default;

    virtual DriveKind GetDriveKind(const std::filesystem::path& path) const = 0;
    virtual std::vector<MountedVolume> GetMountedVolumes() const = 0;
};

// The machine's own answers (platform/drive_kind.h).
class CSystemStorage final : public IStorage
{
public:
    DriveKind GetDriveKind(const std::filesystem::path& path) const override;
    std::vector<MountedVolume> GetMountedVolumes() const override;
};
