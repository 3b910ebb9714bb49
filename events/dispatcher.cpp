/*
 * Keeps a tree of event sources in four levels (main source, sub source, index, event source) and
 * the numbers given to index names. An event's index name is turned into a number first, because
 * the tree is searched by numbers; the GetOrCreate methods then add what is lacking from the top
 * level down, or give null when CScanSpeculation refuses growth. Event source look-ups ask the ABB
 * table first and go to the tree for other addresses. Three small per-thread caches answer
 * repeated look-ups. Their entries carry the dispatcher's m_indexNamesId, which Reset renews, so
 * entries made before a Reset no longer match.
 */
#include "events/dispatcher.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/extra_dispatcher_data.h"
#include "events/isource_channel.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"
#include "events/src_tree_filler.h"
#include "platform/scan_speculation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Index names are stored as the sources file gives them back: no double quote, at most 63 bytes.
constexpr std::size_t kIndexKeyLength = 63;

// Two names that agree in their first 63 bytes yield the same key and therefore share one number.
std::string IndexKey(std::string_view name)
{
    return QuoteSafe(std::string(name.substr(0, kIndexKeyLength)));
}

// Most names are their own key; the lookup of every derived value then copies nothing.
bool IsIndexKey(std::string_view name)
{
    return name.size() <= kIndexKeyLength && name.find('"') == std::string_view::npos;
}

