#pragma once

#include "conning/ui/conning_indicators.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/group_members.h"

#include <QColor>
#include <string>
#include <utility>
#include <vector>

// A stand-in for an indicator kind in tests: it keeps its block's record and every value it is
// given, fills its rectangle with one colour (its record's background colour, a picture label's colour)
// and writes its block back with the layout writers. Event-bound kinds draw nothing while hidden.
class StandInIndicator : public CConningIndicators
{
public:
    StandInIndicator(CConningDisplay& display, const ConningBlock& block);

    int GetKind() const override { return m_kind; }
    IConningIndicator* GetOwner() const override;
    ConningRecord GetProperties() const override { return m_record; }
    void SetProperties(const ConningRecord& record, bool rebuild) override;
    void SetText(const std::string& text) override { texts.push_back(text); }
    void Draw(QPainter& painter, const QRect& clip) override;
    // Keeps the event's value as a real number.
    void OnEvent(CEvent* event) override;
    void ShowNoData() override;
    void OnPlayStart() override { calls.push_back("start"); }
    void OnPlayStop() override { calls.push_back("stop"); }
    void OnPlayPause() override { calls.push_back("pause"); }
    void WriteLayout(std::string& out) const override;

    QColor GetColour() const { return m_colour; }

    std::vector<double> values;
    int noData = 0;
    int rebuilds = 0;
    std::vector<std::string> texts;
    std::vector<std::string> calls;

private:
    int m_kind;
    ConningRecord m_record;
    QColor m_colour;
};

// A stand-in for the group kind: it holds its members, hands them drawing, attachment, no-data and the
// events of their references, and writes its block back.
class StandInGroup : public CConningIndicators
{
public:
    StandInGroup(CConningDisplay& display, const ConningBlock& block);

    int GetKind() const override { return kKindGroup; }
    CGroupMembers* GetGroupMembers() override { return &m_members; }
    void Attach(QWidget* parent, int attached) override;
    void Draw(QPainter& painter, const QRect& clip) override;
    void OnEvent(CEvent* event) override;
    void ShowNoData() override;
    void WriteLayout(std::string& out) const override;

    int eventsSeen = 0;

private:
    CGroupMembers m_members;
};

// Registers the stand-ins as the creators of every kind while it lives (only of the kinds without a
// creator of their own when onlyMissing is set), and puts the creators back when it goes.
class ConningStandIns
{
public:
    explicit ConningStandIns(bool onlyMissing = false);
    ~ConningStandIns();
    ConningStandIns(const ConningStandIns&) = delete;
    ConningStandIns& operator=(const ConningStandIns&) = delete;

private:
    std::vector<std::pair<int, ConningKindCreator>> m_previous;
};

// The stand-in of the name in the display (a group member too); null when none has it.
StandInIndicator* FindStandIn(const CConningDisplay& display, const std::string& name);
