#include "events/event_groups.h"

#include "core/event_types.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"

#include <algorithm>
#include <functional>

namespace {

const char* const kCaptions[CEventGroups::kGroupCount] = {"",
                                                          "Audio Video",
                                                          "Position",
                                                          "Speed",
                                                          "Course/Heading",
                                                          "Rudder/Engine",
                                                          "Depth",
                                                          "Wind",
                                                          "Transducer measurements (XDR)",
                                                          "Text messages",
                                                          "Other events",
                                                          "NMEA messages",
                                                          "NMEA proprietary messages",
                                                          "VDR messages",
                                                          "Alarms and status info",
                                                          "Date/Time",
                                                          "Generic messages",
                                                          "Unsupported messages"};

template <class Node, class List, class Key> Node* FindIn(const List& list, Key key, Key (Node::*get)() const)
{
    for (const auto& node : list) {
        if (((*node).*get)() == key) {
            return node.get();
        }
    }
    return nullptr;
}

// Decorates the item that stands for one member (an event source filed in the groups).
using MemberDecorator = std::function<void(CSrcTreeItem&, CESrc*)>;

void AddSubItem(CSrcTreeItem& typeItem, const CMGSrc& main, const CSGSrc& sub, bool includeHidden,
                const MemberDecorator& decorate)
{
    CSrcTreeItem* item = sub.GetNumber() != 0
                             ? typeItem.Add(sub.GetSub()->GetFullName(true, true, true),
                                            CSrcTreeItem::ImageGroupSub, const_cast<CSGSrc*>(&sub))
                             : typeItem.Add(main.GetMain()->GetName(true, true), CSrcTreeItem::ImageMain,
                                            const_cast<CSGSrc*>(&sub));
    if (sub.Indexes().size() == 1) {
        const auto& index = sub.Indexes().front();
        if (!index->Members().empty()) {
            CEXSrc* member = index->Members().front().get();
            if (includeHidden || !member->GetSource()->IsHidden()) {
                item->data = member;
                decorate(*item, member->GetSource());
            }
        }
        return;
    }
    for (const auto& index : sub.Indexes()) {
        for (const auto& member : index->Members()) {
            if (!includeHidden && member->GetSource()->IsHidden()) {
                continue;
            }
            CSrcTreeItem* child = item->Add(index->GetIndex()->GetFullName(true, true, false, false),
                                            CSrcTreeItem::ImageIndex, member.get());
            decorate(*child, member->GetSource());
        }
    }
}

} // namespace

const char* GetEventGroupCaption(int code)
{
    return code >= 0 && code < CEventGroups::kGroupCount ? kCaptions[code] : "";
}

CIGSrc::CIGSrc(CISrc* index, CSGSrc* parent) : index_(index), number_(index->GetNumber()), parent_(parent) {}

CEXSrc* CIGSrc::FindMember(const CESrc* source) const
{
    for (const auto& member : members_) {
        if (member->GetSource() == source) {
            return member.get();
        }
    }
    return nullptr;
}

CEXSrc* CIGSrc::AddMember(CESrc* source)
{
    members_.push_back(std::make_unique<CEXSrc>(source, this));
    return members_.back().get();
}

CSGSrc::CSGSrc(CSSrc* sub, CMGSrc* parent) : sub_(sub), number_(sub->GetNumber()), parent_(parent) {}

CIGSrc* CSGSrc::FindIndex(int number) const
{
    return FindIn<CIGSrc>(indexes_, number, &CIGSrc::GetNumber);
}

CIGSrc* CSGSrc::AddIndex(CISrc* index)
{
    indexes_.push_back(std::make_unique<CIGSrc>(index, this));
    return indexes_.back().get();
}

CMGSrc::CMGSrc(CMSrc* main, CETSrc* parent) : main_(main), number_(main->GetNumber()), parent_(parent) {}

CSGSrc* CMGSrc::FindSub(int number) const
{
    return FindIn<CSGSrc>(subs_, number, &CSGSrc::GetNumber);
}

CSGSrc* CMGSrc::AddSub(CSSrc* sub)
{
    subs_.push_back(std::make_unique<CSGSrc>(sub, this));
    return subs_.back().get();
}

CMGSrc* CETSrc::FindMain(int number) const
{
    return FindIn<CMGSrc>(mains_, number, &CMGSrc::GetNumber);
}

CMGSrc* CETSrc::AddMain(CMSrc* main)
{
    mains_.push_back(std::make_unique<CMGSrc>(main, this));
    return mains_.back().get();
}

CETSrc* CEGSrc::FindType(int eventType) const
{
    return FindIn<CETSrc>(types_, eventType, &CETSrc::GetEventType);
}

CETSrc* CEGSrc::AddType(int eventType)
{
    types_.push_back(std::make_unique<CETSrc>(eventType, this));
    return types_.back().get();
}

CEventGroups::CEventGroups(CDispatcher* dispatcher)
    : dispatcher_(dispatcher), eventTypes_(dispatcher->GetEventTypes())
{}

CEventGroups::~CEventGroups() = default;

void CEventGroups::RemoveAll()
{
    groups_.clear();
}

void CEventGroups::Rebuild()
{
    RemoveAll();
    dispatcher_->AddSourcesToGroups(*this);
}