// Each dispatcher's names, and each Reset of them, under a number never used before.
std::uint64_t NewIndexNamesId()
{
    // The first number handed out is 1. Cache entries start zeroed, so an unused one, with id 0,
    // matches no dispatcher.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// The names this thread looked up last, two to a set chosen by a hash of the name: the decoders and the
// queue ask for the same few transducer and alarm names line after line, and many of them share length
// and ends. Per thread, so that parallel scans share nothing; plain bytes, so that the thread's copy
// needs neither set-up nor clean-up. Longer names are looked up in the map each time.
constexpr std::size_t kRecentNameLength = 31;
// One remembered name with its number. It is valid for the dispatcher generation in namesId, and 0
// there marks an entry not yet used.
struct RecentIndexName
{
    std::uint64_t namesId;
    int number;
    std::uint8_t size;
    char name[kRecentNameLength];

    bool Is(std::uint64_t id, std::string_view text) const
    {
        // The size test comes before memcmp and bounds it: a stored size is at most 31, so a
        // longer text is turned down without reading past name.
        return namesId == id && size == text.size() && std::memcmp(name, text.data(), text.size()) == 0;
    }
    // The text fits: no longer than kRecentNameLength.
    void Set(std::uint64_t id, std::string_view text, int textNumber)
    {
        namesId = id;
        number = textNumber;
        size = std::uint8_t(text.size());
        std::memcpy(name, text.data(), text.size());
    }
};
using RecentIndexNames = std::array<RecentIndexName, 2>;
// Six bits make 64 sets, so a thread remembers up to 128 names.
constexpr int kRecentSetBits = 6;
thread_local std::array<RecentIndexNames, std::size_t(1) << kRecentSetBits> t_recentIndexNames{};

// Mixes the length with the first and the last eight bytes: names of one family ("XDRC data", "XDRD
// data") differ near one end, and the whole name is compared on a hit anyway.
std::uint64_t NameHash(std::string_view name)
{
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (name.size() >= sizeof head) {
        std::memcpy(&head, name.data(), sizeof head);
        std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
    } else {
        // A name under eight bytes is packed into head, first byte lowest, and tail stays 0: "AB"
        // gives 0x4241. Reading eight bytes at once would run past its end.
        for (std::size_t i = 0; i < name.size(); ++i) {
            head |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
        }
    }
    // Bytes between the first and last eight take no part, so long names that differ only there
    // share a set. The last multiplication carries differences upwards, which is why callers use
    // the top bits.
    return (head ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ name.size()) * 0x9E3779B97F4A7C15ULL;
}

RecentIndexNames& RecentSet(std::string_view name)
{
    // The top bits, which every byte reached.
    return t_recentIndexNames[NameHash(name) >> (64 - kRecentSetBits)];
}

// Null when neither entry matches. The result points into this thread's set and is overwritten by
// later KeepRecent calls on it, so read the number at once.
const RecentIndexName* FindRecent(const RecentIndexNames& set, std::uint64_t namesId, std::string_view name)
{
    for (const RecentIndexName& recent : set) {
        if (recent.Is(namesId, name)) {
            return &recent;
        }
    }
    return nullptr;
}

// The newest first; the older of the two makes room.
void KeepRecent(RecentIndexNames& set, std::uint64_t namesId, std::string_view name, int number)
{
    // Call this after a miss only: a name already in the set would be stored twice and push the
    // other one out.
    if (name.size() > kRecentNameLength) {
        return;
    }
    // The copy has to come first, since Set overwrites the newer entry in place.
    set[1] = set[0];
    set[0].Set(namesId, name, number);
}

// The index elements this thread found last, by address: a decoder names the element of every value
// it emits, a few dozen of them over and over, two to a set so that addresses that share a set do not
// push each other out. They are kept under the names' generation, which a Reset renews: only a Reset
// takes elements out of the tree.
struct RecentIndex
{
    // Holds m_indexNamesId, not a number of its own, so one Reset outdates the entries of all
    // three caches.
    std::uint64_t treeId;
    int main;
    int sub;
    int number;
    CISrc* element;
};
using RecentIndexes = std::array<RecentIndex, 2>;
// Seven bits make 128 sets of two, so up to 256 elements a thread.
constexpr int kRecentIndexBits = 7;
thread_local std::array<RecentIndexes, std::size_t(1) << kRecentIndexBits> t_recentIndexes{};

RecentIndexes& RecentIndexSet(int main, int sub, int number)
{
    // The casts to 32 bits keep a negative number from spreading its sign over the upper half. The
    // sub source goes to the upper half and the index number to the lower, so the two do not
    // cancel each other out.
    const std::uint64_t hash = (std::uint64_t(std::uint32_t(main)) * 0xC2B2AE3D27D4EB4FULL ^
                                std::uint64_t(std::uint32_t(sub)) << 32 ^ std::uint32_t(number)) *
                               0x9E3779B97F4A7C15ULL;
    return t_recentIndexes[hash >> (64 - kRecentIndexBits)];
}

// The index elements this thread named last, by main source, sub source and index name, with the
// name's number: each derived value of a transducer or an alarm needs both, and one look-up here
// replaces the two above.
struct RecentNamedIndex
{
    // Carries the generation id and the index number as well as the text, so one Is call checks
    // both name and generation.
    RecentIndexName name;
    CISrc* element;
    int main;
    int sub;
};
using RecentNamedIndexes = std::array<RecentNamedIndex, 2>;
constexpr int kRecentNamedBits = 6;
thread_local std::array<RecentNamedIndexes, std::size_t(1) << kRecentNamedBits> t_recentNamedIndexes{};

RecentNamedIndexes& RecentNamedSet(int main, int sub, std::string_view name)
{
    // Main and sub source are mixed in before the last multiplication, so that the same name under
    // different sources can fall into different sets.
    const std::uint64_t hash =
        (NameHash(name) ^ std::uint64_t(std::uint32_t(main)) << 32 ^ std::uint32_t(sub)) *
        0x9E3779B97F4A7C15ULL;
    return t_recentNamedIndexes[hash >> (64 - kRecentNamedBits)];
}

// Positions count from 1, and 0 means the end. With two elements, position 1 gives the first and
// becomes 2, then 2 gives the second and becomes 0. A position beyond the list, as after it
// shrank, gives null and becomes 0 too.
template <class List> auto NextAt(const List& list, SrcPosition& position) -> decltype(list.front().get())
{
    if (position == 0 || position > list.size()) {
        position = 0;
        return nullptr;
    }
    auto* element = list[position - 1].get();
    position = position < list.size() ? position + 1 : 0;
    return element;
}

// An empty list starts at 0, the end mark of NextAt, so a loop that runs while the position is not
// 0 does nothing.
template <class List> SrcPosition FirstOf(const List& list)
{
    return list.empty() ? 0 : 1;
}

// Either the number or the name is enough, so a main source named "SYSTEM" counts under any
// number.
bool IsSystemMain(const CMSrc& main)
{
    return main.GetNumber() == 0 || main.GetName() == "SYSTEM";
}

bool IsInternalMain(const CMSrc& main)
{
    return main.GetNumber() == CMSrc::kInternalNumber || main.GetName() == CMSrc::kInternalName;
}

} // namespace

