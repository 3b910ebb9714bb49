/*
 * Keeps one borrowed root pointer, through which the lookup helpers reach the current VDB and its
 * parts, giving null without a root.
 */
#include "core/izennorith.h"

#include "core/ivdb.h"
#include "platform/stored_path.h"

namespace {

IZennorith* g_root = nullptr;

} // namespace

IZennorith* GetZennorith()
{
    return g_root;
}

void SetZennorith(IZennorith* root)
{
    g_root = root;
}

IVdb* OpenVdb()
{
    IVdb* vdb = g_root ? g_root->GetVdb() : nullptr;
    // A VDB that exists but is closed counts as none.
    return vdb && vdb->IsOpen() ? vdb : nullptr;
}

IVdbChannelsList* ChannelsList()
{
    return g_root ? g_root->GetChannelsList() : nullptr;
}

IEventLoader* EventLoader()
{
    return g_root ? g_root->GetEventLoader() : nullptr;
}

std::optional<std::string> WritablePlace(IZennorith& root, const std::string& place)
{
    const std::optional<std::filesystem::path> normalised = NormalisedPath(place);
    // The gate judges the very text returned below, so check and write name one place.
    if (!normalised || !root.MayWriteAt(normalised->string())) {
        return std::nullopt;
    }
    return normalised->string();
}
