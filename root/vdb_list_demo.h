#pragma once

#include "root/vdb_list.h"

// The VDB list of a program that plays a demonstration copy: its rows come from the copy's
// "demodb.lst" in the configuration directory (the copy's root), and nothing changes the list or
// copies recorder data. A row whose folders would leave the configuration directory, or reach it
// through a symbolic link, is left out.
class CVDBListDemo final : public CVDBList
{
public:
    static constexpr const char* kFileName = "demodb.lst";

    explicit CVDBListDemo(IZennorith* root) : CVDBList(root) {}

    // A missing file gives an empty list; bad lines are left out. False only when the file could not be
    // read to its end, after what was read.
    bool Read() override;
    bool Write() override { return false; }
    bool DeleteVdb(const std::string&, bool) override { return false; }
    bool ImportRecorderData(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, std::uint32_t, std::uint32_t, bool, bool) override
    {
        return false;
    }
    bool CopyHourRange(const std::string&, std::int64_t&, std::int64_t&, std::uint64_t&, std::uint64_t,
                       std::uint64_t&) override
    {
        return false;
    }
    bool AddUserVdb(VdbPosition, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&) override
    {
        return false;
    }
    bool CopyConfigFiles(VdbPosition, IVdb*, const std::string&) override { return false; }
    bool CheckDiskSpace(VdbPosition, IVdb*, CTimeValue, CTimeValue, const std::string&) override
    {
        return false;
    }
    bool CopyDirectory(VdbPosition, const std::string&) override { return false; }
    bool CopyRecorderFiles(VdbPosition, const std::string&) override { return false; }
    bool CopyHourDirectories(VdbPosition, CTimeIndexTable*, CTimeValue, CTimeValue, const std::string&,
                             const ProgressCallback&) override
    {
        return false;
    }

private:
    // The row of a line; false for a bad line.
    bool TakeDemoLine(const std::string& line, const std::string& configDirectory);
};
