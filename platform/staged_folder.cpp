#include "platform/staged_folder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Cause(int error)
{
    return std::generic_category().message(error);
}

// The outermost folder of the path that is not there yet; empty when the path is there.
fs::path FirstMissing(const fs::path& path)
{
    fs::path missing;
    std::error_code ec;
    for (fs::path at = path; !fs::exists(fs::symlink_status(at, ec)); at = at.parent_path()) {
        missing = at;
        if (!at.has_relative_path()) {
            break;
        }
    }
    return missing;
}

} // namespace

CStagedFolder::CStagedFolder(fs::path place) : m_place(std::move(place)) {}

CStagedFolder::~CStagedFolder()
{
    if (m_finished) {
        return;
    }
    std::error_code ec;
    for (const fs::path& made : {m_work, m_firstMade}) {
        if (!made.empty()) {
            fs::remove_all(made, ec);
        }
    }
}

bool CStagedFolder::Make(std::string& cause)
{
    const fs::path parent = m_place.parent_path();
    m_firstMade = FirstMissing(parent);
    std::error_code ec;
    if (!m_firstMade.empty() && !fs::create_directories(parent, ec)) {
        cause = ec ? ec.message() : Cause(EEXIST);
        return false;
    }
    // Made with the rights any new folder gets, as the place would have been.
    const std::string stem = "." + m_place.filename().string() + "." + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path work = parent / (stem + std::to_string(attempt));
        if (mkdir(work.c_str(), 0777) == 0) {
            m_work = work;
            return true;
        }
        if (errno != EEXIST) {
            cause = Cause(errno);
            return false;
        }
    }
    cause = Cause(EEXIST);
    return false;
}

bool CStagedFolder::Finish(std::string& cause)
{
    int moved = renameat2(AT_FDCWD, m_work.c_str(), AT_FDCWD, m_place.c_str(), RENAME_NOREPLACE);
    // A file system that cannot be asked not to replace still refuses to move a folder over a
    // non-empty one.
    if (moved != 0 && errno == EINVAL) {
        moved = std::rename(m_work.c_str(), m_place.c_str());
    }
    if (moved != 0) {
        cause = Cause(errno);
        return false;
    }
    m_finished = true;
    return true;
}

bool CStagedFolder::FinishReplacing(std::string& cause)
{
    struct stat standing
    {
    };
    if (lstat(m_place.c_str(), &standing) != 0) {
        if (errno == ENOENT) {
            return Finish(cause);
        }
        cause = Cause(errno);
        return false;
    }
    if (!S_ISDIR(standing.st_mode)) {
        cause = Cause(ENOTDIR);
        return false;
    }
    if (renameat2(AT_FDCWD, m_work.c_str(), AT_FDCWD, m_place.c_str(), RENAME_EXCHANGE) != 0) {
        cause = Cause(errno);
        return false;
    }
    m_finished = true;
    // The work's name now holds the earlier folder.
    std::error_code ec;
    fs::remove_all(m_work, ec);
    return true;
}