void CEventGroups::AddSource(CESrc* source)
{
    const CSourceAddress address = source->GetAddress();
    CISrc* index = source->GetParent();
    CSSrc* sub = index->GetParent();
    CMSrc* main = sub->GetParent();
    const int codes = eventTypes_->GetKeyCount(address.eventType);
    for (int k = 0; k < codes; ++k) {
        const int code = eventTypes_->GetKey(address.eventType, k);
        CEGSrc* group = FindGroup(code);
        if (!group) {
            groups_.push_back(std::make_unique<CEGSrc>(code));
            group = groups_.back().get();
        }
        CETSrc* type = group->FindType(address.eventType);
        type = type ? type : group->AddType(address.eventType);
        CMGSrc* mainNode = type->FindMain(address.mainSource);
        mainNode = mainNode ? mainNode : type->AddMain(main);
        CSGSrc* subNode = mainNode->FindSub(address.subSource);
        subNode = subNode ? subNode : mainNode->AddSub(sub);
        CIGSrc* indexNode = subNode->FindIndex(address.index);
        indexNode = indexNode ? indexNode : subNode->AddIndex(index);
        if (!indexNode->FindMember(source)) {
            indexNode->AddMember(source);
        }
    }
}

CEGSrc* CEventGroups::FindGroup(int code) const
{
    return FindIn<CEGSrc>(groups_, code, &CEGSrc::GetCode);
}

bool CEventGroups::FindGroupOwner(int main, int sub, int eventType) const
{
    for (const auto& group : groups_) {
        const CETSrc* type = group->FindType(eventType);
        const CMGSrc* mainNode = type ? type->FindMain(main) : nullptr;
        if (mainNode && mainNode->FindSub(sub)) {
            return true;
        }
    }
    return false;
}

void CEventGroups::FillTreeItems(CSrcItemTree& tree, CESrc* selected, std::uint32_t flags) const
{
    if (selected) {
        selected->marked = false;
    }
    const bool boxes = (flags & SrcTreeCheckBoxes) != 0;
    const MemberDecorator decorate = [&](CSrcTreeItem& item, CESrc* source) {
        if (boxes) {
            item.image = source == selected ? CSrcTreeItem::ImageTicked : CSrcTreeItem::ImageEmptyBox;
            item.checked = source == selected;
        }
        if (source == selected && !source->marked) {
            item.selected = true;
            item.ExpandWithAncestors();
            source->marked = true;
        }
    };
    for (int code = 0; code < kGroupCount; ++code) {
        for (const auto& group : groups_) {
            if (group->GetCode() != code) {
                continue;
            }
            CSrcTreeItem* groupItem =
                tree.Add(GetEventGroupCaption(code), CSrcTreeItem::ImageGroup, group.get());
            for (const auto& type : group->Types()) {
                if (!dispatcher_->PassesTypeFilter(type->GetEventType(), flags, false)) {
                    continue;
                }
                const char* description = eventTypes_->GetDescription(type->GetEventType());
                CSrcTreeItem* typeItem = groupItem->Add(description ? description : "",
                                                        CSrcTreeItem::ImageEventSource, type.get());
                for (const auto& main : type->Mains()) {
                    const CMSrc& element = *main->GetMain();
                    const bool system = element.GetNumber() == 0 || element.GetName() == "SYSTEM";
                    const bool internal = element.GetNumber() == CMSrc::kInternalNumber ||
                                          element.GetName() == CMSrc::kInternalName;
                    if (((flags & SrcTreeNoSystem) && system) || ((flags & SrcTreeNoInternal) && internal)) {
                        continue;
                    }
                    for (const auto& sub : main->Subs()) {
                        AddSubItem(*typeItem, *main, *sub, false, decorate);
                    }
                }
            }
            if (groupItem->children.empty()) {
                tree.Remove(groupItem);
            }
        }
    }
}

void CEventGroups::CheckItem(CSrcTreeItem& item, const std::vector<CESrc*>& list, int level)
{
    if (item.data && item.data->GetKind() == CDispEl::KindGroupMember) {
        CESrc* source = static_cast<CEXSrc*>(item.data)->GetSource();
        if (std::find(list.begin(), list.end(), source) != list.end()) {
            item.checked = true;
            item.image = CSrcTreeItem::ImageTicked;
            if (!source->marked) {
                item.ExpandWithAncestors();
                source->marked = true;
            }
        }
    }
    if (level < 6) {
        for (const auto& child : item.children) {
            CheckItem(*child, list, level + 1);
        }
    }
}

void CEventGroups::FillTreeChecked(CSrcItemTree& tree, const std::vector<CESrc*>& list,
                                   std::uint32_t flags) const
{
    for (CESrc* source : list) {
        source->marked = false;
    }
    FillTreeItems(tree, nullptr, flags);
    for (const auto& item : tree.children) {
        CheckItem(*item, list, 1);
    }
}

void CEventGroups::FillTreeByType(CSrcTreeItem& parent, int eventType,
                                  const std::vector<CSourceAddress>& addresses) const
{
    const CETSrc* type = nullptr;
    for (const auto& group : groups_) {
        if ((type = group->FindType(eventType)) != nullptr) {
            break;
        }
    }
    if (!type) {
        return;
    }
    const char* description = eventTypes_->GetDescription(eventType);
    CSrcTreeItem* typeItem =
        parent.Add(description ? description : "", CSrcTreeItem::ImageEventSource, const_cast<CETSrc*>(type));
    typeItem->expanded = true;
    const MemberDecorator decorate = [&](CSrcTreeItem& item, CESrc* source) {
        const bool listed =
            std::find(addresses.begin(), addresses.end(), source->GetAddress()) != addresses.end();
        item.checked = listed;
        item.image = listed ? CSrcTreeItem::ImageTicked : CSrcTreeItem::ImageEmptyBox;
    };
    for (const auto& main : type->Mains()) {
        for (const auto& sub : main->Subs()) {
            AddSubItem(*typeItem, *main, *sub, true, decorate);
            typeItem->children.back()->expanded = true;
        }
    }
}
