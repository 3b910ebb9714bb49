#include "core/vdb_data_file.h"

#include "core/ivdb.h"
#include "platform/directory_listing.h"
#include "platform/path_containment.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>

namespace {

// Decoders look for their files at every sentence while they lack them, and a data folder holds a
// folder per recorded minute: its names are listed once and kept while the folder is unchanged. A
// listing is trusted only once the folder's last change lies well before it was taken, as a change in
// the same clock tick as the listing would leave the same time behind.
thread_local int t_steadyDepth = 0;
thread_local std::uint64_t t_steadyGeneration = 0;

class CFolderNames
{
public:
    std::optional<std::string> Find(const std::string& folder, const std::string& name)
    {
        if (t_steadyDepth == 0 || m_steadyIn != t_steadyGeneration || folder != m_folder) {
            struct stat status
            {
            };
            if (::stat(folder.c_str(), &status) != 0) {
                return std::nullopt;
            }
            if (!IsCurrent(folder, status)) {
                Read(folder, status);
            }
            m_steadyIn = t_steadyDepth > 0 ? t_steadyGeneration : 0;
        }
        const auto [first, last] = m_names.equal_range(LowerCase(name));
        auto chosen = first;
        for (auto it = first; it != last; ++it) {
            if (it->second.name == name) {
                chosen = it;
            }
        }
        if (chosen == last || chosen->second.link) {
            return std::nullopt;
        }
        return chosen->second.name;
    }

private:
    static constexpr std::time_t kSettledSeconds = 2;

    static bool Same(const timespec& a, const timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }

    bool IsCurrent(const std::string& folder, const struct stat& status) const
    {
        return folder == m_folder && status.st_ino == m_status.st_ino && status.st_dev == m_status.st_dev &&
               Same(status.st_mtim, m_status.st_mtim) && Same(status.st_ctim, m_status.st_ctim) &&
               status.st_mtim.tv_sec + kSettledSeconds < m_readAt;
    }

    void Read(const std::string& folder, const struct stat& status)
    {
        m_folder = folder;
        m_status = status;
        m_readAt = std::time(nullptr);
        m_names.clear();
        for (DirectoryEntry& entry : ListDirectory(folder)) {
            m_names.emplace(LowerCase(entry.name), std::move(entry));
        }
    }

    std::string m_folder;
    // The steady span in which the folder was last asked for its state; 0 for none.
    std::uint64_t m_steadyIn = 0;
    struct stat m_status
    {
    };
    std::time_t m_readAt = 0;
    // Lower-case name to the entries spelt so, in the listing's order.
    std::multimap<std::string, DirectoryEntry> m_names;
};

} // namespace

std::string FindVdbDataFile(const IVdb* vdb, const std::string& name)
{
    if (vdb == nullptr || vdb->GetSecondDirectory().empty()) {
        return {};
    }
    const std::string& folder = vdb->GetSecondDirectory();
    if (!IsContainedName(name) || name.find_first_of("/\\") != std::string::npos) {
        const auto path = FindContainedPath(folder, name);
        return path ? path->string() : std::string();
    }
    // A listing a thread: the import scan's threads ask at every sentence, and would wait on each other.
    thread_local CFolderNames names;
    const std::optional<std::string> found = names.Find(folder, name);
    return found ? (std::filesystem::path(folder) / *found).string() : std::string();
}

CSteadyDataFolders::CSteadyDataFolders()
{
    if (t_steadyDepth++ == 0) {
        ++t_steadyGeneration;
    }
}

CSteadyDataFolders::~CSteadyDataFolders()
{
    --t_steadyDepth;
}
