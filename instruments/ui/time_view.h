#pragma once

#include "instruments/ui/digit_view.h"
#include "instruments/ui/list_indicator.h"
#include "instruments/ui/numeric_indicator.h"
#include "instruments/ui/string_indicator.h"

#include <array>

// "ZDA2": a recorded time of day digit by digit, hh:mm:ss, from the events whose type has the unit
// DATE_TIME. Every data event is taken.
class CTimeViewShort : public CDigitView
{
    Q_OBJECT

public:
    explicit CTimeViewShort(QWidget* frame);

    void SetLabels() override;
    void LayoutReadouts(CDC& dc) override;
    bool UpdateFromRecord(CEvent* event) override;
    void DrawValues(CDC& dc, bool full) override;
    void DrawAll(CDC& dc) override;
    void ClearValues() override;

protected:
    // The unit of the event's type; 0 when it has none.
    static int UnitOf(const CEvent& event);
    void PlaceTimeLine(CDC& dc);
    // Tools 1 "Hours", 2 "Minutes", 3 "Seconds" from the given id on, over their digit pairs.
    void AddTimeTools(int firstId);
    void ShowTime(const CEvent& event);
    void DrawTime(CDC& dc);
    void DrawColons(CDC& dc);

private:
    std::array<CStringIndicator, 2> m_colons;
    // Hours, minutes, seconds: tens and units each.
    std::array<CNumericIndicator, 6> m_time;
};

// "ZDA": the time line over a smaller date line (day, month name, year), each part filled by the
// events of its own unit (DATE_TIME, DATE_DAY, DATE_MONTH, DATE_YEAR) as they come.
class CTimeView : public CTimeViewShort
{
    Q_OBJECT

public:
    explicit CTimeView(QWidget* frame);

    void SetLabels() override;
    void LayoutReadouts(CDC& dc) override;
    bool UpdateFromRecord(CEvent* event) override;
    void DrawValues(CDC& dc, bool full) override;
    void DrawAll(CDC& dc) override;
    void ClearValues() override;

private:
    std::array<CStringIndicator, 2> m_blanks{CStringIndicator(true), CStringIndicator(true)};
    std::array<CNumericIndicator, 4> m_year{CNumericIndicator(true), CNumericIndicator(true),
                                            CNumericIndicator(true), CNumericIndicator(true)};
    std::array<CNumericIndicator, 2> m_day{CNumericIndicator(true), CNumericIndicator(true)};
    CListIndicator m_month{12, true};
};
