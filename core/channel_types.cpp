/*
 * Keeps the table of channel types, in which a type's index is its position and entry 0 is the
 * built-in "NULL" type. Modules add types through RegisterChannelType, which turns group codes and
 * view keys into numbers before Register appends the record. Finalise then derives the window
 * flags from the view classes, so GetFlags has nothing to report before it has run. The queries
 * read the records directly and, apart from CreateChannelObject, do not test the index. Named
 * values form a separate list beside the types.
 */
#include "core/channel_types.h"

#include "core/view_classes.h"

#include <algorithm>

namespace {

struct GroupRow
{
    const char* code;
    const char* name;
};

// The position of a row is its group number, which the type records store, so reordering the rows
// would change the meaning of those numbers.
constexpr std::array<GroupRow, CChannelTypes::GroupCount> kGroups = {{
    {"NULL", "All channels"},
    {"MULT", "Video"},
    {"TIME", "Date/Time"},
    {"NAVI", "Navigation"},
    {"CTRL", "Ship's control"},
    {"ALAR", "Indication/Alarms"},
    {"OTHE", "Other"},
    {"NMEA", "NMEA"},
    {"PROP", "Proprietary NMEA"},
    {"CMPST", "Composite"},
}};

// Group 0 stands for all channels and has no bit of its own; group 1 gives 1 and group 4 gives 8.
int GroupBit(int group)
{
    return group == 0 ? 0 : 1 << (group - 1);
}

int WindowFlagOfKind(int kind)
{
    switch (kind) {
    case VIEW_KIND_PICTURE:
        return WINDOW_PICTURE;
    case VIEW_KIND_GRAPH:
        return WINDOW_GRAPH;
    case VIEW_KIND_SWITCH:
        return WINDOW_SWITCH;
    case VIEW_KIND_TEXT:
        return WINDOW_TEXT;
    case VIEW_KIND_MULTI_GRAPH:
        return WINDOW_MULTI_GRAPH;
    case VIEW_KIND_VALUE:
        return WINDOW_VALUE;
    case VIEW_KIND_CONNING:
        return WINDOW_CONNING;
    case VIEW_KIND_MAP:
        return WINDOW_MAP;
    default:
        return 0;
    }
}

// Counts the used slots up to the first zero: {4, 7, 0, 2, 0} gives 2, and an array without a zero
// gives its full size. Entries behind a zero are therefore ignored.
template <size_t N> int LeadingNonZero(const std::array<int, N>& values)
{
    return int(std::find(values.begin(), values.end(), 0) - values.begin());
}

} // namespace

// The view classes are kept by reference and must outlive the registry. The "NULL" record has to
// go in first to take index 0.
CChannelTypes::CChannelTypes(const IViewClasses& viewClasses) : m_viewClasses(viewClasses)
{
    CChannelTypeRecord null;
    null.name = "NULL";
    null.displayName = "NULL";
    null.flagByte = 1;
    m_types.push_back(null);
}

// The result 0 means either "NULL" itself or an unknown name; Register has to tell the two apart.
int CChannelTypes::FindType(const std::string& name) const
{
    const auto it = std::find_if(m_types.begin(), m_types.end(),
                                 [&](const CChannelTypeRecord& r) { return r.name == name; });
    return it == m_types.end() ? 0 : int(it - m_types.begin());
}

const char* CChannelTypes::GetName(int index) const
{
    return At(index).name.c_str();
}

int CChannelTypes::GetExtraValue(int index) const
{
    return At(index).extraValue;
}

// The text belongs to the record, so the pointer holds while that record's strings stay unchanged.
const char* CChannelTypes::GetDisplayName(int index) const
{
    const CChannelTypeRecord& r = At(index);
    return r.displayName.empty() ? r.name.c_str() : r.displayName.c_str();
}

// An unknown name gives 0, which a caller cannot tell from a stored value of 0.
int CChannelTypes::LookupNamedValue(const std::string& name) const
{
    const auto it = std::find_if(m_namedValues.begin(), m_namedValues.end(),
                                 [&](const CNamedValue& v) { return v.name == name; });
    return it == m_namedValues.end() ? 0 : it->value;
}

bool CChannelTypes::SupportsView(int index, int viewClass) const
{
    const CChannelTypeRecord& r = At(index);
    return std::find(r.viewClasses.begin(), r.viewClasses.begin() + r.viewCount, viewClass) !=
           r.viewClasses.begin() + r.viewCount;
}

// The result is 0 for a type without view classes, because unused slots hold 0.
int CChannelTypes::GetDefaultView(int index) const
{
    return At(index).viewClasses[0];
}

int CChannelTypes::GetViewCount(int index) const
{
    return At(index).viewCount;
}

// The result is a position in the type's own view list. It is 0 both for the first view and for
// one the type lacks; SupportsView tells these apart.
int CChannelTypes::FindViewIndex(int index, int viewClass) const
{
    const CChannelTypeRecord& r = At(index);
    const auto end = r.viewClasses.begin() + r.viewCount;
    const auto it = std::find(r.viewClasses.begin(), end, viewClass);
    return it == end ? 0 : int(it - r.viewClasses.begin());
}

int CChannelTypes::GetFlags(int index) const
{
    return At(index).windowFlags;
}

int CChannelTypes::GetCount() const
{
    return int(m_types.size());
}

int CChannelTypes::GetKind(int index) const
{
    return At(index).kind;
}

