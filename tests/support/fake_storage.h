#pragma once

#include "platform/storage.h"

#include <filesystem>
#include <map>
#include <vector>

// Drive kinds and mounted file systems given by the test: a path takes the kind of the longest folder
// of `kinds` it lies in, else `otherKind`.
class FakeStorage : public IStorage
{
public:
    std::map<std::filesystem::path, DriveKind> kinds;
    DriveKind otherKind = DriveKind::Fixed;
    std::vector<MountedVolume> volumes;

    DriveKind GetDriveKind(const std::filesystem::path& path) const override
    {
        DriveKind kind = otherKind;
        std::size_t longest = 0;
        for (const auto& [folder, folderKind] : kinds) {
            const auto relative = path.lexically_normal().lexically_relative(folder);
            const std::size_t length = folder.native().size();
            if (!relative.empty() && *relative.begin() != ".." && length >= longest) {
                kind = folderKind;
                longest = length;
            }
        }
        return kind;
    }
    std::vector<MountedVolume> GetMountedVolumes() const override { return volumes; }
};
