#pragma once

#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <filesystem>

// The process works in the folder "work" of a temporary folder while this lives, then where it worked
// before. What a relative path names lands there or beside it: Listing() shows the whole temporary
// folder.
class WorkingFolder
{
public:
    WorkingFolder() : m_before(std::filesystem::current_path())
    {
        std::filesystem::create_directory(Path());
        std::filesystem::current_path(Path());
    }
    ~WorkingFolder() { std::filesystem::current_path(m_before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    std::filesystem::path Path() const { return std::filesystem::path(m_dir.path().toStdString()) / "work"; }
    TreeListing Listing() const { return ListTree(m_dir.path().toStdString()); }

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_before;
};
