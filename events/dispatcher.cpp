#include "events/dispatcher.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/extra_dispatcher_data.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"

#include <algorithm>

namespace {

// Index names are stored as the sources file gives them back: no double quote, at most 63 bytes.
std::string IndexKey(const std::string& name)
{
    return QuoteSafe(name.substr(0, 63));
}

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

template <class List> SrcPosition FirstOf(const List& list)
{
    return list.empty() ? 0 : 1;
}

bool IsSystemMain(const CMSrc& main)
{
    return main.GetNumber() == 0 || main.GetName() == "SYSTEM";
}

bool IsInternalMain(const CMSrc& main)
{
    return main.GetNumber() == CMSrc::kInternalNumber || main.GetName() == CMSrc::kInternalName;
}

} // namespace

CDispatcher::CDispatcher(IZennorith* player, IVdb* vdb)
    : player_(player), eventTypes_(player ? player->GetEventTypes() : nullptr), vdb_(vdb)
{}

CDispatcher::CDispatcher(IEventTypes* eventTypes) : eventTypes_(eventTypes) {}

CDispatcher::~CDispatcher()
{
    Reset();
}

SrcPosition CDispatcher::GetFirstMainPosition() const
{
    return FirstOf(mains_);
}

CMSrc* CDispatcher::GetNextMain(SrcPosition& position) const
{
    return NextAt(mains_, position);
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
    for (const auto& element : mains_) {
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

CISrc* CDispatcher::FindIndex(int main, int sub, int index) const
{
    const CSSrc* element = FindSub(main, sub);
    return element ? element->FindIndex(index) : nullptr;
}

CMSrc* CDispatcher::GetOrCreateMain(int main)
{
    if (CMSrc* element = FindMain(main)) {
        return element;
    }
    mains_.push_back(std::make_unique<CMSrc>(main, std::string(), this));
    return mains_.back().get();
}

CSSrc* CDispatcher::GetOrCreateSub(int main, int sub)
{
    CMSrc* parent = GetOrCreateMain(main);
    if (CSSrc* element = parent->FindSub(sub)) {
        return element;
    }
    return parent->AddSub(std::make_unique<CSSrc>(sub, parent));
}

CISrc* CDispatcher::GetOrCreateIndex(int main, int sub, int index)
{
    CSSrc* parent = GetOrCreateSub(main, sub);
    if (CISrc* element = parent->FindIndex(index)) {
        return element;
    }
    return parent->AddIndex(std::make_unique<CISrc>(index, parent));
}

CESrc* CDispatcher::GetOrCreateEventSource(const CSourceAddress& address)
{
    if (IsAbbPath(address)) {
        return GetAbbTableSource(address.index, address.eventType);
    }
    return GetOrCreateEventSourceDirect(address);
}

CESrc* CDispatcher::GetOrCreateEventSourceDirect(const CSourceAddress& address)
{
    CISrc* index = GetOrCreateIndex(address.mainSource, address.subSource, address.index);
    if (CESrc* source = index->FindEventSource(address.eventType)) {
        return source;
    }
    return index->AddEventSource(std::make_unique<CESrc>(address.eventType, index, eventTypes_));
}

CESrc* CDispatcher::FindEventSource(const CSourceAddress& address) const
{
    if (IsAbbPath(address)) {
        return GetAbbTableSource(address.index, address.eventType);
    }
    const CISrc* index = FindIndex(address.mainSource, address.subSource, address.index);
    return index ? index->FindEventSource(address.eventType) : nullptr;
}

CESrc* CDispatcher::FindEventSourceByType(int eventType, int index) const
{
    for (const auto& main : mains_) {
        if (CESrc* source = main->FindEventSource(eventType, index)) {
            return source;
        }
    }
    return nullptr;
}

bool CDispatcher::AttachChannelAt(const CSourceAddress& address, CChannel* channel)
{
    CESrc* source = FindEventSource(address);
    if (source) {
        source->AttachChannel(channel);
    }
    return source != nullptr;
}

std::unique_ptr<CESrc> CDispatcher::DetachEventSource(const CSourceAddress& address)
{
    CISrc* index = FindIndex(address.mainSource, address.subSource, address.index);
    const CESrc* source = index ? index->FindEventSource(address.eventType) : nullptr;
    return source ? index->DetachEventSource(source) : nullptr;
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

std::string CDispatcher::GetEventSourceTypeName(const CSourceAddress& address) const
{
    const CESrc* source = FindEventSource(address);
    const char* name = source && eventTypes_ ? eventTypes_->GetName(source->GetEventType()) : nullptr;
    return name ? name : "";
}

void CDispatcher::ResolveIndexName(CEvent* event)
{
    event->address.index = AssignIndexNumber(event->indexName);
}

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

bool CDispatcher::LookupIndexName(const std::string& name, int& number) const
{
    const auto it = indexNumbers_.find(IndexKey(name));
    if (it == indexNumbers_.end()) {
        return false;
    }
    number = it->second;
    return true;
}

int CDispatcher::AssignIndexNumber(const std::string& name)
{
    if (name.empty()) {
        return 0;
    }
    int number = 0;
    if (LookupIndexName(name, number)) {
        return number;
    }
    number = ++lastIndexNumber_;
    indexNumbers_.emplace(IndexKey(name), number);
    indexNames_[number] = IndexKey(name);
    return number;
}

void CDispatcher::RegisterIndexName(const std::string& name, int number)
{
    if (name.empty() || !indexNumbers_.emplace(IndexKey(name), number).second) {
        return;
    }
    indexNames_[number] = IndexKey(name);
    lastIndexNumber_ = std::max(lastIndexNumber_, number);
}

std::string CDispatcher::GetIndexText(int number) const
{
    const auto it = indexNames_.find(number);
    return it == indexNames_.end() ? std::string() : it->second;
}

void CDispatcher::NoteForeignConfiguration(int number)
{
    foreignConfigSeen_ = true;
    foreignConfigs_.insert(number);
}

CExtraDispatcherData* CDispatcher::FindExtraData(const std::string& name) const
{
    const auto it = extraData_.find(QuoteSafe(name));
    return it == extraData_.end() ? nullptr : it->second.get();
}

bool CDispatcher::SetExtraData(const std::string& name, std::unique_ptr<CExtraDispatcherData> data)
{
    return data && extraData_.emplace(QuoteSafe(name), std::move(data)).second;
}

void CDispatcher::Reset()
{
    ResetTables();
    mains_.clear();
    indexNumbers_.clear();
    indexNames_.clear();
    configNumber_ = 0;
    lastIndexNumber_ = 0;
    maxEventsCount_ = 0;
    foreignConfigSeen_ = false;
    foreignConfigs_.clear();
    extraData_.clear();
}

void CDispatcher::AggregateConfigFlags()
{
    for (const auto& main : mains_) {
        main->diff = main->curr = false;
        for (const auto& sub : main->Subs()) {
            sub->diff = sub->curr = false;
            for (const auto& index : sub->Indexes()) {
                index->diff = index->curr = false;
                for (const auto& source : index->EventSources()) {
                    index->diff |= source->diff;
                    index->curr |= source->curr;
                }
                sub->diff |= index->diff;
                sub->curr |= index->curr;
            }
            main->diff |= sub->diff;
            main->curr |= sub->curr;
        }
    }
}

void CDispatcher::ResetSourceValues()
{
    for (const auto& main : mains_) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    source->ResetKeptEvent();
                }
            }
        }
    }
}

int CDispatcher::CountSourcesOfType(int eventType) const
{
    int count = 0;
    for (const auto& main : mains_) {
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
    for (const auto& main : mains_) {
        count += int(main->Subs().size());
    }
    return count;
}

void CDispatcher::CollectSourcesOfType(int eventType, std::vector<CESrc*>& list) const
{
    for (const auto& main : mains_) {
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
    for (const auto& main : mains_) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    if (!source->IsHidden()) {
                        groups.AddSource(source.get());
                    }
                }
            }
        }
    }
}