// The player may be null; there are then no event types, and GetEventSourceTypeName answers with
// empty text.
CDispatcher::CDispatcher(IZennorith* player, IVdb* vdb)
    : m_indexNamesId(NewIndexNamesId()), m_player(player),
      m_eventTypes(player ? player->GetEventTypes() : nullptr), m_vdb(vdb)
{}

CDispatcher::CDispatcher(IEventTypes* eventTypes)
    : m_indexNamesId(NewIndexNamesId()), m_eventTypes(eventTypes)
{}

// Reset clears the tables before the tree they point into, whatever order the members are declared
// in.
CDispatcher::~CDispatcher()
{
    Reset();
}

SrcPosition CDispatcher::GetFirstMainPosition() const
{
    return FirstOf(m_mains);
}

// Gives the main source at the position and moves the position on; it is 0 after the last one.
CMSrc* CDispatcher::GetNextMain(SrcPosition& position) const
{
    return NextAt(m_mains, position);
}

SrcPosition CDispatcher::GetFirstChildPosition(const CMSrc* main) const
{
    return FirstOf(main->Subs());
}

SrcPosition CDispatcher::GetFirstChildPosition(const CSSrc* sub) const
{
    return FirstOf(sub->Indexes());
}

SrcPosition CDispatcher::GetFirstChildPosition(const CISrc* index) const
{
    return FirstOf(index->EventSources());
}

CSSrc* CDispatcher::GetNextChild(const CMSrc* main, SrcPosition& position) const
{
    return NextAt(main->Subs(), position);
}

CISrc* CDispatcher::GetNextChild(const CSSrc* sub, SrcPosition& position) const
{
    return NextAt(sub->Indexes(), position);
}

CESrc* CDispatcher::GetNextChild(const CISrc* index, SrcPosition& position) const
{
    return NextAt(index->EventSources(), position);
}

CMSrc* CDispatcher::FindMain(int main) const
{
    for (const auto& element : m_mains) {
        if (element->GetNumber() == main) {
            return element.get();
        }
    }
    return nullptr;
}

CSSrc* CDispatcher::FindSub(int main, int sub) const
{
    const CMSrc* element = FindMain(main);
    return element ? element->FindSub(sub) : nullptr;
}

// Hits are remembered and misses are not, because a missing element may be created at any time
// afterwards. Though const, the method writes to the calling thread's cache.
CISrc* CDispatcher::FindIndex(int main, int sub, int index) const
{
    RecentIndexes& set = RecentIndexSet(main, sub, index);
    for (const RecentIndex& recent : set) {
        // All four values are compared, as different addresses, and different dispatchers on one
        // thread, can share a set.
        if (recent.treeId == m_indexNamesId && recent.main == main && recent.sub == sub &&
            recent.number == index) {
            return recent.element;
        }
    }
    const CSSrc* parent = FindSub(main, sub);
    CISrc* element = parent ? parent->FindIndex(index) : nullptr;
    if (element) {
        set[1] = set[0];
        set[0] = {m_indexNamesId, main, sub, index, element};
    }
    return element;
}

// Null means that the main source is missing and CScanSpeculation refused to add it; an existing
// one is returned even then. A new one starts with an empty name.
CMSrc* CDispatcher::GetOrCreateMain(int main)
{
    if (CMSrc* element = FindMain(main)) {
        return element;
    }
    if (CScanSpeculation::Refuses()) {
        return nullptr;
    }
    m_mains.push_back(std::make_unique<CMSrc>(main, std::string(), this));
    return m_mains.back().get();
}

CSSrc* CDispatcher::GetOrCreateSub(int main, int sub)
{
    // Parents are made before children, so a refusal at the upper level ends the call here with
    // nothing added.
    CMSrc* parent = GetOrCreateMain(main);
    if (!parent) {
        return nullptr;
    }
    if (CSSrc* element = parent->FindSub(sub)) {
        return element;
    }
    if (CScanSpeculation::Refuses()) {
        return nullptr;
    }
    return parent->AddSub(std::make_unique<CSSrc>(sub, parent));
}