// Changes made through this pointer act on the registry itself. After changing groups or view
// classes, run Finalise again to bring the counts and window flags up to date.
CChannelTypeRecord* CChannelTypes::GetRecord(int index)
{
    return &m_types[size_t(index)];
}

CChannel* CChannelTypes::CreateChannelObject(int index) const
{
    if (index <= 0 || index >= GetCount()) {
        return nullptr;
    }
    // A type's own factory goes before the shared base factory. With neither set the result is
    // null.
    const ChannelFactory factory = At(index).factory ? At(index).factory : m_baseFactory;
    return factory ? factory() : nullptr;
}

const char* CChannelTypes::GetGroupCode(int group) const
{
    return kGroups[size_t(group)].code;
}

const char* CChannelTypes::GetGroupName(int group) const
{
    return kGroups[size_t(group)].name;
}

// Groups 1 and 3 give "1,3,", with the comma kept after the last number.
std::string CChannelTypes::GetGroupsText(int index) const
{
    const CChannelTypeRecord& r = At(index);
    if (r.groupCount == 0) {
        return "0";
    }
    std::string text;
    for (int i = 0; i < r.groupCount; ++i) {
        text += std::to_string(r.groups[size_t(i)]) + ",";
    }
    return text;
}

// The bits are added to what the mask already holds, so the caller must set its starting value. A
// type without groups sets the mask to 0 instead. Groups 2 and 4 add 2 and 8.
void CChannelTypes::GetGroups(int index, int& mask) const
{
    const CChannelTypeRecord& r = At(index);
    if (r.groupCount == 0) {
        mask = 0;
        return;
    }
    for (int i = 0; i < r.groupCount; ++i) {
        const int group = r.groups[size_t(i)];
        if (group >= 0 && group < GroupCount) {
            mask |= GroupBit(group);
        }
    }
}

// Group 0 matches every type, whatever groups its record lists.
bool CChannelTypes::InGroup(int index, int group) const
{
    const CChannelTypeRecord& r = At(index);
    return group == 0 || std::find(r.groups.begin(), r.groups.begin() + r.groupCount, group) !=
                             r.groups.begin() + r.groupCount;
}

std::uint8_t CChannelTypes::GetFlagByte(int index) const
{
    return At(index).flagByte;
}

// The first value under a name stays; a second one is refused and changes nothing.
bool CChannelTypes::AddNamedValue(const std::string& name, int value)
{
    if (std::any_of(m_namedValues.begin(), m_namedValues.end(),
                    [&](const CNamedValue& v) { return v.name == name; })) {
        return false;
    }
    m_namedValues.push_back({name, value});
    return true;
}

int CChannelTypes::Register(const std::array<int, 5>& groups, int kind, const std::array<int, 8>& viewClasses,
                            const std::string& name, const std::string& displayName, ChannelFactory factory,
                            int flagByte, int extraValue)
{
    // A known name returns its existing index and the new data is dropped. "NULL" needs its own
    // test, since FindType answers 0 for it just as for a new name.
    if (const int found = FindType(name); found != 0 || name == "NULL") {
        return found;
    }
    CChannelTypeRecord r;
    // Taken before the append, the count is the position the new record will get. Nothing removes
    // records, so the index stays right.
    r.index = GetCount();
    r.groups = groups;
    r.kind = kind;
    r.viewClasses = viewClasses;
    r.name = name;
    r.displayName = displayName;
    r.factory = factory;
    r.flagByte = std::uint8_t(flagByte);
    r.extraValue = extraValue;
    r.viewCount = LeadingNonZero(viewClasses);
    r.groupCount = LeadingNonZero(groups);
    m_types.push_back(r);
    return r.index;
}

// Unknown codes give 0, the same as the code "NULL".
int CChannelTypes::FindGroup(const std::string& code) const
{
    for (int i = 0; i < GroupCount; ++i) {
        if (code == kGroups[size_t(i)].code) {
            return i;
        }
    }
    return 0;
}

int CChannelTypes::FindViewClass(const std::string& key) const
{
    return m_viewClasses.FindByKey(key);
}

// Everything is worked out afresh from the arrays, so a repeated call is harmless to the result.
// View rows outside the view-class table add no flag.
void CChannelTypes::Finalise()
{
    for (CChannelTypeRecord& r : m_types) {
        r.viewCount = LeadingNonZero(r.viewClasses);
        r.groupCount = LeadingNonZero(r.groups);
        r.windowFlags = 0;
        for (int i = 0; i < r.viewCount; ++i) {
            const int view = r.viewClasses[size_t(i)];
            if (view > 0 && view < m_viewClasses.GetCount()) {
                r.windowFlags |= WindowFlagOfKind(m_viewClasses.GetKind(view));
            }
        }
    }
}

ViewSettings& CChannelTypes::GetDefaultSettings()
{
    return m_defaults;
}

// The lists end at the first null pointer or at the array's end. A group code that is not found
// becomes 0, which also ends the counted groups: a row with codes found as 2, unknown and 3 counts
// one group.
int RegisterChannelType(IChannelTypes& types, const ChannelTypeRow& row)
{
    std::array<int, 5> groups{};
    for (std::size_t i = 0; i < row.groups.size() && row.groups[i]; ++i) {
        groups[i] = types.FindGroup(row.groups[i]);
    }
    std::array<int, 8> views{};
    for (std::size_t i = 0; i < row.views.size() && row.views[i]; ++i) {
        views[i] = types.FindViewClass(row.views[i]);
    }
    return types.Register(groups, row.kind, views, row.name, row.displayName, row.factory, row.flagByte,
                          row.extraValue);
}
