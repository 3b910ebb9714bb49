#pragma once

#include <filesystem>
#include <string>

// A folder filled beside its place and put there only when whole. The work is a hidden folder of its
// own next to the place, made with the place's missing parents; Finish moves it to the place and never
// replaces what is there by then. Unless finished, the work and the parents made for it go with this
// object, so a failure leaves nothing new behind.
class CStagedFolder
{
public:
    explicit CStagedFolder(std::filesystem::path place);
    ~CStagedFolder();
    CStagedFolder(const CStagedFolder&) = delete;
    CStagedFolder& operator=(const CStagedFolder&) = delete;

    // False with the system's cause where the work folder cannot be made.
    bool Make(std::string& cause);
    const std::filesystem::path& Work() const { return m_work; }
    // False with the system's cause where the work cannot be moved to the place.
    bool Finish(std::string& cause);
    // As Finish, but a folder standing in the place is exchanged with the work at once and then removed;
    // a file or a link there is not replaced.
    bool FinishReplacing(std::string& cause);

private:
    std::filesystem::path m_place;
    std::filesystem::path m_work;
    std::filesystem::path m_firstMade;
    bool m_finished = false;
};
