/*
 * Keeps the event types in a table whose positions serve as permanent type indexes. Register adds
 * or replaces records, ClearEntry retires one without moving the others, and Finalise counts the
 * group codes once the records are filled. Changes that can affect a decode function also renew
 * the handler stamp, so that callers can tell when stored handlers are out of date. A second list
 * maps names to decode functions, while unit and value-kind queries pass straight to their own
 * tables.
 */
#include "core/event_types.h"

#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "platform/crlf_text_file.h"

#include <algorithm>
#include <atomic>
#include <sstream>

namespace {

constexpr int kOtherEventsGroup = 10;

// One count for every registry, so that a registry made where another was never repeats its stamps.
std::uint64_t NewHandlerStamp()
{
    static std::atomic<std::uint64_t> last{0};
    // Stamps start at 1. Relaxed ordering is enough, because the number has to be unique but does
    // not publish other data.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

// "NULL" is appended directly, because Register refuses a record whose base type does not exist
// yet, and in an empty table not even type 0 does. "STR" can then register on base type 0 and gets
// index 1.
CEventTypes::CEventTypes() : m_handlerStamp(NewHandlerStamp())
{
    CEventTypeRecord null;
    null.name = "NULL";
    null.description = "NULL event";
    null.groups = {kOtherEventsGroup, 0, 0};
    m_types.push_back(null);

    CEventTypeRecord str;
    str.name = "STR";
    str.description = "Text String";
    str.valueKind = VALUE_STR;
    str.displayWidth = -1;
    str.groups = {kOtherEventsGroup, 0, 0};
    Register(str, false);
}

// The "NULL" entry has index 0 like a cleared one, so it does not count as live either: GetName(0)
// gives null, not "NULL".
const CEventTypeRecord* CEventTypes::Live(int index) const
{
    if (index < 0 || index >= GetCount() || m_types[size_t(index)].index == 0) {
        return nullptr;
    }
    return &m_types[size_t(index)];
}

int CEventTypes::Register(const CEventTypeRecord& record, bool replace)
{
    // A record must come without an index, and its base type must already be in the table, so base
    // types have to be registered before the types built on them.
    if (record.index != 0 || record.baseType < 0 || record.baseType >= GetCount()) {
        return 0;
    }
    // Cleared entries are not found by name. Registering such a name again therefore appends a new
    // entry with a new index, and the old place stays unused.
    if (const int found = FindByName(record.name); found != 0) {
        if (replace) {
            m_handlerStamp = NewHandlerStamp();
            // Assigning in place keeps the record's address and index valid for those who hold
            // them. The incoming index is 0 and would mark the entry as cleared, so it is set
            // again. The group count is overwritten too and needs another Finalise.
            m_types[size_t(found)] = record;
            m_types[size_t(found)].index = found;
        }
        return found;
    }
    m_handlerStamp = NewHandlerStamp();
    m_types.push_back(record);
    // The count already includes the new record, hence the minus one.
    m_types.back().index = GetCount() - 1;
    return m_types.back().index;
}

// The range is tested but not whether the entry is live, so the handler of "NULL" or of a cleared
// entry can be set as well.
bool CEventTypes::SetValue(int index, EventDecodeFn decode)
{
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    m_handlerStamp = NewHandlerStamp();
    m_types[size_t(index)].decode = decode;
    return true;
}

// Setting the index to 0 hides the entry from name searches and from the getters that go through
// Live. The record itself stays, because removing it would shift the indexes of later types.
bool CEventTypes::ClearEntry(int index)
{
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    m_handlerStamp = NewHandlerStamp();
    m_types[size_t(index)].index = 0;
    return true;
}

int CEventTypes::GetCount() const
{
    return int(m_types.size());
}

int CEventTypes::FindByName(const std::string& name) const
{
    const auto it = std::find_if(m_types.begin(), m_types.end(),
                                 [&](const CEventTypeRecord& r) { return r.index != 0 && r.name == name; });
    return it == m_types.end() ? 0 : it->index;
}

const char* CEventTypes::GetDescription(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->description.c_str() : nullptr;
}

const char* CEventTypes::GetName(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->name.c_str() : nullptr;
}

int CEventTypes::GetRecordIntB(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->valueKind : 0;
}

int CEventTypes::GetUnit(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->unit : 0;
}

const char* CEventTypes::GetUnitCodeOf(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? CEventUnits::GetCode(r->unit) : nullptr;
}

const char* CEventTypes::GetUnitSymbolOf(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? CEventUnits::GetSymbol(r->unit) : nullptr;
}

// Modules register records with a count of 0, so the real number appears after Finalise.
int CEventTypes::GetKeyCount(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->groupCount : 0;
}

int CEventTypes::GetRecordIntD(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->decimals : 0;
}

int CEventTypes::GetRecordIntC(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->displayWidth : 0;
}

const char* CEventTypes::GetSecondText(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->displayMask.c_str() : nullptr;
}

const char* CEventTypes::GetFirstText(int index) const
{
    const CEventTypeRecord* r = Live(index);
    return r ? r->valueFormat.c_str() : nullptr;
}

// This reads the three slots directly and does not depend on Finalise; an unused slot gives 0.
int CEventTypes::GetKey(int index, int position) const
{
    const CEventTypeRecord* r = Live(index);
    return r && position >= 0 && position < 3 ? r->groups[size_t(position)] : 0;
}

CEventTypeRecord* CEventTypes::GetRecord(int index)
{
    return &m_types[size_t(index)];
}

// The search covers the counted codes, so before Finalise a newly registered type has none to
// find. The index must be valid.
bool CEventTypes::HasKey(int index, int groupCode) const
{
    const CEventTypeRecord& r = m_types[size_t(index)];
    return std::find(r.groups.begin(), r.groups.begin() + r.groupCount, groupCode) !=
           r.groups.begin() + r.groupCount;
}

int CEventTypes::First() const
{
    return 0;
}

// Returning to 0 marks the end of a walk: with three entries it runs 0, 1, 2, 0. Cleared entries
// are visited too, so a caller has to expect null from their getters.
int CEventTypes::Next(int index) const
{
    return index + 1 < GetCount() ? index + 1 : 0;
}

// This does not go through Live: a cleared entry still gives its decode function, and the index
// must be in range.
EventDecodeFn CEventTypes::GetHandler(int index) const
{
    return m_types[size_t(index)].decode;
}

int CEventTypes::GetBaseType(int index) const
{
    return m_types[size_t(index)].baseType;
}

bool CEventTypes::Dump(const std::filesystem::path& path) const
{
    CCrLfTextFile file;
    if (!file.Create(path)) {
        return false;
    }
    std::ostringstream out;
    // The loop starts behind "NULL" and includes cleared entries, as it does not look at their
    // index.
    for (size_t i = 1; i < m_types.size(); ++i) {
        const CEventTypeRecord& r = m_types[i];
        out << '"' << r.name << "\" = {\"" << r.description << "\", " << r.valueKind << ", " << r.unit
            << ", \"" << CEventUnits::GetSymbol(r.unit) << "\", " << r.displayWidth << ", " << r.decimals
            << ", \"" << r.valueFormat << "\", \"" << r.displayMask << "\"}\n";
    }
    file.Write(out.str());
    // The text was gathered in memory and written in one call; the result reported to the caller
    // is that of closing the file.
    return file.Close();
}

int CEventTypes::GetUnitCount() const
{
    return CEventUnits::Count;
}

const char* CEventTypes::GetUnitSymbol(int unit) const
{
    return CEventUnits::GetSymbol(unit);
}

const char* CEventTypes::GetUnitCode(int unit) const
{
    return CEventUnits::GetCode(unit);
}

int CEventTypes::FindUnit(const std::string& code) const
{
    return CEventUnits::Find(code);
}

// Wraps from the last unit to 0, so a caller stepping through the units must stop there itself.
int CEventTypes::NextUnit(int unit) const
{
    return (unit + 1) % CEventUnits::Count;
}

int CEventTypes::GetValueKindCount() const
{
    return CEventValueKinds::Count;
}

const char* CEventTypes::GetValueKindName(int kind) const
{
    return CEventValueKinds::GetName(kind);
}

const char* CEventTypes::GetValueKindCode(int kind) const
{
    return CEventValueKinds::GetCode(kind);
}

int CEventTypes::FindValueKind(const std::string& code) const
{
    return CEventValueKinds::Find(code);
}

int CEventTypes::NextValueKind(int kind) const
{
    return (kind + 1) % CEventValueKinds::Count;
}

// A name keeps its first handler. This list is separate from the type records, so adding to it
// does not renew the stamp.
bool CEventTypes::AddHandler(const std::string& name, EventDecodeFn handler)
{
    if (std::any_of(m_handlers.begin(), m_handlers.end(),
                    [&](const CEventHandlerEntry& h) { return h.name == name; })) {
        return false;
    }
    m_handlers.push_back({handler, name});
    return true;
}

EventDecodeFn CEventTypes::FindHandler(const std::string& name) const
{
    const auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                                 [&](const CEventHandlerEntry& h) { return h.name == name; });
    return it == m_handlers.end() ? nullptr : it->handler;
}

// Counts the codes before the first zero: {10, 0, 0} gives 1, and three used slots give 3.
// Handlers are untouched, so the stamp stays.
void CEventTypes::Finalise()
{
    for (CEventTypeRecord& r : m_types) {
        r.groupCount = int(std::find(r.groups.begin(), r.groups.end(), 0) - r.groups.begin());
    }
}
