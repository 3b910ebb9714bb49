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
    // it cannot be, with why, naming the file and the cause, for the caller's one message. A note that
    // is a symbolic link is refused and never written through.
    bool Note(const std::vector<std::string>& folders, std::string& failure);
    // Takes the folders off the note; the note goes when none is left. Whether the note holds none of
    // them now.
    bool Forget(const std::vector<std::string>& folders);
    // The noted folders, each normalised once, here (platform/stored_path.h); none without a note, and
    // none from a note that is no regular file of its own.
    std::vector<std::string> Read() const;
    // Why the note is refused, RefusedText when it is a symbolic link; empty when it is not.
    std::string Refusal() const;

private:
    bool Write(const std::vector<std::string>& folders, std::string& failure) const;

    std::string m_path;
};
