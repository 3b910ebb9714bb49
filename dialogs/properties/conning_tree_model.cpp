/*
 * Builds a tree of checkable event sources for a display's indicators, changes the checks on
 * clicks and writes the outcome into the indicators and the channel. Nodes made through AddNode
 * get a record in m_records, keyed by node address, and the later steps read from it what a node
 * stands for. Toggle touches only the checks and a group's edit mode; bindings change in Apply,
 * which undoes the old ones before it binds what is checked. Call AddIndicators before Build, and
 * Build again once Toggle returns Grouping. Build discards the nodes, so pointers to them must not
 * be kept across it.
 */
#include "dialogs/properties/conning_tree_model.h"

#include "channels/channel.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/group_members.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "dialogs/source_tree_view.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/src_event.h"

#include <QString>
#include <algorithm>

namespace {

bool IsLabel(const CConningIndicators& indicator)
{
    return indicator.GetKind() == kKindText || indicator.GetKind() == kKindPicture;
}

// A node whose check was never set counts as unchecked, so branches without a check can be tested
// too.
bool IsChecked(const SrcTreeItem& item)
{
    return item.checked.value_or(false);
}

// The check and its image are written together; setting one alone would make the tree show
// something other than what Apply binds.
void SetCheck(SrcTreeItem& item, bool checked)
{
    item.checked = checked;
    item.image = checked ? CConningTreeModel::kImageChecked : CConningTreeModel::kImageUnchecked;
}

// Greyed differs from unchecked only in the image. The check is cleared as well, so a greyed leaf
// is never taken for a binding, and a later SetCheck makes it an ordinary leaf again.
void SetGreyed(SrcTreeItem& item)
{
    item.checked = false;
    item.image = CConningTreeModel::kImageGreyed;
}

// The conning tree is a reversed one: its sources are group members.
bool IsSourceLeaf(const SrcTreeItem& item)
{
    return ElementSource(item.data, true) != nullptr;
}

// Visits depth first, a node before its children, and leaves out the starting item itself. The
// visitor must not add or remove nodes, because the child lists are being iterated.
template <typename Visit> void ForEachBelow(SrcTreeItem& item, Visit visit)
{
    for (const auto& child : item.children) {
        visit(*child);
        ForEachBelow(*child, visit);
    }
}

// Compares main and sub source only. Addresses that differ just in index or event type count as
// the same, which is how one candidate can stand for several sources.
bool SameSub(const CSourceAddress& a, const CSourceAddress& b)
{
    return a.mainSource == b.mainSource && a.subSource == b.subSource;
}

} // namespace

CConningTreeModel::CConningTreeModel(CConningDisplay* display, CDispatcher* dispatcher, CEventGroups* groups)
    : m_display(display), m_dispatcher(dispatcher), m_groups(groups)
{}

CConningTreeModel::~CConningTreeModel() = default;

// Appends to the list, so a second call extends it. The tree does not change until the next Build.
void CConningTreeModel::AddIndicators(const std::vector<CConningIndicators*>& indicators)
{
    m_indicators.insert(m_indicators.end(), indicators.begin(), indicators.end());
}

void CConningTreeModel::ResetGrouping()
{
    if (!m_display) {
        return;
    }
    // Goes over all groups of the display, not just those in m_indicators, and leaves the tree as
    // it is.
    for (const auto& indicator : m_display->Indicators()) {
        if (CGroupMembers* members = indicator->GetGroupMembers()) {
            members->SetGroupMode(members->GetGroupMode());
        }
    }
}

void CConningTreeModel::Clear()
{
    m_tree.children.clear();
    // The records go together with the nodes: their keys are node addresses, and a leftover one
    // could match a new node placed at the same address.
    m_records.clear();
}

void CConningTreeModel::Build()
{
    Clear();
    if (!m_display) {
        return;
    }
    for (CConningIndicators* indicator : m_indicators) {
        // Labels get no node but stay in m_indicators, so they still count in ShowsWholeDisplay
        // and still lose their reference in Unbind.
        if (IsLabel(*indicator)) {
            continue;
        }
        if (indicator->GetGroupMembers()) {
            AddGroupNode(*indicator);
        } else {
            AddIndicatorNode(m_tree, *indicator);
        }
    }
    // Sorting moves the pointers and not the nodes, so the addresses used as keys in m_records
    // stay valid. Names that differ only in case keep the order in which the indicators were
    // added.
    std::stable_sort(m_tree.children.begin(), m_tree.children.end(), [](const auto& a, const auto& b) {
        return QString::compare(QString::fromStdString(a->text), QString::fromStdString(b->text),
                                Qt::CaseInsensitive) < 0;
    });
}

