/*
 * Keeps a tree of event sources or event groups and the list of ticked sources in step with each
 * other. Filling runs from the list to the tree: the dispatcher or the groups build the items and
 * are handed the list to tick them by. Collecting runs the other way, from the ticks back to the
 * list. A toggle changes the ticks and collects at once, while a switch of trees collects first
 * and then fills the other side.
 */
#include "dialogs/checked_source_model.h"

#include "dialogs/source_tree_view.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/src_event.h"

#include <algorithm>

namespace {

void Tick(SrcTreeItem& item, bool ticked)
{
    item.checked = ticked;
    item.image = ticked ? SrcTreeItem::ImageTicked : SrcTreeItem::ImageEmptyBox;
}

} // namespace

CCheckedSourceModel::CCheckedSourceModel(const CDispatcher* dispatcher, const CEventGroups* groups,
                                         std::uint32_t flags)
    : m_dispatcher(dispatcher), m_groups(groups), m_flags(flags)
{}

void CCheckedSourceModel::Fill(bool reversed)
{
    m_reversed = reversed;
    m_tree.children.clear();
    // A null provider leaves the tree empty while m_list keeps its sources; a Collect() after that
    // empties the list as well.
    if (reversed && m_groups) {
        m_groups->FillTreeChecked(m_tree, m_list, m_flags);
    } else if (!reversed && m_dispatcher) {
        const std::vector<const CDispEl*> listed(m_list.begin(), m_list.end());
        m_dispatcher->FillSourceTreeChecked(m_tree, listed, m_flags);
    }
}

SrcTreeItem* CCheckedSourceModel::ItemAt(const std::vector<int>& rows)
{
    SrcTreeItem* item = &m_tree;
    for (const int row : rows) {
        if (row < 0 || std::size_t(row) >= item->children.size()) {
            return nullptr;
        }
        item = item->children[std::size_t(row)].get();
    }
    // An empty path ends on the root, which is no row of its own, so it gives null.
    return item == &m_tree ? nullptr : item;
}

bool CCheckedSourceModel::Toggle(SrcTreeItem& item)
{
    const CESrc* source = ElementSource(item.data, m_reversed);
    if (!source) {
        return false;
    }
    // An item with no tick state yet counts as unticked, so its first toggle ticks it.
    const bool ticked = !item.checked.value_or(false);
    if (m_reversed) {
        TickMembersOf(m_tree, source, ticked);
    } else {
        Tick(item, ticked);
    }
    Collect();
    return true;
}

void CCheckedSourceModel::Collect()
{
    m_list.clear();
    CollectFrom(m_tree);
}

void CCheckedSourceModel::Reverse(bool reversed)
{
    // Collect() has to come first: Fill() drops the items that hold the ticks and changes
    // m_reversed, by which their data is read.
    Collect();
    Fill(reversed);
}

void CCheckedSourceModel::Clear()
{
    m_list.clear();
    Fill(m_reversed);
}

void CCheckedSourceModel::CollectFrom(const SrcTreeItem& item)
{
    for (const auto& child : item.children) {
        CESrc* source = ElementSource(child->data, m_reversed);
        if (!source) {
            // The search goes deeper only below items that stand for no source.
            CollectFrom(*child);
            continue;
        }
        // A source filed under several groups is listed once, where it is first met.
        if (child->checked.value_or(false) &&
            std::find(m_list.begin(), m_list.end(), source) == m_list.end()) {
            m_list.push_back(source);
        }
    }
}

void CCheckedSourceModel::TickMembersOf(SrcTreeItem& item, const CESrc* source, bool ticked)
{
    for (const auto& child : item.children) {
        if (ElementSource(child->data, true) == source) {
            Tick(*child, ticked);
        }
        TickMembersOf(*child, source, ticked);
    }
}
