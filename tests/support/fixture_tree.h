#pragma once

#include "support/playback_world.h"

#include <filesystem>
#include <vector>

// A recorder data tree of hand-made minutes to import: the minutes' logs (WriteFixtureMinutes) and a
// "vdrexport.txt" of configuration 3 that names every main and sub source their recorded lines
// ("13,offset,main,sub,...") come from. Returns the tree's folder below the location.
std::filesystem::path WriteFixtureTree(const std::filesystem::path& location,
                                       const std::vector<FixtureMinute>& minutes);
