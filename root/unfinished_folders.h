#pragma once

#include <string>
#include <vector>

// The store's note of the folders that an import is making or a delete is removing, kept in the store
// while the operation runs. An operation notes its folders before it makes or removes anything and
// forgets them once it has ended, so a program killed on the way leaves the note behind; the next read
// of the VDB list removes each noted folder that no row names (CVDBList::Read).
class CUnfinishedFolders
{
public:
    static constexpr const char* kFileName = "unfinished.znr";

    explicit CUnfinishedFolders(const std::string& store);

    // Adds the folders to the note, which is written whole before anything else happens; false when
    // it cannot be, after an error box naming the file.
    bool Note(const std::vector<std::string>& folders);
    // Takes the folders off the note; the note goes when none is left.
    void Forget(const std::vector<std::string>& folders);
    // The noted folders, each normalised once, here (platform/stored_path.h); none without a note, and
    // none from a note that is no regular file of its own.
    std::vector<std::string> Read() const;

private:
    bool Write(const std::vector<std::string>& folders) const;

    std::string m_path;
};
