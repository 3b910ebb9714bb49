/*
 * Files event sources under nodes for group, event type, main, sub and index, and fills display
 * trees from them. AddSource builds the nodes, reusing those it finds; the fill methods walk them
 * without changing them. Each parent owns its child nodes, while sources and the elements they
 * hang from are only pointed to. Tree items keep plain pointers to nodes, so those must not be
 * used after RemoveAll or Rebuild. FillTreeItems and FillTreeChecked use a source's marked flag to
 * expand only its first item, and clear it before the walk for the sources they look for.
 */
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

// Indexed by group code, so the order is fixed: code 2 is "Position", code 7 is "Wind".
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

// A linear search that returns the first match, or null. The list keeps ownership; since nodes are
// held by pointer, the result stays valid when the list grows.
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
using MemberDecorator = std::function<void(SrcTreeItem&, CESrc*)>;

// Adds exactly one item under typeItem, and FillTreeByType relies on that to find it as the last
// child. The item gets children only when the sub has more than one index. Sub number 0 is shown
// under the main's name.
void AddSubItem(SrcTreeItem& typeItem, const CMGSrc& main, const CSGSrc& sub, bool includeHidden,
                const MemberDecorator& decorate)
{
    SrcTreeItem* item = sub.GetNumber() != 0
                            ? typeItem.Add(sub.GetSub()->GetFullName(true, true, true),
                                           SrcTreeItem::ImageGroupSub, const_cast<CSGSrc*>(&sub))
                            : typeItem.Add(main.GetMain()->GetName(true, true), SrcTreeItem::ImageMain,
                                           const_cast<CSGSrc*>(&sub));
    if (sub.Indexes().size() == 1) {
        const auto& index = sub.Indexes().front();
        if (!index->Members().empty()) {
            CEXSrc* member = index->Members().front().get();
            // Until here the item points at the sub. Pointing it at the member lets CheckItem find
            // the source; when the member is hidden and not wanted, the item stays, undecorated.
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
            SrcTreeItem* child = item->Add(index->GetIndex()->GetFullName(true, true, false, false),
                                           SrcTreeItem::ImageIndex, member.get());
            decorate(*child, member->GetSource());
        }
    }
}

} // namespace

const char* GetEventGroupCaption(int code)
{
    return code >= 0 && code < CEventGroups::kGroupCount ? kCaptions[code] : "";
}

CIGSrc::CIGSrc(CISrc* index, CSGSrc* parent) : m_index(index), m_number(index->GetNumber()), m_parent(parent)
{}

CEXSrc* CIGSrc::FindMember(const CESrc* source) const
{
    for (const auto& member : m_members) {
        if (member->GetSource() == source) {
            return member.get();
        }
    }
    return nullptr;
}

CEXSrc* CIGSrc::AddMember(CESrc* source)
{
    m_members.push_back(std::make_unique<CEXSrc>(source, this));
    return m_members.back().get();
}

CSGSrc::CSGSrc(CSSrc* sub, CMGSrc* parent) : m_sub(sub), m_number(sub->GetNumber()), m_parent(parent) {}

CIGSrc* CSGSrc::FindIndex(int number) const
{
    return FindIn<CIGSrc>(m_indexes, number, &CIGSrc::GetNumber);
}

CIGSrc* CSGSrc::AddIndex(CISrc* index)
{
    m_indexes.push_back(std::make_unique<CIGSrc>(index, this));
    return m_indexes.back().get();
}

CMGSrc::CMGSrc(CMSrc* main, CETSrc* parent) : m_main(main), m_number(main->GetNumber()), m_parent(parent) {}

CSGSrc* CMGSrc::FindSub(int number) const
{
    return FindIn<CSGSrc>(m_subs, number, &CSGSrc::GetNumber);
}

CSGSrc* CMGSrc::AddSub(CSSrc* sub)
{
    m_subs.push_back(std::make_unique<CSGSrc>(sub, this));
    return m_subs.back().get();
}

