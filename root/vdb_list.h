#pragma once

#include "core/ivdb_list.h"

#include <string>
#include <utility>
#include <vector>

// The list's file is neither read nor written yet: Read and Write refuse (false) and leave
// "databases.znr" as it is, so no row can be lost. Unread, the list has no rows, and the operations
// on directories refuse.
class CVDBList : public IVdbList
{
public:
    bool Read() override { return false; }
    bool Write() override { return false; }
    const CVdbInfo* GetHeadPosition() const override { return nullptr; }
    const CVdbInfo* GetNext(const CVdbInfo*& position) const override
    {
        return std::exchange(position, nullptr);
    }
    int GetCount() const override { return 0; }
    const CVdbInfo* FindByName(const std::string& identifier) const override;
    const CVdbInfo* FindByNames(const std::string&, const std::string&, const std::string&) const override
    {
        return nullptr;
    }
    const CVdbInfo* FindNext(const std::string&, const std::string&, int, const CVdbInfo*) const override
    {
        return nullptr;
    }
    void SetNames(const CVdbInfo*, const std::string&, const std::string&) override {}
    bool MakeVdbDirectoryName(std::string&) override { return false; }
    bool ImportRecorderData(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, std::uint32_t, std::uint32_t, bool, bool) override
    {
        return false;
    }
    bool AddUserVdb(const CVdbInfo*, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&) override
    {
        return false;
    }
    bool DeleteVdb(const std::string&, bool) override { return false; }
    bool ExportRange(const CVdbInfo*, IVdb*, CTimeValue, CTimeValue, const std::string&) override
    {
        return false;
    }
    bool CopyConfigFiles(const CVdbInfo*, IVdb*, const std::string&) override { return false; }

private:
    std::vector<CVdbInfo> m_rows;
};
