#pragma once

#include "conning/iconning_indicator.h"

#include <memory>
#include <string>
#include <vector>

class CConningIndicators;

// The members of a group indicator: every member in reading order (owned), the members of each of
// the three sections, the names of the AND and OR sections, and the GROUP MODE with the working copy
// the composite-view page edits. The group kind keeps one; the display, the layout reader and the
// channel reach it through CConningIndicators::GetGroupMembers.
class CGroupMembers
{
public:
    CGroupMembers();
    ~CGroupMembers();
    CGroupMembers(const CGroupMembers&) = delete;
    CGroupMembers& operator=(const CGroupMembers&) = delete;

    // Sets the mode and its working copy.
    void SetGroupMode(int mode);
    int GetGroupMode() const { return m_groupMode; }
    int GetEditGroupMode() const { return m_editGroupMode; }
    void SetEditGroupMode(int mode) { m_editGroupMode = mode; }

    const std::string& GetAndName() const { return m_andName; }
    const std::string& GetOrName() const { return m_orName; }
    // The name of the AND or OR section; the INDICATOR section has none.
    void SetSectionName(GroupSection section, const std::string& name);

    void Append(GroupSection section, std::unique_ptr<CConningIndicators> member);
    const std::vector<std::unique_ptr<CConningIndicators>>& All() const { return m_all; }
    const std::vector<CConningIndicators*>& Section(GroupSection section) const
    {
        return m_sections[static_cast<int>(section)];
    }

private:
    int m_groupMode = 0;
    int m_editGroupMode = 0;
    std::string m_andName;
    std::string m_orName;
    std::vector<std::unique_ptr<CConningIndicators>> m_all;
    std::vector<CConningIndicators*> m_sections[3];
};