const DATA_GRP_TREE* CConningTreeModel::Record(const SrcTreeItem* item) const
{
    // A null item is never a key, so it gives null like any unknown node; callers pass the result
    // of TopLevelOf without testing it.
    const auto found = m_records.find(item);
    return found == m_records.end() ? nullptr : found->second.get();
}

SrcTreeItem* CConningTreeModel::TopLevelOf(SrcTreeItem* item)
{
    // Climbs until the parent is the root, the one node without a parent. For root > group >
    // member > leaf, a leaf climbs to the group. The root itself and null both give null.
    while (item && item->parent && item->parent->parent) {
        item = item->parent;
    }
    return item && item->parent ? item : nullptr;
}

SrcTreeItem* CConningTreeModel::AddNode(SrcTreeItem& parent, std::string text, int image, int kind,
                                        CConningIndicators* indicator, CESrc* source, int eventType)
{
    // The node's own data stays null, which keeps the page's nodes apart from the branches of the
    // event groups, whose data ElementSource reads.
    SrcTreeItem* item = parent.Add(std::move(text), image, nullptr);
    auto record = std::make_unique<DATA_GRP_TREE>();
    record->kind = kind;
    record->indicator = indicator;
    record->source = source;
    record->eventType = eventType;
    m_records[item] = std::move(record);
    return item;
}

void CConningTreeModel::AddIndicatorNode(SrcTreeItem& parent, CConningIndicators& indicator)
{
    SrcTreeItem* node = AddNode(parent, indicator.GetName(), kImageIndicator, kIndicatorNode, &indicator);
    if (m_groups) {
        for (const IndEvent& binding : indicator.GetEvents()) {
            // The branches are hung in by the event groups and get no record; Toggle and
            // BindLeaves recognise their leaves through ElementSource instead. Without event
            // groups the node stays without sources.
            m_groups->FillTreeByType(*node, binding.GetEventType(), {indicator.GetEventRef()});
        }
    }
    node->expanded = true;
}

void CConningTreeModel::AddGroupNode(CConningIndicators& group)
{
    // The edit mode decides, not the applied group mode, so a flip by Toggle shows at the next
    // Build although Apply has not stored it yet.
    const bool enabled = group.GetGroupMembers()->GetEditGroupMode() != 0;
    SrcTreeItem* node = AddNode(
        m_tree, group.GetName() + (enabled ? " (grouping enabled)" : " (grouping disabled)"),
        enabled ? kImageGroupEnabled : kImageGroupDisabled, enabled ? kGroupEnabled : kGroupDisabled, &group);
    if (enabled) {
        AddEnabledBody(*node, group);
    } else {
        for (const auto& member : group.GetGroupMembers()->All()) {
            AddIndicatorNode(*node, *member);
        }
    }
    node->expanded = true;
}

// Gathers the sources that deliver any event type of any member, one per main and sub source. If a
// sub source offers two of the types, the source found first stands for both.
std::vector<CESrc*> CConningTreeModel::CollectCandidates(const CConningIndicators& group) const
{
    std::vector<CESrc*> candidates;
    if (!m_dispatcher) {
        return candidates;
    }
    for (const auto& member : group.GetGroupMembers()->All()) {
        for (const IndEvent& binding : member->GetEvents()) {
            std::vector<CESrc*> found;
            m_dispatcher->CollectSourcesOfType(binding.GetEventType(), found);
            for (CESrc* source : found) {
                const CSourceAddress address = source->GetAddress();
                if (std::none_of(candidates.begin(), candidates.end(),
                                 [&](const CESrc* known) { return SameSub(known->GetAddress(), address); })) {
                    candidates.push_back(source);
                }
            }
        }
    }
    return candidates;
}

void CConningTreeModel::AddEnabledBody(SrcTreeItem& node, CConningIndicators& group)
{
    const CSourceAddress& own = group.GetEventRef();
    for (CESrc* source : CollectCandidates(group)) {
        // The group's own reference, stored by BindGroup, marks the candidate in use. Candidates
        // are unique by main and sub source, so at most one starts checked.
        const bool chosen = SameSub(source->GetAddress(), own);
        SrcTreeItem* candidate = AddNode(node, source->GetFullName(true, true, true, true, false, false),
                                         kImageUnchecked, kCandidate, nullptr, source);
        SetCheck(*candidate, chosen);
        AddCandidateChildren(*candidate, group, chosen);
        candidate->expanded = chosen;
    }
}

