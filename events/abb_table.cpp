/*
 * Keeps an analog and a digital table of event sources for one sub, and translates addresses typed
 * by letter into them. ReadFile or the setters supply the letters, counts and source; SetupRanges
 * then derives the type ranges and fills the tables that MapAddress and GetSource read, so it has
 * to run again after a change to any of these. The tables hold bare pointers to sources owned
 * elsewhere, and Forget must be told of a source that goes away.
 */
#include "events/abb_table.h"

#include "core/event_types.h"
#include "core/source_address.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "platform/text_line_reader.h"

#include <algorithm>

namespace {

// Digital entries are numbered from here and analog ones from 1, so the two kinds do not start at
// the same index.
constexpr int kFirstSwitchIndex = 1001;
// The sources file keeps a name up to a NUL byte, and its first 63 bytes.
constexpr std::size_t kNameLength = 63;

bool IsLetter(char letter)
{
    return letter >= 'A' && letter <= 'Z';
}

} // namespace

int CAbbTable::TypeNumber(const char* name) const
{
    IEventTypes* types = m_tree.GetEventTypes();
    // 0 means no type; IsTablePath and GetSource turn it away first, so that an address without a
    // type cannot match a missing one.
    return types ? types->FindByName(name) : 0;
}

void CAbbTable::Reset()
{
    m_analogCount = m_digitalCount = 0;
    m_analogLetter = m_digitalLetter = '#';
    m_analogFirst = m_digitalFirst = 0;
    // A last below its first makes an empty range, so MapAddress matches nothing until SetupRanges
    // has run.
    m_analogLast = m_digitalLast = -1;
    m_main = m_sub = m_type = 0;
    m_analogTable.clear();
    m_digitalTable.clear();
}

bool CAbbTable::IsTablePath(const CSourceAddress& address) const
{
    if (address.eventType == 0) {
        return false;
    }
    // A kind with no entries does not claim its type.
    return (m_analogCount > 0 && address.eventType == TypeNumber("PABB_ANA")) ||
           (m_digitalCount > 0 && address.eventType == TypeNumber("PABB_DIG"));
}

void CAbbTable::SetSource(int main, int sub)
{
    m_main = main;
    m_sub = sub;
}

// A kind without a letter keeps '#', which the sources file can hold.
void CAbbTable::SetAnalog(char letter, int count)
{
    m_analogLetter = letter ? letter : '#';
    m_analogCount = count;
}

void CAbbTable::SetDigital(char letter, int count)
{
    m_digitalLetter = letter ? letter : '#';
    m_digitalCount = count;
}

void CAbbTable::SetupRanges()
{
    // A kind without a letter has no range, so that no other type is taken for an ABB letter.
    const int letterA = TypeNumber("PABBA");
    // Relies on the 26 letter types having consecutive numbers from PABBA on.
    const int letterZ = letterA + 25;
    const bool analog = letterA != 0 && IsLetter(m_analogLetter);
    const bool digital = letterA != 0 && IsLetter(m_digitalLetter);
    m_analogFirst = letterA + (m_analogLetter - 'A');
    m_digitalFirst = letterA + (m_digitalLetter - 'A');
    // Each range runs from its letter to Z, or is empty without a letter.
    m_analogLast = analog ? letterZ : m_analogFirst - 1;
    m_digitalLast = digital ? letterZ : m_digitalFirst - 1;
    // The lower letter's range stops just before the higher one. If PABBA were 100, analog A and
    // digital M would give 100 to 111 and 112 to 125.
    if (analog && digital && m_analogLetter < m_digitalLetter) {
        m_analogLast = m_digitalFirst - 1;
    } else if (analog && digital && m_digitalLetter < m_analogLetter) {
        m_digitalLast = m_analogFirst - 1;
    }

    const CSSrc* sub = m_tree.FindSub(m_main, m_sub);
    if (!sub) {
        m_main = m_sub = m_type = 0;
        return;
    }
    // A negative count gives an empty table; slots without a source stay null.
    m_analogTable.assign(std::size_t(std::max(m_analogCount, 0)), nullptr);
    m_digitalTable.assign(std::size_t(std::max(m_digitalCount, 0)), nullptr);
    const int analogType = TypeNumber("PABB_ANA");
    const int digitalType = TypeNumber("PABB_DIG");
    for (const auto& index : sub->Indexes()) {
        const int n = index->GetNumber();
        for (const auto& source : index->EventSources()) {
            // The bounds keep the slot inside the table: with three digital entries, indexes 1001
            // to 1003 go to slots 0 to 2 and others are skipped.
            if (source->GetEventType() == digitalType && n >= kFirstSwitchIndex &&
                n < kFirstSwitchIndex + m_digitalCount) {
                m_digitalTable[std::size_t(n - kFirstSwitchIndex)] = source.get();
            } else if (source->GetEventType() == analogType && n >= 1 && n <= m_analogCount) {
                m_analogTable[std::size_t(n - 1)] = source.get();
            }
        }
    }
}

