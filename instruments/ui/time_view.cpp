/*
 * Shows a recorded date and time one digit cell at a time. An event is sorted by the unit of its
 * type and changes only the cells of that unit, so the parts of a date may come from separate
 * events. Updating fills the cells and drawing paints what they hold; the two are separate steps.
 * The short window owns the time line and lends its placing, tooltip and drawing steps to the full
 * window, which adds a date line below. Tooltips take their areas from the cells, so the cells
 * must be placed first.
 */
#include "instruments/ui/time_view.h"

#include "core/event_types.h"
#include "core/event_units.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/src_event.h"

namespace {

constexpr int kCellIndex = CIndicator::kReadoutCellIndex;
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The ids of the tools of the time line when the date line's come first.
constexpr int kDateTools = 3;

QRect Union(std::initializer_list<const CIndicator*> cells)
{
    // A null rectangle adds nothing to a union, so the result is the box around the given cells,
    // and stays null for an empty list.
    QRect rect;
    for (const CIndicator* cell : cells) {
        rect = rect.united(cell->GetRect());
    }
    return rect;
}

// The digits of a number, most significant first, or asterisks in them all when it does not fit.
template <std::size_t N> void ShowDigits(std::array<CNumericIndicator, N>& digits, int value)
{
    // The limit becomes ten to the power of the digit count: 10000 for four cells, so 0 to 9999
    // fit, and 100 for two.
    int limit = 1;
    for (std::size_t i = 0; i < N; ++i) {
        limit *= 10;
    }
    if (value < 0 || value >= limit) {
        for (CNumericIndicator& digit : digits) {
            digit.SetOutOfRange();
        }
        return;
    }
    // Filled from the last cell backwards, since value % 10 yields the lowest digit first. A day
    // of 7 puts 7 in the units cell and 0 in the tens cell, which reads 07.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        digit->SetValue(value % 10);
        value /= 10;
    }
}

template <std::size_t N> void SetDigits(std::array<CNumericIndicator, N>& digits, void (CIndicator::*mark)())
{
    for (CNumericIndicator& digit : digits) {
        (digit.*mark)();
    }
}

template <std::size_t N> void DrawCells(CDC& dc, std::array<CNumericIndicator, N>& digits)
{
    for (CNumericIndicator& digit : digits) {
        digit.Draw(dc, kCellIndex);
    }
}

} // namespace

// ---- CTimeViewShort ----

CTimeViewShort::CTimeViewShort(QWidget* frame) : CDigitView(frame) {}

// The type comes from the event's source when it has one, else from its address. Type 0, a number
// outside the table and a missing root or table all give UNIT_UND, which the update methods let
// pass without touching a cell.
int CTimeViewShort::UnitOf(const CEvent& event)
{
    IZennorith* root = GetZennorith();
    IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    const int type = event.source ? event.source->GetEventType() : event.address.eventType;
    return types && type > 0 && type < types->GetCount() ? types->GetUnit(type) : UNIT_UND;
}

void CTimeViewShort::SetLabels()
{
    for (CNumericIndicator& digit : m_time) {
        digit.SetValueHidden(0);
    }
    for (CStringIndicator& colon : m_colons) {
        colon.SetText(":");
    }
}

// Each cell follows the one placed before it, so the order of these calls is the order on the
// screen: hours, colon, minutes, colon, seconds.
void CTimeViewShort::PlaceTimeLine(CDC& dc)
{
    m_time[0].PlaceInFlow(dc, kCellIndex);
    m_time[1].PlaceInFlow(dc, kCellIndex);
    m_colons[0].PlaceInFlow(dc, kCellIndex);
    m_time[2].PlaceInFlow(dc, kCellIndex);
    m_time[3].PlaceInFlow(dc, kCellIndex);
    m_colons[1].PlaceInFlow(dc, kCellIndex);
    m_time[4].PlaceInFlow(dc, kCellIndex);
    m_time[5].PlaceInFlow(dc, kCellIndex);
}

// Reads the rectangles of the digit pairs, so it has to run after PlaceTimeLine. It takes three
// ids in a row from firstId.
void CTimeViewShort::AddTimeTools(int firstId)
{
    CToolTipCtrl& tips = GetToolTips();
    tips.AddTool(Union({&m_time[0], &m_time[1]}), "Hours", firstId);
    tips.AddTool(Union({&m_time[2], &m_time[3]}), "Minutes", firstId + 1);
    tips.AddTool(Union({&m_time[4], &m_time[5]}), "Seconds", firstId + 2);
}

void CTimeViewShort::LayoutReadouts(CDC& dc)
{
    PlaceTimeLine(dc);
    CToolTipCtrl& tips = GetToolTips();
    if (tips.IsWindow()) {
        // AddTool appends without looking for the id, and the first match wins, so without this
        // removal a second layout would leave the old rectangles in force. On the first layout
        // there is nothing to remove and DelTool does nothing.
        for (int id = 1; id <= 3; ++id) {
            tips.DelTool(id);
        }
        AddTimeTools(1);
    }
}

