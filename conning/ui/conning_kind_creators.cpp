/*
 * Registration and lookup share one map that lives as long as the program and holds one creator
 * per kind.
 */
#include "conning/ui/conning_kind_creators.h"

#include "conning/ui/conning_indicators.h"

#include <map>

namespace {

std::map<int, ConningKindCreator>& Creators()
{
    // Built on first use, so it exists however early a registration runs.
    static std::map<int, ConningKindCreator> creators;
    return creators;
}

} // namespace

void SetConningKindCreator(int kind, ConningKindCreator creator)
{
    if (creator) {
        Creators()[kind] = std::move(creator);
    } else {
        Creators().erase(kind);
    }
}

ConningKindCreator GetConningKindCreator(int kind)
{
    const auto it = Creators().find(kind);
    return it == Creators().end() ? ConningKindCreator() : it->second;
}
