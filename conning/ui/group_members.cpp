/*
 * Stores a group's members twice, owned in one list and by plain pointer in their section, along
 * with its mode and section names.
 */
#include "conning/ui/group_members.h"

#include "conning/ui/conning_indicators.h"

CGroupMembers::CGroupMembers() = default;

// Defined here because destroying the members needs their complete type, which the header only
// declares.
CGroupMembers::~CGroupMembers() = default;

void CGroupMembers::SetGroupMode(int mode)
{
    m_groupMode = mode;
    m_editGroupMode = mode;
}

void CGroupMembers::SetSectionName(GroupSection section, const std::string& name)
{
    if (section == GroupSection::And) {
        m_andName = name;
    } else if (section == GroupSection::Or) {
        m_orName = name;
    }
}

void CGroupMembers::Append(GroupSection section, std::unique_ptr<CConningIndicators> member)
{
    // The pointer is taken before the move empties member.
    m_sections[static_cast<int>(section)].push_back(member.get());
    m_all.push_back(std::move(member));
}
