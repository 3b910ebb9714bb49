/*
 * Maps sentence names to event types, with short names in a linear-probing table and the rest in a
 * map. Add and Find both start with Pack, whose result picks the store, so a name is looked up
 * where it was added. Entries are not removed, which lets a search stop at the first free slot.
 */
#include "modules/nmea/nmea_sentence_table.h"

namespace {

constexpr std::size_t kPackedLength = 7;

// The characters in the low bytes, the length in the top one: never 0, so 0 marks a free slot.
std::uint64_t Pack(std::string_view name)
{
    if (name.empty() || name.size() > kPackedLength) {
        return 0;
    }
    // "GGA" becomes 0x0300000000414747; the length byte keeps the key from being 0.
    std::uint64_t key = std::uint64_t(name.size()) << 56;
    for (std::size_t i = 0; i < name.size(); ++i) {
        key |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    }
    return key;
}

std::size_t Home(std::uint64_t key, std::size_t mask)
{
    // The mask works only for a power-of-two size, which Grow keeps: 32, then 64 and so on.
    return std::size_t((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

} // namespace

bool CNmeaSentenceTable::Add(std::string_view name, int eventType)
{
    const std::uint64_t key = Pack(name);
    if (key == 0) {
        return m_others.emplace(name, eventType).second;
    }
    if (Locate(key) != nullptr) {
        return false;
    }
    // At most half full, so that a search ends soon on a free slot.
    if (2 * (m_packed + 1) > m_slots.size()) {
        // With 32 slots the 17th name gets here (34 > 32); the very first does so at size 0.
        Grow();
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = Home(key, mask);
    while (m_slots[at].key != 0) {
        at = (at + 1) & mask;
    }
    m_slots[at] = {key, eventType};
    ++m_packed;
    return true;
}

int CNmeaSentenceTable::Find(std::string_view name, int otherwise) const
{
    const std::uint64_t key = Pack(name);
    if (key != 0) {
        const Slot* slot = Locate(key);
        return slot ? slot->eventType : otherwise;
    }
    const auto it = m_others.find(name);
    return it == m_others.end() ? otherwise : it->second;
}

const CNmeaSentenceTable::Slot* CNmeaSentenceTable::Locate(std::uint64_t key) const
{
    if (m_slots.empty()) {
        return nullptr;
    }
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = Home(key, mask);; at = (at + 1) & mask) {
        if (m_slots[at].key == key) {
            return &m_slots[at];
        }
        if (m_slots[at].key == 0) {
            return nullptr;
        }
    }
}

void CNmeaSentenceTable::Grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 32 : 2 * old.size(), Slot{});
    const std::size_t mask = m_slots.size() - 1;
    // Slots have to be found anew, as the mask that gives the home slot has changed.
    for (const Slot& slot : old) {
        if (slot.key == 0) {
            continue;
        }
        std::size_t at = Home(slot.key, mask);
        while (m_slots[at].key != 0) {
            at = (at + 1) & mask;
        }
        m_slots[at] = slot;
    }
}
