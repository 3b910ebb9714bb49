#include "dialogs/store_writes.h"

#include "core/izennorith.h"
#include "platform/message_box.h"
#include "platform/stored_path.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The path with its links resolved, as far as they can be; the path as it is written otherwise.
fs::path Resolved(const fs::path& path)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

bool IsInStore(const std::string& path, const std::string& store)
{
    const std::optional<fs::path> file = NormalisedPath(path);
    const std::optional<fs::path> folder = NormalisedPath(store);
    return file && folder && (IsWithin(*file, *folder) || IsWithin(Resolved(*file), Resolved(*folder)));
}

} // namespace

bool MayWriteAt(const std::string& path)
{
    IZennorith* root = GetZennorith();
    const std::string store = root ? root->GetDbStoreDirectory() : std::string();
    if (!IsInStore(path, store)) {
        return true;
    }
    if (root->IsStoreLeft()) {
        AppMessageBox("\"" + path + "\" lies in the database store \"" + store +
                      "\", which this program leaves untouched.\nChoose another folder.");
        return false;
    }
    return root->HoldsStore();
}
