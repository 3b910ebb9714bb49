#pragma once

#include "demomaker/config_info.h"
#include "demomaker/range_info.h"

#include <cstdint>
#include <list>
#include <string>

// One demonstration session: where its copy goes, its work folder, and the ranges and configurations
// the copy carries, in the order they were added. Positions in its lists are element pointers, valid
// until the element is removed.
struct CDiskSession
{
    std::string path; // a burner's copy: the copy's folder in the image; else the destination folder
    std::string temp; // the work folder
    std::string name;
    std::string uuid;
    std::uint32_t time = 0; // creation, seconds since 1970 (UTC)
    char mediaLetter = 0;   // a drive letter, a digit that numbers a burner, or 0 for none
    int driveType = 0;      // the Windows drive-type code of the medium (2 to 6; a burner counts as 5)
    int mediaTypeIndex = 0; // the media page's "Media type:"; not stored
    bool stored = false;    // read from the file, or a working copy of a stored session
    std::list<CRangeInfo> ranges;
    std::list<CConfigInfo> configurations;
};
