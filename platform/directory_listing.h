#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Recorder media come from Windows, whose names are case-blind: "VDR.dat", "vdrexport.txt", "*.zip"
// are looked up without regard to case, through the lower-case names a listing matches. Listings are
// sorted by name, so "the first file the listing returns" is the same on every run.

// A symbolic link is reported as a link, never as what it points to: nothing under a recorder tree or
// the store is followed through one.
struct DirectoryEntry
{
    std::string name;
    bool directory = false; // a directory itself, not a link to one
    bool link = false;
};

// The text with A-Z made a-z; other bytes stay.
std::string LowerCase(std::string text);

// The entries whose lower-case name the match accepts (all without one), sorted by name; empty when
// the directory cannot be read.
std::vector<DirectoryEntry>
ListDirectory(const std::filesystem::path& directory,
              const std::function<bool(const std::string& lowerName)>& match = {});
