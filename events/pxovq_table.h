#pragma once

#include "events/src_pxovq_addr.h"

#include <cstdint>
#include <map>
#include <vector>

class CDispatcher;
class CESrc;
class CSSrc;

// The PXOVQ table of a dispatcher: the sub source of the alarm central's objects and the event source
// of every object by its central address.
class CPxovqTable
{
public:
    explicit CPxovqTable(CDispatcher& tree) : m_tree(tree) {}

    void Reset();
    void SetSource(int main, int sub);
    void ResolveSub();
    bool HasMap() const { return !m_map.empty(); }
    bool Lookup(const CPxovqAddr& address, CESrc*& source) const;
    void AddMapping(int central, int loop, int section, int address, int subAddress, int key);
    // Files a configured object (its PXOVQ_OBJECT block) under the PXOVQ pair; an address that is
    // mapped already keeps its source as it is.
    CESrc* AddSource(int index, int eventType, const CPxovqAddr& address, std::vector<std::uint8_t> object);
    // Takes the source out of the map, so that no lookup finds it once it is gone.
    void Forget(const CESrc* source);
    const std::map<CPxovqAddr, CESrc*>& Map() const { return m_map; }
    int GetSourceMain() const { return m_main; }
    int GetSourceSub() const { return m_subNumber; }

private:
    CDispatcher& m_tree;
    std::map<CPxovqAddr, CESrc*> m_map;
    int m_main = 0;
    int m_subNumber = 0;
    CSSrc* m_sub = nullptr;
};
