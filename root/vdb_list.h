#pragma once

#include "core/ivdb_list.h"

#include <string>
#include <vector>

// The list's file is neither read nor written yet: Read and Write refuse (false) and leave
// "databases.znr" as it is, so no row can be lost.
class CVDBList : public IVdbList
{
public:
    bool Read() override { return false; }
    bool Write() override { return false; }
    const CVdbInfo* FindByName(const std::string& identifier) const override;

private:
    std::vector<CVdbInfo> m_rows;
};
