#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ZipFixtureEntry
{
    std::string name; // a name ending in '/' is a folder
    std::string data;
    bool link = false; // stored as a symbolic link to the data
};

// Writes a zip archive of the entries, as a recorder's tools would; a test failure when it cannot.
void MakeZip(const std::filesystem::path& path, const std::vector<ZipFixtureEntry>& entries);
