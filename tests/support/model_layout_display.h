#pragma once

#include "conning/iconning_layout_target.h"

#include <set>
#include <string>
#include <vector>

// A model of a composite display for the layout reader's tests: it keeps what the reader hands it
// (window blocks, indicator blocks with their records, groups with their sections) and writes it back
// with the layout writers, so a layout can be read and written without a display.
class ModelLayoutDisplay : public IConningLayoutTarget
{
public:
    // One top-level block: an indicator, or a group with its members.
    struct Item
    {
        ConningBlock indicator;
        bool isGroup = false;
        int groupId = 0;
        ConningGroupBlock group;
        std::vector<ConningBlock> members[3];
    };

    void SetInterface(const ConningWindowInterface& window) override { this->window = window; }
    void SetWindowProperties(const ConningWindowProperties& properties) override
    {
        this->properties = properties;
    }
    bool CheckIndicatorName(const std::string& name, bool report) override;
    bool GetFont(FONT_DATA& font) override;
    const std::string& GetTemplateFolder() const override { return templateFolder; }
    bool AddIndicator(const ConningBlock& block, int group, GroupSection section) override;
    int AddGroup(const std::string& name, int groupMode) override;
    void SetSectionName(int group, GroupSection section, const std::string& name) override;

    // The layout text of what was read, as the writers write it.
    std::string Write() const;
    // The block of the indicator (or member) of the name; null when none has it.
    const ConningBlock* Find(const std::string& name) const;
    // Every indicator made, groups and members included.
    int CountIndicators() const;

    ConningWindowInterface window;
    ConningWindowProperties properties;
    std::string templateFolder = "/templates";
    std::vector<Item> items;
    // Faces for which no font can be made, and kinds that cannot be made.
    std::set<std::string> refusedFaces;
    std::set<int> refusedKinds;
    int fontsMade = 0;

private:
    Item* FindGroup(int id);
    int m_lastGroupId = 0;
};