// Gives the candidate a node per indicator member with the types it can deliver, then the AND and
// OR nodes. The candidate must come from AddNode with a source, since its record is used untested.
void CConningTreeModel::AddCandidateChildren(SrcTreeItem& candidate, CConningIndicators& group, bool chosen)
{
    const CSourceAddress address = Record(&candidate)->source->GetAddress();
    const CGroupMembers& members = *group.GetGroupMembers();
    for (CConningIndicators* member : members.Section(GroupSection::Indicator)) {
        SrcTreeItem* node = AddNode(candidate, member->GetName(), kImageMember, kMemberNode, member);
        for (const IndEvent& binding : member->GetEvents()) {
            const int type = binding.GetEventType();
            // A type is offered only if the event groups know an owner for it at this main and sub
            // source. Without event groups nothing is offered.
            if (!m_groups || !m_groups->FindGroupOwner(address.mainSource, address.subSource, type)) {
                continue;
            }
            const char* description = EventTypes()->GetDescription(type);
            SrcTreeItem* leaf = AddNode(*node, description ? description : "", kImageUnchecked, kMemberType,
                                        nullptr, nullptr, type);
            const CSourceAddress& reference = member->GetEventRef();
            // Under a candidate not chosen the leaves are greyed even if a member is bound there;
            // only the chosen candidate shows real checks.
            chosen ? SetCheck(*leaf, reference.eventType == type && SameSub(reference, address))
                   : SetGreyed(*leaf);
        }
        if (node->children.empty()) {
            // The record is erased before its node goes. Nodes such as the AND and OR ones get no
            // record of their own, and one placed at the freed address would otherwise pass for a
            // member node.
            m_records.erase(node);
            candidate.Remove(node);
        } else {
            node->expanded = chosen;
        }
    }
    AddSectionLeaves(candidate, group, int(GroupSection::And), chosen);
    AddSectionLeaves(candidate, group, int(GroupSection::Or), chosen);
}

// The "GROUP AND" node lists each base type once, the "GROUP OR" node each type once. A leaf shows
// checked when any member it stands for is bound to the candidate by its own type.
void CConningTreeModel::AddSectionLeaves(SrcTreeItem& candidate, CConningIndicators& group, int section,
                                         bool chosen)
{
    const bool andSection = section == int(GroupSection::And);
    const CGroupMembers& members = *group.GetGroupMembers();
    const CSourceAddress address = Record(&candidate)->source->GetAddress();
    SrcTreeItem* node =
        candidate.Add(andSection ? members.GetAndName() : members.GetOrName(), kImageMember, nullptr);
    for (CConningIndicators* member : members.Section(GroupSection(section))) {
        for (const IndEvent& binding : member->GetEvents()) {
            const int type = binding.GetEventType();
            if (!m_groups || !m_groups->FindGroupOwner(address.mainSource, address.subSource, type)) {
                continue;
            }
            // The AND node merges types by their base. If types 11 and 12 both had base 10, two
            // members bound to them would share one leaf recorded with 10, while under OR they
            // would give two leaves.
            const int listed = andSection ? EventTypes()->GetBaseType(type) : type;
            const auto known =
                std::find_if(node->children.begin(), node->children.end(),
                             [&](const auto& child) { return Record(child.get())->eventType == listed; });
            const CSourceAddress& reference = member->GetEventRef();
            // Compared with the member's own type, not the listed one: in the AND node the leaf
            // may hold a base type that no reference carries.
            const bool bound = reference.eventType == type && SameSub(reference, address);
            if (known != node->children.end()) {
                // A repeated type can only add the check, never clear it, so the order of the
                // members does not matter.
                if (chosen && bound) {
                    SetCheck(**known, true);
                }
                continue;
            }
            const char* description = EventTypes()->GetDescription(listed);
            SrcTreeItem* leaf = AddNode(*node, description ? description : "", kImageUnchecked,
                                        andSection ? kAndType : kOrType, nullptr, nullptr, listed);
            chosen ? SetCheck(*leaf, bound) : SetGreyed(*leaf);
        }
    }
    if (node->children.empty()) {
        // This node was added without a record, so there is none to erase here.
        candidate.Remove(node);
    } else {
        node->expanded = chosen;
    }
}

