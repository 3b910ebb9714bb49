#pragma once

#include "support/playback_world.h"

#include <filesystem>
#include <string>
#include <vector>

class CESrc;
class IZennorith;

// One minute in which an Azipod unit at main source 1200, sub source 1 reports its angle every second
// as two generic transducer readings, "Pod sin" and "Pod cos" (two "XDRG" sources), written with six
// decimals. Kept as the recorded texts of the readings, in time order.
struct AzipodRecording
{
    AzipodRecording();

    // The tree below the location, ready to import.
    std::filesystem::path Write(const std::filesystem::path& location) const;
    // The "XDRG" source of the reading ("Pod sin" or "Pod cos") in the root's open VDB, or null.
    static CESrc* Source(IZennorith& root, const std::string& reading);

    FixtureMinute minute;
    std::vector<std::string> sines;
    std::vector<std::string> cosines;
};
