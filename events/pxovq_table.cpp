/*
 * Keeps a map from central addresses to event sources, filled in two ways. AddMapping looks for
 * sources below the resolved sub source, so SetSource and then ResolveSub have to run before it;
 * without a sub source it does nothing. AddSource needs only the pair from SetSource and asks the
 * dispatcher to get or create the source. The map holds bare pointers, so Forget has to be called
 * before a source goes away.
 */
#include "events/pxovq_table.h"

#include "core/event_types.h"
#include "core/source_address.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"

#include <algorithm>
#include <string>

namespace {

std::uint32_t Word(const std::vector<std::uint8_t>& block, std::size_t offset)
{
    // A word that does not lie whole inside the block reads as 0, which ObjectText takes for an
    // absent text.
    if (offset + 4 > block.size()) {
        return 0;
    }
    return std::uint32_t(block[offset]) | std::uint32_t(block[offset + 1]) << 8 |
           std::uint32_t(block[offset + 2]) << 16 | std::uint32_t(block[offset + 3]) << 24;
}

// A text of a PXOVQ_OBJECT block: present when its field is not 0, and only when it lies whole
// inside the block.
std::string ObjectText(const std::vector<std::uint8_t>& block, std::size_t field, bool atTextStart)
{
    constexpr std::size_t kTexts = 64;
    const std::uint32_t value = Word(block, field);
    // With atTextStart the field only says that the text is there, and the text begins at 64;
    // otherwise a field of 10 puts it at 74.
    const std::size_t at = kTexts + (atTextStart ? 0 : value);
    if (value == 0 || at >= block.size()) {
        return {};
    }
    const auto end = std::find(block.begin() + std::ptrdiff_t(at), block.end(), std::uint8_t(0));
    if (end == block.end()) {
        return {};
    }
    return std::string(block.begin() + std::ptrdiff_t(at), end);
}

} // namespace

void CPxovqTable::Reset()
{
    m_map.clear();
    m_main = m_subNumber = 0;
    m_sub = nullptr;
}

void CPxovqTable::SetSource(int main, int sub)
{
    m_main = main;
    m_subNumber = sub;
}

void CPxovqTable::ResolveSub()
{
    if (m_main != 0 || m_subNumber != 0) {
        m_sub = m_tree.FindSub(m_main, m_subNumber);
    }
}

bool CPxovqTable::Lookup(const CPxovqAddr& address, CESrc*& source) const
{
    const auto it = m_map.find(address);
    if (it == m_map.end()) {
        return false;
    }
    source = it->second;
    return true;
}

void CPxovqTable::AddMapping(int central, int loop, int section, int address, int subAddress, int key)
{
    if (!m_sub) {
        return;
    }
    // The lowest bit of the key is dropped, so keys 6 and 7 both look for index 6.
    const CISrc* index = m_sub->FindIndex(key & ~1);
    if (!index) {
        return;
    }
    const char* typeName = subAddress == 2   ? "PXOVQ_DOOR_IN"
                           : subAddress == 3 ? "PXOVQ_DOOR_OUT"
                           : subAddress == 4 ? "PXOVQ_CMOBJECT"
                           : subAddress == 6 ? "PXOVQ_SPRINKLER"
                                             : nullptr;
    IEventTypes* types = m_tree.GetEventTypes();
    const int type = typeName && types ? types->FindByName(typeName) : 0;
    if (CESrc* source = type ? index->FindEventSource(type) : nullptr) {
        // A later mapping of the same address replaces the source, whereas AddSource keeps the
        // first.
        m_map[CPxovqAddr{central, loop, section, address, subAddress}] = source;
    }
}

CESrc* CPxovqTable::AddSource(int index, int eventType, const CPxovqAddr& address,
                              std::vector<std::uint8_t> object)
{
    CESrc* source = nullptr;
    if (Lookup(address, source)) {
        return source;
    }
    source = m_tree.GetOrCreateEventSource({m_main, m_subNumber, index, eventType});
    if (!source) {
        return nullptr;
    }
    // The texts have to be read before the block is moved into the source below.
    source->GetParent()->SetName(ObjectText(object, 44, true) + " " + ObjectText(object, 56, false) + " " +
                                 ObjectText(object, 60, false));
    source->SetExtra(std::move(object));
    m_map[address] = source;
    return source;
}

void CPxovqTable::Forget(const CESrc* source)
{
    // A source can be filed under several addresses, so the whole map is searched by value.
    std::erase_if(m_map, [&](const auto& entry) { return entry.second == source; });
}
