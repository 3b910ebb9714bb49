#pragma once

#include <cstddef>
#include <vector>

class CESrc;

// The event sources bound to a channel, in attach order; positions count from the head. The list
// does not own its sources: the source tree does.
class EVENTS : public std::vector<CESrc*>
{
public:
    // Empties the list, then appends every element of the other.
    void CopyFrom(const EVENTS& other);
    // Moves the element at the position one place towards the head, or the tail; false when the
    // position holds none or the element has no neighbour on that side.
    bool MoveUp(std::size_t position);
    bool MoveDown(std::size_t position);
    // Removes the element at the position and deletes its source, unless a source tree holds that
    // source: the tree keeps what it owns. False when the position holds none.
    bool RemoveAndDelete(std::size_t position);
};
