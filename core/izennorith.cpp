#include "core/izennorith.h"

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
