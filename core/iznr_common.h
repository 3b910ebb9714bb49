#pragma once

#include "platform/user_interface.h"

#include <cstdint>
#include <functional>
#include <string>

// Called with the path of each file or directory a walk or a deletion reaches.
using PathCallback = std::function<void(const std::string& path)>;

// The file-system services the VDB, the VDB list, the root and the modules share: directory trees,
// free space, existence tests, GUID texts, and the recursive copy, count, walk and delete, also of a
// recorder data tree by minute key. Paths are absolute; both '/' and '\' end a directory text.
// Entries whose names begin with "." are passed over, and no symbolic link to a directory is followed.
//
// The existence tests leave errno at ENOENT when nothing has the name and at EEXIST when something of
// the other kind has it; a path that is not absolute gives EINVAL.
class IZnrCommon
{
public:
    virtual ~IZnrCommon() = default;

    // Makes the directory and its missing parents; true when it exists as a directory afterwards, else
    // false with errno telling why.
    virtual bool CreateDirectoryTree(const std::string& path) = 0;
    // Of the file system that holds the path, or its nearest existing parent: total bytes, the bytes
    // the caller may still use, and the block size.
    virtual bool GetDiskFreeSpace(const std::string& path, std::uint64_t& totalBytes,
                                  std::uint64_t& freeBytes, std::uint64_t& clusterBytes) = 0;
    // Names are trimmed of white space at both ends; directories need no trailing separator.
    virtual bool SubdirectoryExists(const std::string& name, const std::string& parent) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual bool FileExistsIn(const std::string& name, const std::string& directory) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // A new GUID as "XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX" (the third group in lower case); false, with
    // the text untouched, when the system gives none.
    virtual bool MakeGuidText(std::string& text) = 0;
    // Removes every trailing '\' and '/'.
    virtual bool RemoveTrailingBackslash(std::string& text) = 0;
    // Appends '/' unless the text ends in a separator; false, with nothing appended, for the empty text.
    virtual bool AddTrailingBackslash(std::string& text) = 0;

    // Copies the source tree into the target (made when missing), replacing files and leaving every copy
    // writable by its owner. Goes on past a file that cannot be copied; false when any could not, or when
    // the target lies inside the source. The counter (this call's own when null) counts the copied
    // files and is handed to the callback after each.
    virtual bool CopyTree(const std::string& source, const std::string& target,
                          const ProgressCallback& callback, std::int64_t* counter) = 0;
    // Adds every file under the directory to the count and its size to the bytes; with cluster bytes,
    // its size rounded up to whole clusters to the allocated bytes. False when the directory cannot be read.
    virtual bool CountFiles(const std::string& directory, std::uint64_t& bytes, std::int64_t& files,
                            std::uint64_t clusterBytes, std::uint64_t& allocatedBytes,
                            const ProgressCallback& callback) = 0;
    // A directory before its contents; the directory itself unless skipFirst. False when it cannot be read.
    virtual bool ForEachFile(const std::string& directory, const PathCallback& onFile,
                             const PathCallback& onDirectory, bool skipFirst) = 0;
    // Deletes the files whose names match the pattern ('*' and '?', case-blind; "*.*" is every name)
    // and the trees of the directories that do. False when none matches or one stays.
    virtual bool DeleteFiles(const std::string& directory, const std::string& pattern) = 0;
    // Deletes the directory and everything in it, a symbolic link as the link itself; false when the
    // directory is a link, cannot be read, or is still there afterwards.
    virtual bool DeleteTree(const std::string& directory, const PathCallback& callback) = 0;
    // The files of the minute directories from the first key to the last, then every file at the top
    // of the root and in its directories that are not minute levels (two digits). False when the last
    // key is below the first. The callback hears the count after every 50th minute file and after
    // each file at the top.
    virtual bool CountHourDirectories(const std::string& root, std::uint32_t firstKey, std::uint32_t lastKey,
                                      std::uint64_t& bytes, std::int64_t& files,
                                      const ProgressCallback& callback) = 0;
    // Copies what CountHourDirectories counts: the minute folders of the range that the source has, and
    // the files and folders beside them. A minute file that cannot be read is left out and handed to
    // onUnreadable as its path, a line end and the cause; a copy that cannot be written is handed to
    // onUnwritten the same way, as the copy's path and the cause. False when the last key is below the
    // first or a copy failed otherwise.
    virtual bool CopyHourDirectories(const std::string& source, const std::string& target,
                                     std::uint32_t firstKey, std::uint32_t lastKey,
                                     const ProgressCallback& callback, const PathCallback& onUnreadable,
                                     const PathCallback& onUnwritten) = 0;
};
