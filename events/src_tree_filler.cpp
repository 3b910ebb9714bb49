/*
 * Turns the dispatcher's main, sub, index and event source levels into dialog trees and combo
 * lists. FillSourceTree walks the levels downward, adds items, filters the event sources by the
 * flags and prunes empty branches from the inside out. Subs and indexes numbered 0 get no item,
 * and what they hold moves up one level. Sorting and selection come last, and
 * FillSourceTreeChecked then marks the listed elements on the finished tree. Items point at the
 * dispatcher's elements without owning them.
 */
#include "events/src_tree_filler.h"

#include "core/event_types.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"

#include <algorithm>

namespace {

constexpr int kGroupAudioVideo = 1;
constexpr int kGroupGeneric = 16;
constexpr int kGroupUnsupported = 17;

// The casts rely on GetKind matching the class. Event sources and items without data count as 0,
// which puts them before siblings with positive numbers when sorting by number.
int ElementNumber(const SrcTreeItem& item)
{
    switch (item.data ? item.data->GetKind() : 0) {
    case CDispEl::KindSub:
        return static_cast<const CSSrc*>(item.data)->GetNumber();
    case CDispEl::KindIndex:
        return static_cast<const CISrc*>(item.data)->GetNumber();
    case CDispEl::KindMain:
        return static_cast<const CMSrc*>(item.data)->GetNumber();
    default:
        return 0;
    }
}

// An item without children goes; the children of one that stays are sorted by text.
void FinishItem(SrcTreeItem* item)
{
    if (item->children.empty()) {
        // Remove destroys the item, so neither this function nor its caller may use the pointer
        // afterwards.
        item->parent->Remove(item);
        return;
    }
    std::stable_sort(item->children.begin(), item->children.end(),
                     [](const auto& a, const auto& b) { return a->text < b->text; });
}

void SortByNumber(SrcTreeItem& item)
{
    // Being stable, this sort keeps the text order left by FinishItem among equal numbers, such as
    // event sources, which all count as 0.
    std::stable_sort(item.children.begin(), item.children.end(),
                     [](const auto& a, const auto& b) { return ElementNumber(*a) < ElementNumber(*b); });
}

SrcTreeItem* FindItem(SrcTreeItem& item, const CDispEl* data)
{
    for (const auto& child : item.children) {
        if (child->data == data) {
            return child.get();
        }
        if (SrcTreeItem* found = FindItem(*child, data)) {
            return found;
        }
    }
    return nullptr;
}

void CheckListed(SrcTreeItem& item, const std::vector<const CDispEl*>& list, int level)
{
    for (const auto& child : item.children) {
        if (std::find(list.begin(), list.end(), child->data) != list.end()) {
            child->checked = true;
            child->image = SrcTreeItem::ImageTicked;
            child->ExpandWithAncestors();
        }
        // Level 1 is the mains, and level 4 is the deepest place of an event source, below main,
        // sub and index.
        if (level < 4) {
            CheckListed(*child, list, level + 1);
        }
    }
}

std::string NumberText(std::string text, int number)
{
    return text.empty() ? std::to_string(number) : text;
}

} // namespace

CSrcTreeFiller::CSrcTreeFiller(const CDispatcher& dispatcher)
    : m_dispatcher(dispatcher), m_eventTypes(dispatcher.GetEventTypes())
{}

bool CSrcTreeFiller::PassesTypeFilter(int eventType, std::uint32_t flags, bool testKindForNoUnit) const
{
    const int kind = m_eventTypes->GetRecordIntB(eventType);
    const bool value = kind >= 1 && kind <= 3;
    if ((flags & SrcTreeNoAudioVideo) && m_eventTypes->HasKey(eventType, kGroupAudioVideo)) {
        return false;
    }
    switch (flags & SrcTreeTypeFilterMask) {
    case SrcTreeTypeValues:
        return value;
    case SrcTreeTypeUnsupported:
        return m_eventTypes->HasKey(eventType, kGroupUnsupported);
    case SrcTreeTypeGeneric:
        return m_eventTypes->HasKey(m_eventTypes->GetBaseType(eventType), kGroupGeneric);
    case SrcTreeTypeNoUnit:
        // The tree passes true, so a type of kind 4 without a unit is left out there; with false
        // only the missing unit counts.
        return (value || !testKindForNoUnit) && m_eventTypes->GetUnit(eventType) == 0;
    case SrcTreeTypeAnyValue:
        return kind != 0;
    default:
        return true;
    }
}

