#pragma once

#include <list>

// Walks and edits of the demo maker's lists by position: a pointer to an element, null for none.

template <class T> const T* FirstOf(const std::list<T>& list)
{
    return list.empty() ? nullptr : &list.front();
}

// The element after the position; null at the end or for a position the list does not hold.
template <class T> const T* NextOf(const std::list<T>& list, const T* position)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&*it == position) {
            return ++it == list.end() ? nullptr : &*it;
        }
    }
    return nullptr;
}

// Removes the element at the position; false when the list does not hold it.
template <class T> bool EraseAt(std::list<T>& list, const T* position)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&*it == position) {
            list.erase(it);
            return true;
        }
    }
    return false;
}