// An invalid or negative time is no time of day.
void CTimeViewShort::ShowTime(const CEvent& event)
{
    const auto* time = event.GetValueAs<CTimeValue>();
    if (!time || !time->IsValid() || time->Milliseconds() < 0) {
        // All six digits lose their value together, so a time is never left half old and half new.
        SetDigits(m_time, &CIndicator::SetNoValue);
        return;
    }
    // Each pair holds the index of a tens cell and its number; the units cell is the next one.
    // 14:05:09 fills the six cells with 1, 4, 0, 5, 0, 9.
    for (const auto& [tens, value] :
         {std::pair(0, time->GetHour()), std::pair(2, time->GetMinute()), std::pair(4, time->GetSecond())}) {
        m_time[std::size_t(tens)].SetValue(value / 10);
        m_time[std::size_t(tens + 1)].SetValue(value % 10);
    }
}

bool CTimeViewShort::UpdateFromRecord(CEvent* event)
{
    if (UnitOf(*event) == UNIT_DATE_TIME) {
        ShowTime(*event);
    }
    // True for other units too: the event counts as taken though no cell changed.
    return true;
}

void CTimeViewShort::DrawTime(CDC& dc)
{
    DrawCells(dc, m_time);
}

void CTimeViewShort::DrawColons(CDC& dc)
{
    for (CStringIndicator& colon : m_colons) {
        colon.Draw(dc, kCellIndex);
    }
}

void CTimeViewShort::DrawValues(CDC& dc, bool)
{
    DrawTime(dc);
}

// The colons don't depend on events, so they are painted here and left out of DrawValues. That
// call is virtual and paints the values of the derived window as well.
void CTimeViewShort::DrawAll(CDC& dc)
{
    DrawColons(dc);
    DrawValues(dc, true);
}

void CTimeViewShort::ClearValues()
{
    SetDigits(m_time, &CIndicator::SetNoValue);
}

// ---- CTimeView ----

CTimeView::CTimeView(QWidget* frame) : CTimeViewShort(frame) {}

void CTimeView::SetLabels()
{
    CTimeViewShort::SetLabels();
    for (CNumericIndicator& digit : m_year) {
        digit.SetValueHidden(0);
    }
    for (CNumericIndicator& digit : m_day) {
        digit.SetValueHidden(0);
    }
    for (CStringIndicator& blank : m_blanks) {
        blank.SetText(" ");
    }
    for (int month = 0; month < 12; ++month) {
        m_month.SetItemText(month, kMonths[month]);
    }
}

// Does not build on the short window's layout, because that one gives ids 1 to 3 to the time. Here
// the date tools have those ids and the time tools follow as 4 to 6.
void CTimeView::LayoutReadouts(CDC& dc)
{
    PlaceTimeLine(dc);
    m_day[0].PlaceOnNewLine(dc, kCellIndex);
    m_day[1].PlaceInFlow(dc, kCellIndex);
    m_blanks[0].PlaceInFlow(dc, kCellIndex);
    m_month.PlaceInFlow(dc, kCellIndex);
    m_blanks[1].PlaceInFlow(dc, kCellIndex);
    for (CNumericIndicator& digit : m_year) {
        digit.PlaceInFlow(dc, kCellIndex);
    }
    CToolTipCtrl& tips = GetToolTips();
    if (!tips.IsWindow()) {
        return;
    }
    // Clears all six ids, those of the date and of the time, before they are added again with the
    // new rectangles.
    for (int id = 1; id <= 6; ++id) {
        tips.DelTool(id);
    }
    tips.AddTool(Union({&m_year[0], &m_year[1], &m_year[2], &m_year[3]}), "Year", 1);
    tips.AddTool(m_month.GetRect(), "Month", 2);
    tips.AddTool(Union({&m_day[0], &m_day[1]}), "Day", 3);
    AddTimeTools(kDateTools + 1);
}

bool CTimeView::UpdateFromRecord(CEvent* event)
{
    switch (UnitOf(*event)) {
    case UNIT_DATE_TIME:
        ShowTime(*event);
        break;
    case UNIT_DATE_DAY:
        // Only the number of digits is checked: 0 to 99 is shown as it comes, and a negative or
        // longer number turns both cells to asterisks.
        ShowDigits(m_day, event->GetInt());
        break;
    case UNIT_DATE_MONTH: {
        // 1 to 12 name a month and 0 none; any other number is outside the table.
        const int month = event->GetInt();
        if (month >= 0 && month <= 12) {
            // The list counts from 0, so 1 becomes index 0 (Jan) and 12 becomes 11 (Dec). Month 0
            // becomes -1, the index for no entry.
            m_month.SetIndex(month - 1);
        } else {
            m_month.SetOutOfRange();
        }
        break;
    }
    case UNIT_DATE_YEAR:
        ShowDigits(m_year, event->GetInt());
        break;
    default:
        break;
    }
    return true;
}

void CTimeView::DrawValues(CDC& dc, bool)
{
    DrawTime(dc);
    DrawCells(dc, m_year);
    m_month.Draw(dc, kCellIndex);
    DrawCells(dc, m_day);
}

// Paints the fixed cells of both lines before the values. The short window's DrawAll would already
// call this class's DrawValues, so only its DrawColons step is used.
void CTimeView::DrawAll(CDC& dc)
{
    DrawColons(dc);
    for (CStringIndicator& blank : m_blanks) {
        blank.Draw(dc, kCellIndex);
    }
    DrawValues(dc, true);
}

void CTimeView::ClearValues()
{
    CTimeViewShort::ClearValues();
    SetDigits(m_year, &CIndicator::SetNoValue);
    m_month.SetNoValue();
    SetDigits(m_day, &CIndicator::SetNoValue);
}