CConningTreeModel::Toggled CConningTreeModel::Toggle(SrcTreeItem* item)
{
    SrcTreeItem* top = TopLevelOf(item);
    const DATA_GRP_TREE* topRecord = Record(top);
    if (!topRecord) {
        return Toggled::Nothing;
    }
    // Below a plain indicator the top node is the owner whose leaves exclude each other, however
    // deep the clicked leaf lies.
    if (topRecord->kind == kIndicatorNode) {
        return ToggleSourceLeaf(*item, *top);
    }
    const DATA_GRP_TREE* record = Record(item);
    if (!record) {
        if (topRecord->kind != kGroupDisabled) {
            return Toggled::Nothing;
        }
        // Nodes without a record under a disabled group come from the event groups. The nearest
        // ancestor with a record is the member they belong to, so checks exclude each other per
        // member and not across the whole group.
        SrcTreeItem* member = item->parent;
        while (member && !Record(member)) {
            member = member->parent;
        }
        return member && Record(member)->kind == kIndicatorNode ? ToggleSourceLeaf(*item, *member)
                                                                : Toggled::Nothing;
    }
    switch (record->kind) {
    case kGroupEnabled:
    case kGroupDisabled: {
        CGroupMembers* members = record->indicator->GetGroupMembers();
        // Only the edit mode flips, between 0 and 1; Apply makes it the group mode. The node keeps
        // its old kind and children until the tree is built again.
        members->SetEditGroupMode(members->GetEditGroupMode() != 0 ? 0 : 1);
        m_rememberedGroup = record->indicator;
        return Toggled::Grouping;
    }
    case kCandidate:
        return ToggleCandidate(*item);
    case kMemberType:
    case kAndType:
    case kOrType:
        return ToggleTypeLeaf(*item);
    default:
        return Toggled::Nothing;
    }
}

// Keeps at most one source checked below the owner. Clicking the checked leaf clears it and leaves
// none, and Apply then binds nothing for that owner.
CConningTreeModel::Toggled CConningTreeModel::ToggleSourceLeaf(SrcTreeItem& item, SrcTreeItem& owner)
{
    if (!IsSourceLeaf(item)) {
        return Toggled::Nothing;
    }
    SetCheck(item, !IsChecked(item));
    if (IsChecked(item)) {
        ForEachBelow(owner, [&](SrcTreeItem& other) {
            if (&other != &item && IsSourceLeaf(other) && IsChecked(other)) {
                SetCheck(other, false);
            }
        });
    }
    return Toggled::Checks;
}

CConningTreeModel::Toggled CConningTreeModel::ToggleCandidate(SrcTreeItem& item)
{
    // Greys the type leaves two levels below and folds the candidate. The candidate's own check is
    // left to the caller.
    const auto release = [](SrcTreeItem& candidate) {
        candidate.expanded = false;
        for (const auto& child : candidate.children) {
            for (const auto& leaf : child->children) {
                SetGreyed(*leaf);
            }
        }
    };
    SetCheck(item, !IsChecked(item));
    if (!IsChecked(item)) {
        release(item);
        return Toggled::Checks;
    }
    item.expanded = true;
    for (const auto& child : item.children) {
        child->expanded = true;
        for (std::size_t i = 0; i < child->children.size(); ++i) {
            // Every child node starts with its first leaf checked: of three types the first is on
            // and the other two are off. Choosing a candidate anew therefore drops earlier picks
            // below it.
            SetCheck(*child->children[i], i == 0);
        }
    }
    // Candidates exclude each other, so BindGroup can take the first checked one.
    for (const auto& other : item.parent->children) {
        if (other.get() != &item && Record(other.get()) && Record(other.get())->kind == kCandidate) {
            SetCheck(*other, false);
            release(*other);
        }
    }
    return Toggled::Checks;
}

CConningTreeModel::Toggled CConningTreeModel::ToggleTypeLeaf(SrcTreeItem& item)
{
    // The leaf's parent is a member, AND or OR node, and the parent of that is the candidate.
    // Leaves under an unchecked candidate are greyed and must not react.
    const SrcTreeItem* candidate = item.parent ? item.parent->parent : nullptr;
    if (!candidate || !IsChecked(*candidate)) {
        return Toggled::Nothing;
    }
    SetCheck(item, !IsChecked(item));
    if (IsChecked(item)) {
        // One type at most per parent node; the other members and the other section keep their own
        // choice.
        for (const auto& sibling : item.parent->children) {
            if (sibling.get() != &item) {
                SetCheck(*sibling, false);
            }
        }
    }
    return Toggled::Checks;
}