CISrc* CDispatcher::GetOrCreateIndex(int main, int sub, int index)
{
    // The cached look-up comes first, so that an element used over and over is found without
    // walking down from the main sources.
    if (CISrc* element = FindIndex(main, sub, index)) {
        return element;
    }
    CSSrc* parent = GetOrCreateSub(main, sub);
    if (!parent) {
        return nullptr;
    }
    if (CISrc* element = parent->FindIndex(index)) {
        return element;
    }
    if (CScanSpeculation::Refuses()) {
        return nullptr;
    }
    // The new element is not put into the cache here; the next FindIndex for it does that.
    return parent->AddIndex(std::make_unique<CISrc>(index, parent));
}

CESrc* CDispatcher::GetOrCreateEventSource(const CSourceAddress& address)
{
    // An address of the ABB table gets the table's answer, even null: the tree is neither searched
    // nor extended here.
    if (m_abb.IsTablePath(address)) {
        return m_abb.GetSource(address.index, address.eventType);
    }
    return GetOrCreateEventSourceDirect(address);
}

// Leaves out the ABB table, so even an address that the table covers gets its source in the tree,
// under exactly the numbers given.
CESrc* CDispatcher::GetOrCreateEventSourceDirect(const CSourceAddress& address)
{
    CISrc* index = GetOrCreateIndex(address.mainSource, address.subSource, address.index);
    if (!index) {
        return nullptr;
    }
    if (CESrc* source = index->FindEventSource(address.eventType)) {
        return source;
    }
    if (CScanSpeculation::Refuses()) {
        return nullptr;
    }
    return index->AddEventSource(std::make_unique<CESrc>(address.eventType, index, m_eventTypes));
}

CESrc* CDispatcher::FindEventSource(const CSourceAddress& address) const
{
    // The same choice as in GetOrCreateEventSource, so that both methods give the same source for
    // an address.
    if (m_abb.IsTablePath(address)) {
        return m_abb.GetSource(address.index, address.eventType);
    }
    const CISrc* index = FindIndex(address.mainSource, address.subSource, address.index);
    return index ? index->FindEventSource(address.eventType) : nullptr;
}

// Looks under the main sources in list order and takes the first match; main and sub source
// numbers play no part.
CESrc* CDispatcher::FindEventSourceByType(int eventType, int index) const
{
    for (const auto& main : m_mains) {
        if (CESrc* source = main->FindEventSource(eventType, index)) {
            return source;
        }
    }
    return nullptr;
}

// Looks the source up without creating it. False means that there is none at the address and the
// channel was left alone.
bool CDispatcher::AttachChannelAt(const CSourceAddress& address, ISourceChannel* channel)
{
    CESrc* source = FindEventSource(address);
    if (source) {
        source->AttachChannel(channel);
    }
    return source != nullptr;
}

CESrc* CDispatcher::MoveEventSource(const CSourceAddress& from, const CSourceAddress& to)
{
    return TakeOverEventSource(from, to, true);
}

CESrc* CDispatcher::CopyEventSource(const CSourceAddress& from, const CSourceAddress& to)
{
    return TakeOverEventSource(from, to, false);
}

// Gives the target the old source's bounds, format and channels; a move also strips the old source
// and hides it. The target is created even when there is nothing to take over, and is then
// returned as it is. Null means that creating it was refused or the ABB table had no source for
// it.
CESrc* CDispatcher::TakeOverEventSource(const CSourceAddress& from, const CSourceAddress& to, bool move)
{
    CESrc* target = GetOrCreateEventSource(to);
    CESrc* old = FindEventSource(from);
    // Source and target can be the same object. Going on would let a move detach each channel just
    // attached and leave the source hidden or stripped.
    if (!target || !old || old == target) {
        return target;
    }
    target->CopyBoundsFrom(*old);
    target->SetFormat(old->GetFormat());
    // The loop runs over a copy, because a move takes channels out of the old source's own list
    // meanwhile.
    const std::vector<ISourceChannel*> channels = old->Channels();
    for (ISourceChannel* channel : channels) {
        // The link is kept on both sides, the source knowing its channels and the channel its
        // sources, so the calls go in pairs, here and when detaching.
        target->AttachChannel(channel);
        channel->AddEventSource(target);
        if (move) {
            old->DetachChannel(channel);
            channel->RemoveEventSource(old);
        }
    }
    if (move) {
        target->SetExtra(old->TakeExtra());
        old->SetHidden(true);
        // The target may itself be hidden from an earlier move. Moving A to B hides A; moving B
        // back to A has to show A again and hides B.
        target->SetHidden(false);
    }
    return target;
}

