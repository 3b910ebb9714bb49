/*
 * Tests one event's value against the search condition, choosing the comparison by value kind.
 * Integers and reals share one relation template.
 */
#include "events/find_condition.h"

#include "core/event_value_kinds.h"
#include "events/event.h"

#include <algorithm>

namespace {

template <typename T> bool Relates(T v, T a, T b, int relation)
{
    switch (relation) {
    case 0:
        return v == a;
    case 1:
        return v < a;
    case 2:
        return v > a;
    case 3:
        return v <= a;
    case 4:
        return v >= a;
    case 5:
        // The operands may come in either order. With 10 and 5, this accepts 4 and 11, and
        // relation 6 accepts 6 to 9 among integers; 5 and 10 pass neither.
        return v < std::min(a, b) || v > std::max(a, b);
    case 6:
        return std::min(a, b) < v && v < std::max(a, b);
    default:
        return false;
    }
}

} // namespace

bool MatchFindCondition(CFindCondition& condition, const CEvent& event, int valueKind)
{
    if (!event.HasValue()) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(event.GetValue());
    switch (valueKind) {
    case VALUE_INT:
        // The size is checked first, so a short value fails instead of being read past its end.
        return event.GetValueSize() >= 4 &&
               Relates(event.GetInt(), condition.intA, condition.intB, condition.intRelation);
    case VALUE_DBL:
        return event.GetValueSize() >= 8 &&
               Relates(event.GetDouble(), condition.realA, condition.realB, condition.realRelation);
    case VALUE_LOG:
        switch (condition.logicRelation) {
        case 0:
            return bytes[0] == 1;
        case 1:
            return bytes[0] == 0;
        case 2: {
            const bool changed = bytes[0] != condition.lastLogic;
            // Stored on every call, so the result depends on the order of events: from 0, the
            // bytes 1, 1, 0 give true, false, true.
            condition.lastLogic = bytes[0];
            return changed;
        }
        default:
            return false;
        }
    case VALUE_CHR:
        return condition.acceptedCharacters[bytes[0]];
    default:
        return false;
    }
}
