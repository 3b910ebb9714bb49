/*
 * Reorders and edits a list of source pointers in place; a position outside it changes nothing.
 */
#include "channels/events.h"

#include "events/src_event.h"

#include <utility>

void EVENTS::CopyFrom(const EVENTS& other)
{
    // Assigning a vector from its own iterators is not allowed.
    if (&other != this) {
        assign(other.begin(), other.end());
    }
}

bool EVENTS::MoveUp(std::size_t position)
{
    if (position == 0 || position >= size()) {
        return false;
    }
    std::swap((*this)[position], (*this)[position - 1]);
    return true;
}

bool EVENTS::MoveDown(std::size_t position)
{
    if (position + 1 >= size()) {
        return false;
    }
    std::swap((*this)[position], (*this)[position + 1]);
    return true;
}

bool EVENTS::RemoveAndDelete(std::size_t position)
{
    if (position >= size()) {
        return false;
    }
    CESrc* source = (*this)[position];
    // The entry goes before the source is deleted, so the list holds no dangling pointer; a null
    // entry is just erased.
    erase(begin() + std::ptrdiff_t(position));
    if (source && !source->GetParent()) {
        delete source;
    }
    return true;
}
