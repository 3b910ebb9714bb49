/*
 * Chooses the export folder and recognises paths in the recorder's tree. Both answers rest on
 * IsRecorderTree, which holds for a data directory that is set and lies outside the store.
 */
#include "channels/export_places.h"

#include "core/ivdb.h"
#include "platform/disk_space.h"
#include "platform/stored_path.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool IsRecorderTree(const std::string& dataDirectory, const std::string& store)
{
    return !dataDirectory.empty() && !PathInStore(dataDirectory, store);
}

} // namespace

std::string DefaultExportFolder(const IVdb& vdb, const std::string& store)
{
    std::string folder = vdb.GetSecondDirectory();
    // A copy on a read-only mount is passed over too, since exports could not be written there.
    if (IsRecorderTree(folder, store) || folder.empty() || IsReadOnlyMount(folder)) {
        folder = vdb.GetDirectory();
    }
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool IsInRecorderTree(const std::string& path, const IVdb& vdb, const std::string& store)
{
    const std::string& data = vdb.GetSecondDirectory();
    // A data directory inside the store is no recorder tree, so no path counts as lying in one.
    if (!IsRecorderTree(data, store)) {
        return false;
    }
    const std::optional<fs::path> file = NormalisedPath(path);
    const std::optional<fs::path> tree = NormalisedPath(data);
    if (!file || !tree) {
        return false;
    }
    return IsWithinResolved(*file, *tree);
}
