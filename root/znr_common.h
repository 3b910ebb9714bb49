#pragma once

#include "core/iznr_common.h"

#include <filesystem>
#include <optional>
#include <vector>

// The root's file-system services.
class CZnrCommon final : public IZnrCommon
{
public:
    bool CreateDirectoryTree(const std::string& path) override;
    bool GetDiskFreeSpace(const std::string& path, std::uint64_t& totalBytes, std::uint64_t& freeBytes,
                          std::uint64_t& clusterBytes) override;
    bool SubdirectoryExists(const std::string& name, const std::string& parent) override;
    bool DirectoryExists(const std::string& path) override;
    bool FileExistsIn(const std::string& name, const std::string& directory) override;
    bool FileExists(const std::string& path) override;
    bool MakeGuidText(std::string& text) override;
    bool RemoveTrailingBackslash(std::string& text) override;
    bool AddTrailingBackslash(std::string& text) override;
    bool CopyTree(const std::string& source, const std::string& target, const ProgressCallback& callback,
                  std::int64_t* counter) override;
    bool CountFiles(const std::string& directory, std::uint64_t& bytes, std::int64_t& files,
                    std::uint64_t clusterBytes, std::uint64_t& allocatedBytes,
                    const ProgressCallback& callback) override;
    bool ForEachFile(const std::string& directory, const PathCallback& onFile,
                     const PathCallback& onDirectory, bool skipFirst) override;
    bool DeleteFiles(const std::string& directory, const std::string& pattern) override;
    bool DeleteTree(const std::string& directory, const PathCallback& callback) override;
    bool CountHourDirectories(const std::string& root, std::uint32_t firstKey, std::uint32_t lastKey,
                              std::uint64_t& bytes, std::int64_t& files,
                              const ProgressCallback& callback) override;
    bool CopyHourDirectories(const std::string& source, const std::string& target, std::uint32_t firstKey,
                             std::uint32_t lastKey, const ProgressCallback& callback,
                             const PathCallback& onUnreadable, const PathCallback& onUnwritten) override;

    // A symbolic link is neither a directory nor a file here: nothing is followed through one.
    struct Entry
    {
        std::string name;
        bool directory = false; // a directory itself, not a link to one
        bool file = false;      // a regular file itself, not a link to one
        bool link = false;
        std::uintmax_t size = 0;
    };
    // The directory's entries in name order; nothing when it cannot be read.
    static std::optional<std::vector<Entry>> Entries(const std::filesystem::path& directory);
    static std::vector<Entry> EntriesOrNone(const std::filesystem::path& directory);
    // Copies one file over any file of that name and leaves the copy writable by its owner.
    static bool CopyWritable(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool CopyWritable(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::error_code& error);
    // Copies a VDB directory's files and folders into the target, made when missing, leaving out the
    // minute folders of recorder data; false when something could not be copied, each file that could
    // not be written told to `onUnwritten` with its cause ("<path>\n<cause>").
    static bool CopyVdbFiles(const std::string& source, const std::string& target,
                             const PathCallback& onUnwritten = {});
    // A name of exactly two decimal digits: one level of a minute directory.
    static bool IsMinuteLevelName(const std::string& name);
    // Notes the entry as a skipped link when it is one; true then.
    static bool SkipLink(const Entry& entry, const std::filesystem::path& directory);

private:
    // Whether a folder's copy goes on past a file it cannot write.
    enum class OnFailure
    {
        kGoOn,
        kStop
    };
    bool CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                    const ProgressCallback& callback, std::int64_t& count, const PathCallback& onUnwritten,
                    OnFailure onFailure);
};
