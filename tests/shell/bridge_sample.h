#pragma once

#include "core/ivdb_list.h"
#include "dialogs/idialogs.h"
#include "events/time_index_table.h"
#include "root/zennorith.h"

#include <filesystem>
#include <string>

inline std::filesystem::path SamplesPath()
{
    return (std::filesystem::path(ZNR_TEST_DATA) / "../../samples").lexically_normal();
}

// The bridge sample imported into the store as the VDB "Bridge", its data copied with it, with
// the import dialog's record filled in as a user fills it; false when a step failed.
inline bool ImportBridgeSample(CZennorith& root, DlgDatabaseImportData& data)
{
    const std::string sample = (SamplesPath() / "bridge-5min").string();
    IVdbList& list = *root.GetVdbList();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::string directory;
    if (!list.Read() || !CTimeIndexTable::FormatHourKey(sample, first, last) ||
        !list.MakeVdbDirectoryName(directory) ||
        !list.ImportRecorderData("Bridge", "five minutes", sample, directory, directory, first, last, true,
                                 false)) {
        return false;
    }
    data.location = directory;
    data.name = "Bridge";
    return true;
}