// Hands the source over to the caller, or gives null when the address has none. The index element
// stays in the tree, so cached pointers to it remain good.
std::unique_ptr<CESrc> CDispatcher::DetachEventSource(const CSourceAddress& address)
{
    CISrc* index = FindIndex(address.mainSource, address.subSource, address.index);
    const CESrc* source = index ? index->FindEventSource(address.eventType) : nullptr;
    if (!source) {
        return nullptr;
    }
    // The tables must drop the source before it leaves the tree, as the caller may destroy it at
    // once.
    m_abb.Forget(source);
    m_pxovq.Forget(source);
    return index->DetachEventSource(source);
}

void CDispatcher::SetMainName(int main, const std::string& name)
{
    GetOrCreateMain(main)->SetName(name);
}

void CDispatcher::SetSubName(int main, int sub, const std::string& name)
{
    GetOrCreateSub(main, sub)->SetName(name);
}

std::string CDispatcher::GetMainName(int main) const
{
    const CMSrc* element = FindMain(main);
    return element ? element->GetName() : std::string();
}

std::string CDispatcher::GetSubName(int main, int sub) const
{
    const CSSrc* element = FindSub(main, sub);
    return element ? element->GetName() : std::string();
}

std::string CDispatcher::GetIndexName(int main, int sub, int index) const
{
    const CISrc* element = FindIndex(main, sub, index);
    return element ? element->GetName() : std::string();
}

// Empty text covers three cases: no source at the address, no event types, or a type without a
// name.
std::string CDispatcher::GetEventSourceTypeName(const CSourceAddress& address) const
{
    const CESrc* source = FindEventSource(address);
    const char* name = source && m_eventTypes ? m_eventTypes->GetName(source->GetEventType()) : nullptr;
    return name ? name : "";
}

// Leaves the name in the event. The index becomes 0 for an empty name, and also when a new number
// was refused.
void CDispatcher::ResolveIndexName(CEvent* event)
{
    event->address.index = AssignIndexNumber(event->indexName);
}

// Sets the event's index number and gives its index element in one step, creating both if needed.
// Null when CScanSpeculation refused a missing element.
CISrc* CDispatcher::ResolveIndexElement(CEvent* event)
{
    CSourceAddress& a = event->address;
    const std::string_view name = event->indexName;
    // The view stays good through the call of ResolveIndexName below, which does not change the
    // event's text.
    RecentNamedIndexes& set = RecentNamedSet(a.mainSource, a.subSource, name);
    for (const RecentNamedIndex& recent : set) {
        if (recent.main == a.mainSource && recent.sub == a.subSource &&
            recent.name.Is(m_indexNamesId, name)) {
            // A hit skips ResolveIndexName, so the number has to be written into the address here.
            a.index = recent.name.number;
            return recent.element;
        }
    }
    ResolveIndexName(event);
    CISrc* element = GetOrCreateIndex(a.mainSource, a.subSource, a.index);
    // Only what was found or made is kept: a refusal is asked again.
    if (element && a.index != 0 && name.size() <= kRecentNameLength) {
        // Index 0 stands for an empty or refused name, so it must not be remembered as a name's
        // number; a name over 31 bytes would not fit the entry.
        set[1] = set[0];
        set[0].name.Set(m_indexNamesId, name, a.index);
        set[0].element = element;
        set[0].main = a.mainSource;
        set[0].sub = a.subSource;
    }
    return element;
}

// Uses known names only and assigns no number. An unknown name gives false and leaves the event
// unchanged. Success clears the name, so call this once per event: a second call would see an
// empty name and set the index to 0.
bool CDispatcher::ResolveIndexNameChecked(CEvent* event)
{
    if (event->indexName.empty()) {
        event->address.index = 0;
        return true;
    }
    int number = 0;
    if (!LookupIndexName(event->indexName, number)) {
        return false;
    }
    event->address.index = number;
    event->indexName.clear();
    return true;
}

