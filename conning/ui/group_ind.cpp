/*
 * Passes each call on to the members held in m_members, so the group has no drawing or value of
 * its own. Most calls go to every member through ForEachMember; events are first matched by
 * address, and drawing depends on the group being attached and not hidden. Writing the layout goes
 * by section instead, collecting each member's block before the group's own is written.
 */
#include "conning/ui/group_ind.h"

#include "conning/layout_writer.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/run_indicator_properties.h"
#include "events/event.h"

#include <algorithm>

CGroupInd::CGroupInd(CConningDisplay& display, const ConningBlockHead& head)
    : CConningIndicators(display, head)
{}

void CGroupInd::Register()
{
    // The creator uses the block's head alone, so a new group starts without members.
    SetConningKindCreator(
        kKindGroup,
        [](CConningDisplay& display, const ConningBlock& block) -> std::unique_ptr<CConningIndicators> {
            return std::make_unique<CGroupInd>(display, block.head);
        });
}

// Goes in the order of appending. The call must not append members, as a growing vector would
// invalidate the loop.
template <typename Call> void CGroupInd::ForEachMember(Call call) const
{
    for (const auto& member : m_members.All()) {
        call(*member);
    }
}

void CGroupInd::Attach(QWidget* parent, int attached)
{
    CConningIndicators::Attach(parent, attached);
    ForEachMember([&](CConningIndicators& member) { member.Attach(parent, attached); });
}

void CGroupInd::Draw(QPainter& painter, const QRect& clip)
{
    if (!IsAttached() || IsHidden()) {
        return;
    }
    ForEachMember([&](CConningIndicators& member) { member.Draw(painter, clip); });
}

// Members sharing an address each get the same event.
void CGroupInd::OnEvent(CEvent* event)
{
    ForEachMember([&](CConningIndicators& member) {
        if (member.GetEventRef() == event->address) {
            member.OnEvent(event);
        }
    });
}

void CGroupInd::ShowNoData()
{
    ForEachMember([](CConningIndicators& member) { member.ShowNoData(); });
}

void CGroupInd::OnPlayStart()
{
    ForEachMember([](CConningIndicators& member) { member.OnPlayStart(); });
}

void CGroupInd::OnPlayStop()
{
    ForEachMember([](CConningIndicators& member) { member.OnPlayStop(); });
}

void CGroupInd::OnPlayPause()
{
    ForEachMember([](CConningIndicators& member) { member.OnPlayPause(); });
}

// An empty group counts as hidden, since all_of is true for an empty range, so Draw does nothing.
bool CGroupInd::IsHidden() const
{
    const auto& all = m_members.All();
    return std::all_of(all.begin(), all.end(), [](const auto& member) { return member->IsHidden(); });
}

bool CGroupInd::ShowProperties(CChannel* channel)
{
    return RunIndicatorProperties(*this, channel);
}

void CGroupInd::WriteLayout(std::string& out) const
{
    ConningGroupBlock group{
        GetName(), m_members.GetGroupMode(), m_members.GetAndName(), m_members.GetOrName(), {}};
    // The section's number is also its index in group.members, so each block lands in the section
    // its member was appended to.
    for (const GroupSection section : {GroupSection::Indicator, GroupSection::And, GroupSection::Or}) {
        for (const CConningIndicators* member : m_members.Section(section)) {
            std::string block;
            member->WriteLayout(block);
            group.members[static_cast<int>(section)].push_back(std::move(block));
        }
    }
    out.clear();
    WriteGroupBlock(out, group);
}
