/*
 * Supplies simple indicators that tests use in place of the real conning kinds. While a
 * ConningStandIns object lives, the creators of the listed kinds build a recorder, or a member
 * holder for the group kind, from each block. The recorder logs values, no-data calls and
 * rebuilds, and paints a one-colour bitmap. The group passes its calls on to its members, but an
 * event reaches only those whose reference matches its address.
 */
#include "support/ui/conning_stand_ins.h"

#include "conning/layout_writer.h"
#include "conning/ui/conning_display.h"
#include "events/event.h"
#include "shell/colors.h"

#include <QPainter>

namespace {

// The colour a record paints its indicator with.
QColor FillOf(const ConningRecord& record)
{
    return std::visit(
        [](const auto& r) -> QColor {
            // The order decides: a record with both fields is filled with backgroundColour, and
            // one with neither turns black.
            if constexpr (requires { r.backgroundColour; }) {
                return ToQColor(r.backgroundColour);
            } else if constexpr (requires { r.colour; }) {
                return ToQColor(r.colour);
            } else {
                return Qt::black;
            }
        },
        record);
}

// Draw paints these two kinds even while they are hidden.
bool IsLabel(int kind)
{
    return kind == kKindText || kind == kKindPicture;
}

} // namespace

StandInIndicator::StandInIndicator(CConningDisplay& display, const ConningBlock& block)
    : CConningIndicators(display, block.head), m_kind(block.kind), m_record(block.record),
      m_colour(FillOf(block.record))
{
    // Sizes below 1 are raised to 1, because a QImage without width or height is null and cannot
    // be filled or painted; cx 0 and cy 20 give a 1 by 20 picture.
    GetBitmap() = QImage(std::max(1, block.head.cx), std::max(1, block.head.cy), QImage::Format_RGB32);
    GetBitmap().fill(m_colour);
}

IConningIndicator* StandInIndicator::GetOwner() const
{
    const auto* rotate = std::get_if<ROTATE_PROPERTIES>(&m_record);
    return rotate ? rotate->owner : nullptr;
}

// The colour and bitmap stay as the constructor made them; the new record shows in GetProperties,
// GetOwner and the written layout.
void StandInIndicator::SetProperties(const ConningRecord& record, bool rebuild)
{
    m_record = record;
    rebuilds += rebuild ? 1 : 0;
}

void StandInIndicator::Draw(QPainter& painter, const QRect& clip)
{
    if (IsLabel(m_kind) || !IsHidden()) {
        CConningIndicators::Draw(painter, clip);
    }
}

void StandInIndicator::OnEvent(CEvent* event)
{
    // Only events add to values; ShowNoData counts separately, so the size of values is the number
    // of events received.
    values.push_back(event->GetDouble());
    SetLastValue(values.back());
    Invalidate();
}

void StandInIndicator::ShowNoData()
{
    ++noData;
    SetLastValue(kNoValue);
    Invalidate();
}

void StandInIndicator::WriteLayout(std::string& out) const
{
    out.clear();
    WriteLayoutBlock(out, GetLayoutHead(), m_record);
}

StandInGroup::StandInGroup(CConningDisplay& display, const ConningBlock& block)
    : CConningIndicators(display, block.head)
{}

void StandInGroup::Attach(QWidget* parent, int attached)
{
    CConningIndicators::Attach(parent, attached);
    for (const auto& member : m_members.All()) {
        member->Attach(parent, attached);
    }
}

void StandInGroup::Draw(QPainter& painter, const QRect& clip)
{
    // A detached group paints no member, whatever state the members are in.
    if (!IsAttached()) {
        return;
    }
    for (const auto& member : m_members.All()) {
        member->Draw(painter, clip);
    }
}

void StandInGroup::OnEvent(CEvent* event)
{
    // Counts every event handed to the group, even one that matches no member. Members sharing a
    // reference each get the event.
    ++eventsSeen;
    for (const auto& member : m_members.All()) {
        if (member->GetEventRef() == event->address) {
            member->OnEvent(event);
        }
    }
}

void StandInGroup::ShowNoData()
{
    for (const auto& member : m_members.All()) {
        member->ShowNoData();
    }
}

void StandInGroup::WriteLayout(std::string& out) const
{
    ConningGroupBlock group{
        GetName(), m_members.GetGroupMode(), m_members.GetAndName(), m_members.GetOrName(), {}};
    for (const GroupSection section : {GroupSection::Indicator, GroupSection::And, GroupSection::Or}) {
        for (const CConningIndicators* member : m_members.Section(section)) {
            std::string block;
            member->WriteLayout(block);
            // The section's enum value is the index into the block's member lists, so the two must
            // keep the same order.
            group.members[static_cast<int>(section)].push_back(block);
        }
    }
    out.clear();
    WriteGroupBlock(out, group);
}

ConningStandIns::ConningStandIns(bool onlyMissing)
{
    for (const int kind : {kKindDigital, kKindBar, kKindTrackBar, kKindRotate, kKindArcScale, kKindArcBar,
                           kKindGraph, kKindGroup, kKindPicture, kKindText}) {
        ConningKindCreator previous = GetConningKindCreator(kind);
        if (onlyMissing && previous) {
            continue;
        }
        // An empty creator is kept too, so the destructor returns such a kind to having none.
        // Kinds skipped above are not listed and stay untouched.
        m_previous.emplace_back(kind, std::move(previous));
        SetConningKindCreator(kind,
                              [kind](CConningDisplay& display,
                                     const ConningBlock& block) -> std::unique_ptr<CConningIndicators> {
                                  if (kind == kKindGroup) {
                                      return std::make_unique<StandInGroup>(display, block);
                                  }
                                  return std::make_unique<StandInIndicator>(display, block);
                              });
    }
}

ConningStandIns::~ConningStandIns()
{
    for (auto& [kind, creator] : m_previous) {
        SetConningKindCreator(kind, std::move(creator));
    }
}

StandInIndicator* FindStandIn(const CConningDisplay& display, const std::string& name)
{
    // The cast also gives null when the name belongs to another class, a StandInGroup included.
    return dynamic_cast<StandInIndicator*>(display.FindByName(name));
}