// On false, number keeps the caller's value. An empty name is never found.
bool CDispatcher::LookupIndexName(std::string_view name, int& number) const
{
    if (name.empty()) {
        return false;
    }
    RecentIndexNames& set = RecentSet(name);
    if (const RecentIndexName* recent = FindRecent(set, m_indexNamesId, name)) {
        number = recent->number;
        return true;
    }
    // A name that is its own key is searched as it stands; one with a double quote or over 63
    // bytes must be turned into its key first, or it would miss its entry.
    const auto it = IsIndexKey(name) ? m_indexNumbers.find(name) : m_indexNumbers.find(IndexKey(name));
    if (it == m_indexNumbers.end()) {
        return false;
    }
    number = it->second;
    // Remembered under the name as asked, not under its key, so that a name with a double quote
    // also hits next time without conversion.
    KeepRecent(set, m_indexNamesId, name, number);
    return true;
}

// Gives the known number or the next free one. 0 means an empty name or a refusal and is never
// assigned, as counting starts at 1.
int CDispatcher::AssignIndexNumber(std::string_view name)
{
    if (name.empty()) {
        return 0;
    }
    int number = 0;
    if (LookupIndexName(name, number)) {
        return number;
    }
    if (CScanSpeculation::Refuses()) {
        return 0;
    }
    number = ++m_lastIndexNumber;
    std::string key = IndexKey(name);
    // The key is copied here before the next line moves it away.
    m_indexNames[number] = key;
    m_indexNumbers.emplace(std::move(key), number);
    return number;
}

// The first number registered for a name stays; a repeat is ignored. Two names may be given the
// same number: both are then found, but GetIndexText gives the later one.
void CDispatcher::RegisterIndexName(const std::string& name, int number)
{
    if (name.empty() || !m_indexNumbers.emplace(IndexKey(name), number).second) {
        return;
    }
    m_indexNames[number] = IndexKey(name);
    // Keeps the counter at the highest number seen, so new names cannot collide with registered
    // ones. After a name is registered as 40 on a fresh dispatcher, the next new name gets 41.
    m_lastIndexNumber = std::max(m_lastIndexNumber, number);
}

// Gives the stored key, so a name that was cut or had double quotes does not come back as it was
// passed in. Empty for an unknown number.
std::string CDispatcher::GetIndexText(int number) const
{
    const auto it = m_indexNames.find(number);
    return it == m_indexNames.end() ? std::string() : it->second;
}

void CDispatcher::NoteForeignConfiguration(int number)
{
    m_foreignConfigSeen = true;
    m_foreignConfigs.insert(number);
}

CExtraDispatcherData* CDispatcher::FindExtraData(const std::string& name) const
{
    // The same conversion as in SetExtraData; without it, data stored under a name with a double
    // quote would not be found.
    const auto it = m_extraData.find(QuoteSafe(name));
    return it == m_extraData.end() ? nullptr : it->second.get();
}

bool CDispatcher::SetExtraData(const std::string& name, std::unique_ptr<CExtraDispatcherData> data)
{
    if (CScanSpeculation::Refuses()) {
        return false;
    }
    // Data already stored under the name stays, and the new data is destroyed on return, since the
    // method owns it. False in that case and for null data.
    return data && m_extraData.emplace(QuoteSafe(name), std::move(data)).second;
}

// Empties the dispatcher for reuse; the player and the event types stay. The source tables go
// first, because they point at sources that m_mains owns.
void CDispatcher::Reset()
{
    m_abb.Reset();
    m_pxovq.Reset();
    m_norcontrol.Reset();
    m_mains.clear();
    m_indexNumbers.clear();
    m_indexNames.clear();
    // The caches of all threads still hold pointers to the destroyed elements, and numbering
    // restarts at 1 below. The new id makes those entries miss without touching other threads'
    // memory.
    m_indexNamesId = NewIndexNamesId();
    m_configNumber = 0;
    m_lastIndexNumber = 0;
    m_maxEventsCount = 0;
    m_foreignConfigSeen = false;
    m_foreignConfigs.clear();
    m_extraData.clear();
}