SrcTreeItem* CConningTreeModel::FindTopLevel(const CConningIndicators* indicator)
{
    for (const auto& node : m_tree.children) {
        const DATA_GRP_TREE* record = Record(node.get());
        if (record && record->indicator == indicator) {
            return node.get();
        }
    }
    return nullptr;
}

CConningIndicators* CConningTreeModel::IndicatorOfSelection(SrcTreeItem* item) const
{
    SrcTreeItem* top = TopLevelOf(item);
    const DATA_GRP_TREE* topRecord = Record(top);
    // An enabled group is bound as a whole, so neither its node nor anything below it names an
    // indicator.
    if (!topRecord || topRecord->kind == kGroupEnabled) {
        return nullptr;
    }
    if (topRecord->kind == kIndicatorNode || item == top) {
        return topRecord->indicator;
    }
    // In a disabled group the climb ends at the member node above the selection, so a selected
    // source gives its member and not the group.
    for (SrcTreeItem* node = item; node != top; node = node->parent) {
        if (const DATA_GRP_TREE* record = Record(node); record && record->kind == kIndicatorNode) {
            return record->indicator;
        }
    }
    return nullptr;
}

bool CConningTreeModel::ShowsWholeDisplay() const
{
    // Only the counts are compared, so this relies on m_indicators holding distinct top-level
    // indicators of this display.
    return m_display && m_indicators.size() == m_display->Indicators().size();
}

IEventTypes* CConningTreeModel::EventTypes() const
{
    // The dispatcher is not tested: this is called only for candidates, and CollectCandidates
    // gives none without a dispatcher.
    return m_dispatcher->GetEventTypes();
}

void CConningTreeModel::AttachSource(CChannel& channel, CESrc* source) const
{
    const auto& sources = channel.GetEvents();
    // Several indicators may use one source, so it is added only if the channel does not have it
    // yet. Channel and source each record the other; both sides are set here and undone together
    // in Unbind.
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) {
        channel.AddEventSource(source);
        source->AttachChannel(&channel);
    }
}

// Clears the references of the page's indicators and detaches the sources nobody needs any more.
// Requires a display, which Apply checks beforehand.
void CConningTreeModel::Unbind(CChannel& channel)
{
    const auto detach = [&](CESrc* source) {
        channel.RemoveEventSource(source);
        source->DetachChannel(&channel);
    };
    // Visits the members in place of their group, since it is the members that SetIndicatorEvent
    // binds by name.
    const auto forEachBindable = [&](auto visit) {
        for (CConningIndicators* indicator : m_indicators) {
            if (const CGroupMembers* members = indicator->GetGroupMembers()) {
                for (const auto& member : members->All()) {
                    visit(*member);
                }
            } else {
                visit(*indicator);
            }
        }
    };
    if (ShowsWholeDisplay()) {
        // A copy, because detaching changes the channel's list while the loop runs over it.
        const std::vector<CESrc*> sources = channel.GetEvents();
        std::for_each(sources.begin(), sources.end(), detach);
        forEachBindable([](CConningIndicators& indicator) { indicator.ClearEventRef(); });
        return;
    }
    // Every reference of the page goes first, so that only the display's other indicators keep a source.
    for (CConningIndicators* indicator : m_indicators) {
        indicator->ClearEventRef();
    }
    forEachBindable([](CConningIndicators& indicator) { indicator.ClearEventRef(); });
    forEachBindable([&](CConningIndicators& indicator) {
        // The list is copied afresh for each indicator, so a source detached for an earlier one is
        // not detached a second time.
        const std::vector<CESrc*> sources = channel.GetEvents();
        for (CESrc* source : sources) {
            const int type = source->GetEventType();
            const bool offered =
                std::any_of(indicator.GetEvents().begin(), indicator.GetEvents().end(),
                            [&](const IndEvent& binding) { return binding.GetEventType() == type; });
            // A source goes only if its type is among the indicator's events and
            // FindIndicatorByRef finds no indicator still referring to that type. Sources used by
            // indicators outside the page thus stay attached.
            if (offered && !m_display->FindIndicatorByRef(type, &indicator)) {
                detach(source);
            }
        }
    });
}

