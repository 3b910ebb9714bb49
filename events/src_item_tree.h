#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDispEl;

// One item of the trees that the dispatcher and the event groups fill for the selection dialogs:
// text, picture number, optional check state, expansion and selection, and the node it stands for.
struct SrcTreeItem
{
    enum Image
    {
        ImageTicked = 0,
        ImageEmptyBox = 1,
        ImageMain = 3,
        ImageSub = 4,
        ImageIndex = 5,
        ImageEventSource = 6,
        ImageGroup = 7,
        ImageGroupSub = 8
    };

    std::string text;
    int image = 0;
    std::optional<bool> checked;
    bool expanded = false;
    bool selected = false;
    CDispEl* data = nullptr;
    SrcTreeItem* parent = nullptr;
    std::vector<std::unique_ptr<SrcTreeItem>> children;

    SrcTreeItem* Add(std::string itemText, int itemImage, CDispEl* itemData)
    {
        auto item = std::make_unique<SrcTreeItem>();
        item->text = std::move(itemText);
        item->image = itemImage;
        item->data = itemData;
        item->parent = this;
        children.push_back(std::move(item));
        return children.back().get();
    }

    void Remove(const SrcTreeItem* child)
    {
        std::erase_if(children, [child](const auto& own) { return own.get() == child; });
    }

    // Expands this item and every ancestor below the invisible root.
    void ExpandWithAncestors()
    {
        for (SrcTreeItem* item = this; item && item->parent; item = item->parent) {
            item->expanded = true;
        }
    }
};

// The invisible root's children are the tree's top-level items.
using SrcItemTree = SrcTreeItem;

// One entry of a combo box filled with event sources.
struct SrcComboItem
{
    std::string text;
    class CESrc* source;
};