// Carries the diff and curr flags of the event sources upwards: an element has a flag if any
// source below it has it. The sources' own flags are only read.
void CDispatcher::AggregateConfigFlags()
{
    for (const auto& main : m_mains) {
        // Cleared before collecting, so that a repeated call does not keep a flag whose source has
        // since lost it.
        main->diff = main->curr = false;
        for (const auto& sub : main->Subs()) {
            sub->diff = sub->curr = false;
            for (const auto& index : sub->Indexes()) {
                index->diff = index->curr = false;
                for (const auto& source : index->EventSources()) {
                    index->diff |= source->diff;
                    index->curr |= source->curr;
                }
                // Runs after the index has gathered all its sources; folding it in earlier would
                // pass on an unfinished value.
                sub->diff |= index->diff;
                sub->curr |= index->curr;
            }
            main->diff |= sub->diff;
            main->curr |= sub->curr;
        }
    }
}

// Reaches hidden sources too, unlike AddSourcesToGroups.
void CDispatcher::ResetSourceValues()
{
    for (const auto& main : m_mains) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    source->ResetKeptEvent();
                }
            }
        }
    }
}

// An index adds at most one. System and internal main sources count here, though
// CollectSourcesOfType leaves them out, so the two can differ.
int CDispatcher::CountSourcesOfType(int eventType) const
{
    int count = 0;
    for (const auto& main : m_mains) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                count += index->FindEventSource(eventType) ? 1 : 0;
            }
        }
    }
    return count;
}

int CDispatcher::CountSubSources() const
{
    int count = 0;
    for (const auto& main : m_mains) {
        count += int(main->Subs().size());
    }
    return count;
}

// Counts all four levels. One main source with two sub sources, each holding three indexes with
// one event source, gives 1 + 2 * (1 + 3 + 3) = 15.
std::size_t CDispatcher::CountElements() const
{
    std::size_t count = m_mains.size();
    for (const auto& main : m_mains) {
        for (const auto& sub : main->Subs()) {
            count += 1 + sub->Indexes().size();
            for (const auto& index : sub->Indexes()) {
                count += index->EventSources().size();
            }
        }
    }
    return count;
}

// Appends to the list without clearing it, and includes hidden sources. The pointers still belong
// to the tree and end with a Reset.
void CDispatcher::CollectSourcesOfType(int eventType, std::vector<CESrc*>& list) const
{
    for (const auto& main : m_mains) {
        if (IsSystemMain(*main) || IsInternalMain(*main)) {
            continue;
        }
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                if (CESrc* source = index->FindEventSource(eventType)) {
                    list.push_back(source);
                }
            }
        }
    }
}

void CDispatcher::AddSourcesToGroups(CEventGroups& groups) const
{
    for (const auto& main : m_mains) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    // A source left behind by MoveEventSource is hidden, so its replacement alone
                    // gets into the groups.
                    if (!source->IsHidden()) {
                        groups.AddSource(source.get());
                    }
                }
            }
        }
    }
}

// A number without a name, say 7, gives "INDEX=7"; a named one gets its label from m_norcontrol.
std::string CDispatcher::GetIndexLabel(int number) const
{
    const std::string name = GetIndexText(number);
    return name.empty() ? "INDEX=" + std::to_string(number) : m_norcontrol.Label(name);
}

// The filler is made for this one call and reads the dispatcher as it is now, so nothing has to be
// updated when the tree changes. The methods below work the same way.
std::vector<SrcComboItem> CDispatcher::FillComboByType(int eventType) const
{
    return CSrcTreeFiller(*this).FillComboByType(eventType);
}

void CDispatcher::FillSourceTree(SrcItemTree& tree, const CDispEl* selected, std::uint32_t flags) const
{
    CSrcTreeFiller(*this).FillSourceTree(tree, selected, flags);
}

void CDispatcher::FillSourceTreeChecked(SrcItemTree& tree, const std::vector<const CDispEl*>& list,
                                        std::uint32_t flags) const
{
    CSrcTreeFiller(*this).FillSourceTreeChecked(tree, list, flags);
}

bool CDispatcher::PassesTypeFilter(int eventType, std::uint32_t flags, bool testKindForNoUnit) const
{
    return CSrcTreeFiller(*this).PassesTypeFilter(eventType, flags, testKindForNoUnit);
}
