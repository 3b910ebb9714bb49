/*
 * Forwards each file operation to a real CZnrCommon held by value and returns its result
 * unchanged. A fake derives from this class and overrides just the operations it changes; the
 * others go on working on the real file system. Output references, counters and callbacks are
 * passed straight through, so the real object fills and calls them directly.
 */
#pragma once

#include "root/znr_common.h"

// The root's file services, every operation handed to the real ones, for fakes that change one or two
// of them (a drive with little room, a guard around deletes).
class DelegatingCommon : public IZnrCommon
{
public:
    bool CreateDirectoryTree(const std::string& path) override { return real.CreateDirectoryTree(path); }
    // The three outputs have one type, so a swapped order would still compile; keep them in the
    // order of the interface.
    bool GetDiskFreeSpace(const std::string& path, std::uint64_t& totalBytes, std::uint64_t& freeBytes,
                          std::uint64_t& clusterBytes) override
    {
        return real.GetDiskFreeSpace(path, totalBytes, freeBytes, clusterBytes);
    }
    bool SubdirectoryExists(const std::string& name, const std::string& parent) override
    {
        return real.SubdirectoryExists(name, parent);
    }
    bool DirectoryExists(const std::string& path) override { return real.DirectoryExists(path); }
    bool FileExistsIn(const std::string& name, const std::string& directory) override
    {
        return real.FileExistsIn(name, directory);
    }
    bool FileExists(const std::string& path) override { return real.FileExists(path); }
    bool MakeGuidText(std::string& text) override { return real.MakeGuidText(text); }
    bool RemoveTrailingBackslash(std::string& text) override { return real.RemoveTrailingBackslash(text); }
    bool AddTrailingBackslash(std::string& text) override { return real.AddTrailingBackslash(text); }
    // The counter pointer goes on as it came, null included.
    bool CopyTree(const std::string& source, const std::string& target, const ProgressCallback& callback,
                  std::int64_t* counter) override
    {
        return real.CopyTree(source, target, callback, counter);
    }
    // Here clusterBytes is an input passed by value, standing between outputs, unlike in
    // GetDiskFreeSpace, where it is an output.
    bool CountFiles(const std::string& directory, std::uint64_t& bytes, std::int64_t& files,
                    std::uint64_t clusterBytes, std::uint64_t& allocatedBytes,
                    const ProgressCallback& callback) override
    {
        return real.CountFiles(directory, bytes, files, clusterBytes, allocatedBytes, callback);
    }
    bool ForEachFile(const std::string& directory, const PathCallback& onFile,
                     const PathCallback& onDirectory, bool skipFirst) override
    {
        return real.ForEachFile(directory, onFile, onDirectory, skipFirst);
    }
    bool DeleteFiles(const std::string& directory, const std::string& pattern) override
    {
        return real.DeleteFiles(directory, pattern);
    }
    bool DeleteTree(const std::string& directory, const PathCallback& callback) override
    {
        return real.DeleteTree(directory, callback);
    }
    bool CountHourDirectories(const std::string& root, std::uint32_t firstKey, std::uint32_t lastKey,
                              std::uint64_t& bytes, std::int64_t& files,
                              const ProgressCallback& callback) override
    {
        return real.CountHourDirectories(root, firstKey, lastKey, bytes, files, callback);
    }
    // Both path callbacks have one type, as do both keys: swapping either pair would compile and
    // go unnoticed.
    bool CopyHourDirectories(const std::string& source, const std::string& target, std::uint32_t firstKey,
                             std::uint32_t lastKey, const ProgressCallback& callback,
                             const PathCallback& onUnreadable, const PathCallback& onUnwritten) override
    {
        return real.CopyHourDirectories(source, target, firstKey, lastKey, callback, onUnreadable,
                                        onUnwritten);
    }

    // Public, so that a fake or its test can reach the real operation past an override. It is an
    // object of its own: where one of its operations calls another of its own, it gets its own
    // version, not the fake's override.
    CZnrCommon real;
};
