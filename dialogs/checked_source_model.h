#pragma once

#include "events/src_item_tree.h"

#include <cstdint>
#include <vector>

class CDispatcher;
class CESrc;
class CEventGroups;

// The rules of the checked source chooser, without widgets: the tree of event sources (or, reversed,
// of the event groups) with a tick per source, and the list of ticked sources in tree order. Ticks
// outlive a switch between the two trees; in the reversed tree a source filed under several groups is
// ticked or unticked everywhere at once.
class CCheckedSourceModel
{
public:
    // Every event source leaf gets a box; only sources of integer, float or logic values are shown.
    static constexpr std::uint32_t kValueSources = 0x10000 | 0x100000;

    // Either may be null: the tree then stays empty.
    CCheckedSourceModel(const CDispatcher* dispatcher, const CEventGroups* groups,
                        std::uint32_t flags = kValueSources);

    // The sources ticked when the tree is next filled.
    void SetList(std::vector<CESrc*> list) { m_list = std::move(list); }
    const std::vector<CESrc*>& GetList() const { return m_list; }
    bool IsReversed() const { return m_reversed; }
    const SrcItemTree& Tree() const { return m_tree; }
    // The item reached by the rows given, from the top level down; null when there is none.
    SrcTreeItem* ItemAt(const std::vector<int>& rows);

    // Fills the tree of that side with the list's ticks.
    void Fill(bool reversed);
    // Flips the tick of an event source (normal tree) or group member (reversed tree) and collects
    // the list again; false, with nothing changed, for any other item.
    bool Toggle(SrcTreeItem& item);
    // The list again from the ticks, depth first, children in order; each source once.
    void Collect();
    // Leaves the tree shown for the other one, keeping the ticks.
    void Reverse(bool reversed);
    // No source ticked.
    void Clear();
    // OK and "Clear all selections" act only on a list that is not empty.
    bool HasSelection() const { return !m_list.empty(); }

private:
    void CollectFrom(const SrcTreeItem& item);
    void TickMembersOf(SrcTreeItem& item, const CESrc* source, bool ticked);

    const CDispatcher* m_dispatcher;
    const CEventGroups* m_groups;
    std::uint32_t m_flags;
    bool m_reversed = false;
    SrcItemTree m_tree;
    std::vector<CESrc*> m_list;
};