CMGSrc* CETSrc::FindMain(int number) const
{
    return FindIn<CMGSrc>(m_mains, number, &CMGSrc::GetNumber);
}

CMGSrc* CETSrc::AddMain(CMSrc* main)
{
    m_mains.push_back(std::make_unique<CMGSrc>(main, this));
    return m_mains.back().get();
}

CETSrc* CEGSrc::FindType(int eventType) const
{
    return FindIn<CETSrc>(m_types, eventType, &CETSrc::GetEventType);
}

CETSrc* CEGSrc::AddType(int eventType)
{
    m_types.push_back(std::make_unique<CETSrc>(eventType, this));
    return m_types.back().get();
}

CEventGroups::CEventGroups(CDispatcher* dispatcher)
    : m_dispatcher(dispatcher), m_eventTypes(dispatcher->GetEventTypes())
{}

CEventGroups::~CEventGroups() = default;

void CEventGroups::RemoveAll()
{
    m_groups.clear();
}

void CEventGroups::Rebuild()
{
    // AddSource never removes a node, so without this the nodes of sources that no longer exist
    // would stay.
    RemoveAll();
    m_dispatcher->AddSourcesToGroups(*this);
}

// The source must hang under an index, a sub and a main, as the parents are followed without a
// null test. It is filed once for each key of its event type: keys 2 and 3 put it under both
// Position and Speed, with a separate member node in each. A type without keys leaves it out of
// the groups.
void CEventGroups::AddSource(CESrc* source)
{
    const CSourceAddress address = source->GetAddress();
    CISrc* index = source->GetParent();
    CSSrc* sub = index->GetParent();
    CMSrc* main = sub->GetParent();
    const int codes = m_eventTypes->GetKeyCount(address.eventType);
    for (int k = 0; k < codes; ++k) {
        const int code = m_eventTypes->GetKey(address.eventType, k);
        CEGSrc* group = FindGroup(code);
        if (!group) {
            m_groups.push_back(std::make_unique<CEGSrc>(code));
            group = m_groups.back().get();
        }
        CETSrc* type = group->FindType(address.eventType);
        type = type ? type : group->AddType(address.eventType);
        // Nodes are looked up by the numbers in the address but take their own from the parent
        // elements. The two must agree, or the next source at the same place would get a second
        // node instead of sharing the first.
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
    return FindIn<CEGSrc>(m_groups, code, &CEGSrc::GetCode);
}

bool CEventGroups::FindGroupOwner(int main, int sub, int eventType) const
{
    for (const auto& group : m_groups) {
        const CETSrc* type = group->FindType(eventType);
        const CMGSrc* mainNode = type ? type->FindMain(main) : nullptr;
        if (mainNode && mainNode->FindSub(sub)) {
            return true;
        }
    }
    return false;
}

void CEventGroups::FillTreeItems(SrcItemTree& tree, CESrc* selected, std::uint32_t flags) const
{
    if (selected) {
        // A mark left by an earlier fill would keep the source from being selected below.
        selected->marked = false;
    }
    const bool boxes = (flags & SrcTreeCheckBoxes) != 0;
    const MemberDecorator decorate = [&](SrcTreeItem& item, CESrc* source) {
        if (boxes) {
            item.image = source == selected ? SrcTreeItem::ImageTicked : SrcTreeItem::ImageEmptyBox;
            item.checked = source == selected;
        }
        // A source filed in several groups appears in each. The mark makes its first item the
        // selected and expanded one; with check boxes, its later items are ticked too.
        if (source == selected && !source->marked) {
            item.selected = true;
            item.ExpandWithAncestors();
            source->marked = true;
        }
    };
    // Lists the groups by code, not in the order AddSource made them: groups made as 7, then 2
    // come out as 2, 7. Codes outside 0 to kGroupCount - 1 are not shown.
    for (int code = 0; code < kGroupCount; ++code) {
        for (const auto& group : m_groups) {
            if (group->GetCode() != code) {
                continue;
            }
            SrcTreeItem* groupItem =
                tree.Add(GetEventGroupCaption(code), SrcTreeItem::ImageGroup, group.get());
            for (const auto& type : group->Types()) {
                if (!m_dispatcher->PassesTypeFilter(type->GetEventType(), flags, false)) {
                    continue;
                }
                const char* description = m_eventTypes->GetDescription(type->GetEventType());
                SrcTreeItem* typeItem =
                    groupItem->Add(description ? description : "", SrcTreeItem::ImageEventSource, type.get());
                for (const auto& main : type->Mains()) {
                    const CMSrc& element = *main->GetMain();
                    // The number or the name alone is enough to class a main as system or
                    // internal, and so to drop it when the matching flag is set.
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
            // Empty when the type filter turned down the group's types. A type item whose mains
            // were all skipped still counts as a child and keeps the group.
            if (groupItem->children.empty()) {
                tree.Remove(groupItem);
            }
        }
    }
}

void CEventGroups::CheckItem(SrcTreeItem& item, const std::vector<CESrc*>& list, int level)
{
    // Items also point at groups, types and subs, so the kind is tested before the cast.
    if (item.data && item.data->GetKind() == CDispEl::KindGroupMember) {
        CESrc* source = static_cast<CEXSrc*>(item.data)->GetSource();
        if (std::find(list.begin(), list.end(), source) != list.end()) {
            item.checked = true;
            item.image = SrcTreeItem::ImageTicked;
            // Each item of a listed source is ticked, but only the first opens its branch.
            if (!source->marked) {
                item.ExpandWithAncestors();
                source->marked = true;
            }
        }
    }
    // FillTreeChecked starts at 1 for groups; types are then 2, subs 3 and indexes 4, so the limit
    // of 6 lies beyond the depth FillTreeItems builds.
    if (level < 6) {
        for (const auto& child : item.children) {
            CheckItem(*child, list, level + 1);
        }
    }
}

void CEventGroups::FillTreeChecked(SrcItemTree& tree, const std::vector<CESrc*>& list,
                                   std::uint32_t flags) const
{
    // FillTreeItems is given no selected source below and so neither clears nor sets a mark; the
    // marks are cleared here, before CheckItem relies on them.
    for (CESrc* source : list) {
        source->marked = false;
    }
    FillTreeItems(tree, nullptr, flags);
    for (const auto& item : tree.children) {
        CheckItem(*item, list, 1);
    }
}

void CEventGroups::FillTreeByType(SrcTreeItem& parent, int eventType,
                                  const std::vector<CSourceAddress>& addresses) const
{
    const CETSrc* type = nullptr;
    // AddSource files a source under each key of its type, so one group with the type has all its
    // sources and the first will do.
    for (const auto& group : m_groups) {
        if ((type = group->FindType(eventType)) != nullptr) {
            break;
        }
    }
    if (!type) {
        return;
    }
    const char* description = m_eventTypes->GetDescription(eventType);
    SrcTreeItem* typeItem =
        parent.Add(description ? description : "", SrcTreeItem::ImageEventSource, const_cast<CETSrc*>(type));
    typeItem->expanded = true;
    // Matches by address, not by pointer as FillTreeItems does, and ticks each match; marks play
    // no part.
    const MemberDecorator decorate = [&](SrcTreeItem& item, CESrc* source) {
        const bool listed =
            std::find(addresses.begin(), addresses.end(), source->GetAddress()) != addresses.end();
        item.checked = listed;
        item.image = listed ? SrcTreeItem::ImageTicked : SrcTreeItem::ImageEmptyBox;
    };
    for (const auto& main : type->Mains()) {
        for (const auto& sub : main->Subs()) {
            // Hidden sources are let through here, unlike in FillTreeItems.
            AddSubItem(*typeItem, *main, *sub, true, decorate);
            typeItem->children.back()->expanded = true;
        }
    }
}