std::vector<SrcComboItem> CSrcTreeFiller::FillComboByType(int eventType) const
{
    std::vector<SrcComboItem> items;
    for (const auto& main : m_dispatcher.Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                // Each index gives at most one entry, and the entries keep the dispatcher's order
                // of mains, subs and indexes, unsorted.
                if (CESrc* source = index->FindEventSource(eventType)) {
                    items.push_back({source->GetFullName(true, true, false, false, false, true), source});
                }
            }
        }
    }
    return items;
}

void CSrcTreeFiller::FillSourceTree(SrcItemTree& tree, const CDispEl* selected, std::uint32_t flags) const
{
    const bool boxes = (flags & SrcTreeCheckBoxes) != 0;
    const bool subsOnly = (flags & SrcTreeNoIndexLevel) != 0;
    for (const auto& main : m_dispatcher.Mains()) {
        const bool system = main->GetNumber() == 0 || main->GetName() == "SYSTEM";
        const bool internal =
            main->GetNumber() == CMSrc::kInternalNumber || main->GetName() == CMSrc::kInternalName;
        if (((flags & SrcTreeNoSystem) && system) || ((flags & SrcTreeNoInternal) && internal)) {
            continue;
        }
        SrcTreeItem* mainItem = tree.Add(NumberText(main->GetName(true, true), main->GetNumber()),
                                         SrcTreeItem::ImageMain, main.get());
        for (const auto& sub : main->Subs()) {
            SrcTreeItem* subItem =
                sub->GetNumber() == 0
                    ? nullptr
                    : mainItem->Add(NumberText(sub->GetFullName(true, true, false), sub->GetNumber()),
                                    SrcTreeItem::ImageSub, sub.get());
            SrcTreeItem* subLevel = subItem ? subItem : mainItem;
            // A named empty vector keeps both branches of the conditional below lvalues of one
            // type; a temporary would call for a copy, which a vector of unique_ptr cannot make.
            static const std::vector<std::unique_ptr<CISrc>> kNoIndexes;
            for (const auto& index : subsOnly ? kNoIndexes : sub->Indexes()) {
                SrcTreeItem* indexItem = index->GetNumber() == 0
                                             ? nullptr
                                             : subLevel->Add(index->GetFullName(true, true, false, false),
                                                             SrcTreeItem::ImageIndex, index.get());
                // With sub 0 and index 0 both skipped, an event source hangs directly under its
                // main.
                SrcTreeItem* indexLevel = indexItem ? indexItem : subLevel;
                for (const auto& source : index->EventSources()) {
                    if (source->IsHidden() || !PassesTypeFilter(source->GetEventType(), flags, true)) {
                        continue;
                    }
                    SrcTreeItem* item = indexLevel->Add(
                        source->GetFullName(true, true, false, false, false, true),
                        boxes ? SrcTreeItem::ImageEmptyBox : SrcTreeItem::ImageEventSource, source.get());
                    if (boxes) {
                        item->checked = false;
                    }
                }
                if (indexItem) {
                    FinishItem(indexItem);
                }
            }
            // Without the index level every sub item is childless, so pruning here would remove
            // them all.
            if (subItem && !subsOnly) {
                FinishItem(subItem);
            }
        }
        // A main goes when nothing below it remained; without the index level that includes a main
        // holding only sub 0.
        FinishItem(mainItem);
    }
    // Only the mains and their direct children are ordered by number; deeper levels keep the text
    // order, in which "[10]" comes before "[2]".
    for (const auto& mainItem : tree.children) {
        SortByNumber(*mainItem);
    }
    SortByNumber(tree);
    // A selected element that was filtered out or pruned has no item, and then nothing is
    // selected.
    if (SrcTreeItem* item = selected ? FindItem(tree, selected) : nullptr) {
        item->selected = true;
        item->ExpandWithAncestors();
    }
}

void CSrcTreeFiller::FillSourceTreeChecked(SrcItemTree& tree, const std::vector<const CDispEl*>& list,
                                           std::uint32_t flags) const
{
    FillSourceTree(tree, nullptr, flags);
    CheckListed(tree, list, 1);
}
