#pragma once

#include <cstdint>
#include <string>

// One VDB configuration of the demo maker. A stored one keeps its files in the folder named by its UUID
// below "demomaker" of the configuration directory; in a session an entry without UUID stands for the
// VDB's configuration as it is when the copy is written.
struct CConfigInfo
{
    std::string uuid;
    std::string name;
    std::string db;         // the VDB's identifier
    std::uint32_t time = 0; // seconds since 1970 (UTC)
};
