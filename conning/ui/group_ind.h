#pragma once

#include "conning/ui/conning_indicators.h"
#include "conning/ui/group_members.h"

// Several indicators bound as one unit (kind 256, "GROUP INDICATOR"): it shows nothing of its own, covers
// the union of its members' rectangles and hands drawing, attachment, events, no data and the play
// operations to its members. Its members come in three sections (INDICATOR, GROUP AND, GROUP OR) and it
// carries the GROUP MODE the channel binds by (group_members.h).
class CGroupInd final : public CConningIndicators
{
public:
    CGroupInd(CConningDisplay& display, const ConningBlockHead& head);
    static void Register();

    int GetKind() const override { return kKindGroup; }
    const char* GetKindTitle() const override { return "GROUP INDICATOR"; }
    const char* GetKindName() const override { return "Group"; }
    CGroupMembers* GetGroupMembers() override { return &m_members; }
    void Attach(QWidget* parent, int attached) override;
    // Every member, in reading order, while the group is shown.
    void Draw(QPainter& painter, const QRect& clip) override;
    // The event goes to each member whose reference is the event's address.
    void OnEvent(CEvent* event) override;
    void ShowNoData() override;
    void OnPlayStart() override;
    void OnPlayStop() override;
    void OnPlayPause() override;
    // Hidden only when every member is: a group keeps no reference of its own.
    bool IsHidden() const override;
    bool ShowProperties(CChannel* channel) override;
    void WriteLayout(std::string& out) const override;

private:
    template <typename Call> void ForEachMember(Call call) const;

    CGroupMembers m_members;
};
