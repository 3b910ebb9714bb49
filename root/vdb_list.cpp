#include "root/vdb_list.h"

#include <algorithm>

const CVdbInfo* CVDBList::FindByName(const std::string& identifier) const
{
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [&](const CVdbInfo& r) { return r.identifier == identifier; });
    return it == m_rows.end() ? nullptr : &*it;
}