bool CAbbTable::MapAddress(CSourceAddress& address) const
{
    const int type = address.eventType;
    // Digital is tested first, so it wins when both kinds have the same letter and their ranges
    // coincide.
    if (type >= m_digitalFirst && type <= m_digitalLast) {
        // Each letter stands for a block of 256 entries: the first letter gives index 1001, the
        // next 1257. The incoming index is replaced, not added.
        address.index = (type - m_digitalFirst) * 256 + kFirstSwitchIndex;
        address.eventType = TypeNumber("PABB_DIG");
        return true;
    }
    if (type >= m_analogFirst && type <= m_analogLast) {
        // Analog blocks hold 10 entries, so successive letters give 1, 11 and 21.
        address.index = (type - m_analogFirst) * 10 + 1;
        address.eventType = TypeNumber("PABB_ANA");
        return true;
    }
    return false;
}

CESrc* CAbbTable::GetSource(int index, int eventType) const
{
    if (eventType == 0) {
        return nullptr;
    }
    // The lower bound is tested before the subtraction, which would otherwise turn negative and
    // become a huge unsigned number.
    if (eventType == TypeNumber("PABB_DIG") && index >= kFirstSwitchIndex &&
        std::size_t(index - kFirstSwitchIndex) < m_digitalTable.size()) {
        return m_digitalTable[std::size_t(index - kFirstSwitchIndex)];
    }
    if (eventType == TypeNumber("PABB_ANA") && index >= 1 && std::size_t(index - 1) < m_analogTable.size()) {
        return m_analogTable[std::size_t(index - 1)];
    }
    return nullptr;
}

void CAbbTable::Forget(const CESrc* source)
{
    for (auto* table : {&m_analogTable, &m_digitalTable}) {
        // The slot is emptied but not removed, because the position in the table is the entry's
        // number. The cast only matches the element type; the source is not changed.
        std::replace(table->begin(), table->end(), const_cast<CESrc*>(source), static_cast<CESrc*>(nullptr));
    }
}

bool CAbbTable::ReadFile(const std::string& path, int main, int sub, int eventType)
{
    // The source is recorded even when the file then cannot be opened or is refused.
    m_main = main;
    m_sub = sub;
    m_type = eventType;
    CTextLineReader file(path);
    if (!file.IsOpen()) {
        return false;
    }
    // Every type other than PABB_ANA is read as digital.
    const bool analog = eventType == TypeNumber("PABB_ANA");
    std::string line;
    if (!file.Next(line)) {
        // An empty file counts as read and leaves the letter and count unchanged.
        return true;
    }
    const std::string letter = TrimString(line);
    // The first line has to be one capital letter, apart from surrounding blanks.
    if (letter.size() != 1 || !IsLetter(letter[0])) {
        return false;
    }
    (analog ? m_analogLetter : m_digitalLetter) = letter[0];
    while (file.Next(line)) {
        std::string name = TrimLeft(line);
        // A blank line takes up no index.
        if (name.empty()) {
            continue;
        }
        // The name as the sources file gives it back; the line still counts.
        name.resize(std::min({name.find('\0'), name.size(), kNameLength}));
        // Counting goes on from the present count, so a fresh table needs Reset first. From 0, the
        // third name gets index 3 as analog and 1003 as digital.
        const int index = analog ? ++m_analogCount : ++m_digitalCount + kFirstSwitchIndex - 1;
        // Creates the source if need be and names its parent, the index, not the source itself.
        m_tree.GetOrCreateEventSourceDirect({main, sub, index, eventType})->GetParent()->SetName(name);
    }
    return true;
}
