#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>

// Nothing under a recorder tree or the database store is followed through a symbolic link: the walks
// that copy, count, scan and unpack skip a link and note its path here. While a CSkippedLinks lives
// (the outermost one of the thread gathers for the ones inside it), the notes are kept and shown as one
// error box when it ends, one line per path however often the path was met; a note made while none
// lives is shown at once.
class CSkippedLinks
{
public:
    CSkippedLinks();
    ~CSkippedLinks();
    CSkippedLinks(const CSkippedLinks&) = delete;
    CSkippedLinks& operator=(const CSkippedLinks&) = delete;

    static void Note(const std::filesystem::path& link);
    // The paths this one gathered so far, which it then no longer shows; none when an outer one gathers.
    std::set<std::string> TakePaths() { return std::exchange(m_paths, {}); }
    // The box's text for the paths.
    static std::string Text(const std::set<std::string>& paths);
    // The box's text for a file or folder of the store or a VDB that is refused, not skipped, because
    // it is a link: what the program reads or writes there would be another file.
    static std::string RefusedText(const std::filesystem::path& link);

private:
    CSkippedLinks* m_outer;
    std::set<std::string> m_paths;
};
