#pragma once

#include "core/source_address.h"

#include <deque>

// A list of source addresses: the SOURCE lines a channel is made with, and the pending lists of the
// default channel configuration (one per channel type, indexed by type).
class SOURCES
{
public:
    void AddTail(const CSourceAddress& address) { m_addresses.push_back(address); }
    // Only called on a list that is not empty.
    CSourceAddress RemoveHead()
    {
        const CSourceAddress head = m_addresses.front();
        m_addresses.pop_front();
        return head;
    }
    const CSourceAddress& GetHead() const { return m_addresses.front(); }
    bool IsEmpty() const { return m_addresses.empty(); }
    int GetCount() const { return int(m_addresses.size()); }
    void RemoveAll() { m_addresses.clear(); }

    auto begin() const { return m_addresses.begin(); }
    auto end() const { return m_addresses.end(); }

private:
    std::deque<CSourceAddress> m_addresses;
};
