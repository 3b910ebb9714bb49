/*
 * Forwards both storage questions to free functions and keeps no state.
 */
#include "platform/storage.h"

DriveKind CSystemStorage::GetDriveKind(const std::filesystem::path& path) const
{
    // Without the leading :: the method would call itself without end.
    return ::GetDriveKind(path);
}

std::vector<MountedVolume> CSystemStorage::GetMountedVolumes() const
{
    return ListMountedVolumes();
}
