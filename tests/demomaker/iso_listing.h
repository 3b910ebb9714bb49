#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

// What an ISO 9660 image file holds, read with libisofs by its Joliet names.
struct IsoListing
{
    bool read = false;
    bool joliet = false;
    std::string volumeId;
    std::uint32_t blocks = 0; // as its primary volume descriptor gives them
    // Every file and folder, '/'-separated from the root; folders end with '/'.
    std::set<std::string> tree;
    // Each file's size.
    std::map<std::string, long long> sizes;
};

IsoListing ReadIsoListing(const std::filesystem::path& image);
