/*
 * Models a composite display in memory, with the items vector as the one store that the Add
 * methods fill and Write, Find and CountIndicators read. A group has to be added before its
 * members, since AddGroup hands out the id by which AddIndicator and SetSectionName find it again.
 * The refusal sets make a chosen font face or block kind fail, and a refused call leaves the store
 * as it was.
 */
#include "support/model_layout_display.h"

#include "conning/layout_writer.h"
#include "platform/message_box.h"

#include <algorithm>

bool ModelLayoutDisplay::CheckIndicatorName(const std::string& name, bool report)
{
    // Only top-level names are compared, so a name used by a member inside a group does not count
    // as taken.
    const bool taken = std::any_of(items.begin(), items.end(), [&](const Item& item) {
        return (item.isGroup ? item.group.name : item.indicator.head.name) == name;
    });
    // Names of 1 to 31 bytes pass. For a taken name the duplicate message wins over the length
    // message.
    const bool refused = name.empty() || name.size() > 31 || taken;
    if (refused && report) {
        AppMessageBox(taken ? "Duplicate name of conning indicator:\n\"" + name + "\""
                            : "Incorrect length of a conning indicator name:\n\"" + name + "\"");
    }
    return !refused;
}

bool ModelLayoutDisplay::GetFont(FONT_DATA& font)
{
    if (refusedFaces.count(font.faceName) != 0) {
        return false;
    }
    font.handle = ++fontsMade;
    return true;
}

bool ModelLayoutDisplay::AddIndicator(const ConningBlock& block, int group, GroupSection section)
{
    if (refusedKinds.count(block.kind) != 0) {
        return false;
    }
    // Group 0 or an unknown id finds no owner, and the block becomes a top-level item.
    if (Item* owner = FindGroup(group)) {
        owner->members[static_cast<int>(section)].push_back(block);
    } else {
        Item item;
        item.indicator = block;
        items.push_back(std::move(item));
    }
    return true;
}

int ModelLayoutDisplay::AddGroup(const std::string& name, int groupMode)
{
    if (refusedKinds.count(kKindGroup) != 0) {
        return 0;
    }
    Item item;
    item.isGroup = true;
    item.groupId = ++m_lastGroupId;
    item.group.name = name;
    item.group.groupMode = groupMode;
    items.push_back(std::move(item));
    return m_lastGroupId;
}

void ModelLayoutDisplay::SetSectionName(int group, GroupSection section, const std::string& name)
{
    if (Item* owner = FindGroup(group)) {
        (section == GroupSection::And ? owner->group.andName : owner->group.orName) = name;
    }
}

ModelLayoutDisplay::Item* ModelLayoutDisplay::FindGroup(int id)
{
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.isGroup && i.groupId == id; });
    // The pointer leads into the items vector, so it holds only until the next item is added.
    return id != 0 && it != items.end() ? &*it : nullptr;
}

std::string ModelLayoutDisplay::Write() const
{
    std::string text = LayoutHeadText(window, properties);
    for (const Item& item : items) {
        if (!item.isGroup) {
            WriteLayoutBlock(text, item.indicator.head, item.indicator.record);
            continue;
        }
        // The members are written into a copy, so that a second Write does not find them doubled.
        ConningGroupBlock group = item.group;
        for (int section = 0; section < 3; ++section) {
            for (const ConningBlock& member : item.members[section]) {
                std::string block;
                WriteLayoutBlock(block, member.head, member.record);
                group.members[section].push_back(block);
            }
        }
        WriteGroupBlock(text, group);
    }
    return text;
}

const ConningBlock* ModelLayoutDisplay::Find(const std::string& name) const
{
    for (const Item& item : items) {
        if (!item.isGroup && item.indicator.head.name == name) {
            return &item.indicator;
        }
        for (const auto& section : item.members) {
            for (const ConningBlock& member : section) {
                if (member.head.name == name) {
                    return &member;
                }
            }
        }
    }
    return nullptr;
}

int ModelLayoutDisplay::CountIndicators() const
{
    int count = 0;
    for (const Item& item : items) {
        // A group counts itself and its members: one with two And members and one Or member adds
        // 4.
        ++count;
        for (const auto& section : item.members) {
            count += int(section.size());
        }
    }
    return count;
}