// The name tells SetIndicatorEvent which indicator to bind. Callers pass the node's text, which
// AddIndicatorNode set to the plain indicator name; decorating that text would break the binding.
void CConningTreeModel::BindLeaves(CChannel& channel, SrcTreeItem& node, const std::string& name)
{
    ForEachBelow(node, [&](SrcTreeItem& leaf) {
        CESrc* source = ElementSource(leaf.data, true);
        if (source && IsChecked(leaf)) {
            m_display->SetIndicatorEvent(source->GetAddress(), name);
            AttachSource(channel, source);
        }
    });
}

void CConningTreeModel::BindMember(CChannel& channel, const CConningIndicators& member,
                                   const CESrc& candidate, int eventType)
{
    for (const IndEvent& binding : member.GetEvents()) {
        if (binding.GetEventType() != eventType) {
            continue;
        }
        const CSourceAddress from = candidate.GetAddress();
        // Main and sub source come from the candidate, index and type from the binding. With a
        // candidate at main 5, sub 2 and a binding with first index 3 and type 40, the source
        // looked up is 5, 2, 3, 40. If there is none, the member stays unbound.
        CESrc* source = m_dispatcher->FindEventSource(
            {from.mainSource, from.subSource, binding.GetFirstIndexNumber(*m_dispatcher), eventType});
        if (source) {
            m_display->SetIndicatorEvent(source->GetAddress(), member.GetName());
            AttachSource(channel, source);
        }
    }
}

void CConningTreeModel::BindGroup(CChannel& channel, SrcTreeItem& node, CConningIndicators& group)
{
    const auto chosen = std::find_if(node.children.begin(), node.children.end(),
                                     [](const auto& candidate) { return IsChecked(*candidate); });
    if (chosen == node.children.end()) {
        return;
    }
    const CESrc& candidate = *Record(chosen->get())->source;
    // Stored on the group so that the next Build finds this candidate as the chosen one.
    group.SetEventRef(candidate.GetAddress());
    const CGroupMembers& members = *group.GetGroupMembers();
    for (const auto& child : (*chosen)->children) {
        // Null for the AND and OR nodes, so only member leaves may rely on it; the other kinds
        // find their members through the section.
        const DATA_GRP_TREE* childRecord = Record(child.get());
        for (const auto& leaf : child->children) {
            const DATA_GRP_TREE* record = Record(leaf.get());
            if (!IsChecked(*leaf) || !record) {
                continue;
            }
            if (record->kind == kMemberType && childRecord && childRecord->kind == kMemberNode) {
                BindMember(channel, *childRecord->indicator, candidate, record->eventType);
            } else if (record->kind == kAndType) {
                for (CConningIndicators* member : members.Section(GroupSection::And)) {
                    for (const IndEvent& binding : member->GetEvents()) {
                        // The leaf holds a base type, so each member is bound by its own type with
                        // that base. For a leaf of base 10, a member with type 11 is bound with
                        // 11.
                        if (EventTypes()->GetBaseType(binding.GetEventType()) == record->eventType) {
                            BindMember(channel, *member, candidate, binding.GetEventType());
                        }
                    }
                }
            } else if (record->kind == kOrType) {
                for (CConningIndicators* member : members.Section(GroupSection::Or)) {
                    // Members without this type need no test here, as BindMember passes over
                    // bindings of other types.
                    BindMember(channel, *member, candidate, record->eventType);
                }
            }
        }
    }
}

void CConningTreeModel::Apply(CChannel& channel)
{
    if (!m_display) {
        return;
    }
    // Must come before the binding below, or it would clear the new references again.
    Unbind(channel);
    for (const auto& node : m_tree.children) {
        const DATA_GRP_TREE* record = Record(node.get());
        if (!record) {
            continue;
        }
        if (record->kind == kIndicatorNode) {
            BindLeaves(channel, *node, node->text);
            continue;
        }
        CGroupMembers* members = record->indicator->GetGroupMembers();
        // The edited grouping becomes the group mode here, also for a group in which nothing is
        // checked.
        members->SetGroupMode(members->GetEditGroupMode());
        if (record->kind == kGroupDisabled) {
            for (const auto& member : node->children) {
                BindLeaves(channel, *member, member->text);
            }
        } else {
            BindGroup(channel, *node, *record->indicator);
        }
    }
    // Posted after all nodes are bound, so the reset is queued with the new sources already
    // attached.
    channel.PostCommand(RESET);
    // The indicators still bound show the recording at the playback time again.
    IZennorith* root = GetZennorith();
    if (IEventLoader* loader = root ? root->GetEventLoader() : nullptr) {
        loader->ShowCurrentState(&channel);
    }
}
