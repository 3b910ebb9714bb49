/*
 * Maps value kinds to codes and names through a constant table indexed by EventValueKind, so a new
 * kind needs its enum value, its row at the same place and a larger Count.
 */
#include "core/event_value_kinds.h"

#include <array>

namespace {

struct KindRow
{
    const char* code;
    const char* name;
};

constexpr std::array<KindRow, CEventValueKinds::Count> kKinds = {{
    {"UND", "Undefined"},
    {"INT", "Integer"},
    {"DBL", "Float"},
    {"LOG", "Logic"},
    {"CHR", "Char"},
    {"STR", "String"},
    {"TIM", "Date&time"},
}};

} // namespace

const char* CEventValueKinds::GetCode(int kind)
{
    return kKinds[kind].code;
}

const char* CEventValueKinds::GetName(int kind)
{
    return kKinds[kind].name;
}

int CEventValueKinds::Find(std::string_view code)
{
    for (int i = 0; i < Count; ++i) {
        if (code == kKinds[i].code) {
            return i;
        }
    }
    // An unknown code ends up as VALUE_UND.
    return 0;
}
