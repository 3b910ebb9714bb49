#pragma once

#include "events/src_item_tree.h"

#include <cstdint>
#include <vector>

class CDispatcher;
class CDispEl;
class IEventTypes;

// Fills the trees and lists of the source-selection dialogs from a dispatcher's source tree.
class CSrcTreeFiller
{
public:
    explicit CSrcTreeFiller(const CDispatcher& dispatcher);

    std::vector<SrcComboItem> FillComboByType(int eventType) const;
    void FillSourceTree(SrcItemTree& tree, const CDispEl* selected, std::uint32_t flags) const;
    void FillSourceTreeChecked(SrcItemTree& tree, const std::vector<const CDispEl*>& list,
                               std::uint32_t flags) const;
    // Whether the event type passes the filter of the tree flags (value kind, unit, groups).
    bool PassesTypeFilter(int eventType, std::uint32_t flags, bool testKindForNoUnit) const;

private:
    const CDispatcher& m_dispatcher;
    IEventTypes* m_eventTypes;
};
