#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class QProcess;

// How a folder is made read-only, as recorder media come.
enum class ReadOnlyWay
{
    // Seen through a read-only bind mount in a mount namespace of its own, which a helper process holds
    // (unshare); the folder is then reached below /proc/<pid>/root.
    Mount,
    // The write permissions taken from everything in it. Root, whom permissions do not stop, meanwhile
    // does without CAP_DAC_OVERRIDE on the calling thread.
    Permissions
};

// A folder that cannot be written for as long as this lives; then as it was. Where the way cannot be
// had, Path() is empty and SkipReason() says why.
class ReadOnlyFolder
{
public:
    ReadOnlyFolder(const std::filesystem::path& folder, ReadOnlyWay way);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Where the folder is seen read-only.
    const std::filesystem::path& Path() const { return m_path; }
    const std::string& SkipReason() const { return m_skipReason; }

private:
    void Mount(const std::filesystem::path& folder);
    void TakePermissions(const std::filesystem::path& folder);

    std::filesystem::path m_path;
    std::string m_skipReason;
    std::unique_ptr<QProcess> m_helper;
    std::map<std::filesystem::path, std::filesystem::perms> m_perms;
    unsigned m_effective[2] = {};
    bool m_capsChanged = false;
};
