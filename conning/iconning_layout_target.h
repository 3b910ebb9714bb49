#pragma once

#include "conning/iconning_indicator.h"
#include "conning/indicator_properties.h"
#include "conning/layout_styles.h"

#include <string>

// What the layout reader fills: the composite display it was given, or a model of one in tests. One
// reader reads into one target at a time; nothing of a read is kept by the target but what it was
// handed.
class IConningLayoutTarget
{
public:
    virtual void SetInterface(const ConningWindowInterface& window) = 0;
    // The bitmap is the name as the layout gives it.
    virtual void SetWindowProperties(const ConningWindowProperties& properties) = 0;
    // False for a name of 32 characters or more, or one that a top-level indicator has already; with
    // report set the refusal is shown first.
    virtual bool CheckIndicatorName(const std::string& name, bool report) = 0;
    // Sets the description's handle to the target's font for it; false when it can make none.
    virtual bool GetFont(FONT_DATA& font) = 0;
    virtual int ParseAlign(const std::string& text) const { return ::ParseAlign(text); }
    // The folder of the layout templates, which holds the pictures the layouts name.
    virtual const std::string& GetTemplateFolder() const = 0;
    // Makes the indicator of a block: top-level when the group is 0, else a member of that group in
    // the section. False when it cannot be made.
    virtual bool AddIndicator(const ConningBlock& block, int group, GroupSection section) = 0;
    // Makes a group (top-level) and gives its number for its members; 0 when it cannot be made.
    virtual int AddGroup(const std::string& name, int groupMode) = 0;
    virtual void SetSectionName(int group, GroupSection section, const std::string& name) = 0;

protected:
    ~IConningLayoutTarget() = default;
};
