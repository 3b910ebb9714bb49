/*
 * Reads the fixture VDB's files, copies them into a folder for a test and registers the types they
 * refer to.
 */
#include "support/fixture_vdb.h"

#include "core/event_types.h"
#include "events/event_groups.h"
#include "root/zennorith.h"
#include "support/file_bytes.h"

#include <filesystem>

std::string FixtureVdbFile(const std::string& name)
{
    return ReadFileBytes(std::string(ZNR_TEST_DATA "/vdb/") + name);
}

void RegisterFixtureTypes(CZennorith& root)
{
    CEventTypeRecord record;
    record.name = "NMEA";
    root.GetEventTypes()->Register(record, false);
    // The record is reused, so NMEA must be registered before groups is filled, or it would get
    // the heading group too.
    record.name = "HDT";
    record.groups = {GROUP_COURSE_HEADING};
    root.GetEventTypes()->Register(record, false);
    root.GetChannelTypes()->Register({11}, 2, {4}, "GENERIC", "", nullptr, 0, 0);
    root.GetEventTypes()->Finalise();
    root.GetChannelTypes()->Finalise();
}

std::string LayVdb(const std::string& path)
{
    std::filesystem::create_directories(path);
    for (const char* file : kFixtureVdbFiles) {
        WriteFileBytes(path + "/" + file, FixtureVdbFile(file));
    }
    return path;
}
