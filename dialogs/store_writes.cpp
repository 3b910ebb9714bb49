/*
 * Answers, before a write starts, whether a path or folder can take it. MayWriteAt asks the root
 * about the database store, while the others try the file system and show the cause of a failure
 * in a box. CheckFileFolder combines MakeFolder and CheckFolderWritable, then removes the folders
 * it made.
 */
#include "dialogs/store_writes.h"

#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/text_utils.h"
#include "platform/crlf_text_file.h"
#include "platform/disk_space.h"
#include "platform/message_box.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

bool MayWriteAt(const std::string& path)
{
    IZennorith* root = GetZennorith();
    if (!root || !root->IsInStore(path)) {
        return true;
    }
    if (root->IsStoreLeft()) {
        AppMessageBox("\"" + path + "\" lies in the database store \"" + root->GetDbStoreDirectory() +
                      "\", which this program leaves untouched.\nChoose another folder.");
        return false;
    }
    return root->MayWriteAt(path);
}

bool MakeFolder(IZnrCommon& common, const std::string& folder)
{
    if (common.CreateDirectoryTree(folder)) {
        return true;
    }
    // Kept at once, since building the message may change errno.
    const int cause = errno;
    ErrorBox(
        StringFormat("ERROR: Directory \"%s\" cannot be created\n%s", folder.c_str(), std::strerror(cause)));
    return false;
}

bool CheckFolderWritable(const std::string& folder)
{
    const std::string cause = WhyFolderCannotBeWritten(folder);
    if (cause.empty()) {
        return true;
    }
    ErrorBox(StringFormat("ERROR: Directory \"%s\" cannot be written\n%s", folder.c_str(), cause.c_str()));
    return false;
}

bool CheckFileFolder(const std::string& file)
{
    IZennorith* root = GetZennorith();
    IZnrCommon* common = root ? root->GetCommon() : nullptr;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!common) {
        return true;
    }
    if (common->DirectoryExists(folder.string())) {
        return CheckFolderWritable(folder.string());
    }
    // Taken before MakeFolder, after which nothing would be missing.
    const std::vector<std::filesystem::path> missing = MissingFolders(folder);
    const bool writable = MakeFolder(*common, folder.string()) && CheckFolderWritable(folder.string());
    std::error_code error;
    for (const std::filesystem::path& made : missing) {
        // This removes only an empty folder, so the list has to name children before parents: with
        // just /a there, /a/b/c needs c first, then b. Failures go to the error code and do not
        // change the answer.
        std::filesystem::remove(made, error);
    }
    return writable;
}
