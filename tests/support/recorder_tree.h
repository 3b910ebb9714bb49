#pragma once

#include "core/time_value.h"

#include <cstdint>
#include <filesystem>
#include <string>

// A simulated recorder data tree for tests and benchmarks: "vdrexport.txt" and one minute folder
// per minute, written by the recorder-file simulator with a fixed clock and seed, so the same
// options always give the same bytes. The recording starts at 1999-09-30 18:00:00 plus the
// simulator's start delay (under a second).
struct RecorderTreeOptions
{
    int minutes = 3;
    int timeStep = 100; // milliseconds
    int firstFolder = 0;
    bool everyKind = false; // every sentence kind and the error records, as "Use All" sets them
    std::string baseName = "Simulated#";
};

// Writes the tree below location and returns its base folder; an empty path (and a test failure)
// when the simulator refused.
std::filesystem::path MakeRecorderTree(const std::filesystem::path& location,
                                       const RecorderTreeOptions& options = {});

// Sets the file's last-write time (a time of day counted as UTC).
void SetWriteTime(const std::filesystem::path& file, CTimeValue time);

// Gives the logs of the minutes first..first+count-1 below the tree the last-write times a recorder
// leaves: a minute apart, the first at `written`. Minutes without a "vdrevent.log" are passed over.
void StampMinuteLogs(const std::filesystem::path& tree, std::uint32_t first, int count, CTimeValue written);
