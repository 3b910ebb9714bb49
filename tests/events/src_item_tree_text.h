#pragma once

#include "events/src_item_tree.h"

#include <string>
#include <vector>

// One line per item: two blanks per level, text, "#image", then "[x]" / "[ ]" for a check state,
// "+" when expanded and "*" when selected.
inline void ItemTreeLines(const SrcTreeItem& item, int level, std::vector<std::string>& lines)
{
    for (const auto& child : item.children) {
        std::string line(std::size_t(level) * 2, ' ');
        line += child->text + " #" + std::to_string(child->image);
        if (child->checked) {
            line += *child->checked ? " [x]" : " [ ]";
        }
        line += child->expanded ? " +" : "";
        line += child->selected ? " *" : "";
        lines.push_back(line);
        ItemTreeLines(*child, level + 1, lines);
    }
}

inline std::vector<std::string> ItemTreeLines(const SrcItemTree& tree)
{
    std::vector<std::string> lines;
    ItemTreeLines(tree, 0, lines);
    return lines;
}
