/*
 * Finds a VDB's row by exact identifier; the first match wins, and none gives null.
 */
#include "core/vdb_list.h"

#include <algorithm>

const CVdbInfo* CVDBList::FindByName(const std::string& identifier) const
{
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [&](const CVdbInfo& r) { return r.identifier == identifier; });
    return it == rows_.end() ? nullptr : &*it;
}
