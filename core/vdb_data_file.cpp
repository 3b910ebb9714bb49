#include "core/vdb_data_file.h"

#include "core/ivdb.h"
#include "platform/path_containment.h"

std::string FindVdbDataFile(const IVdb* vdb, const std::string& name)
{
    if (vdb == nullptr || vdb->GetSecondDirectory().empty()) {
        return {};
    }
    const auto path = FindContainedPath(vdb->GetSecondDirectory(), name);
    return path ? path->string() : std::string();
}
