/*
 * Shows an angle as whole degrees, minutes with three decimals and a hemisphere letter. InitTexts
 * gives the marks their texts and the digits their measuring value, so it belongs before
 * PlaceCells, which lines the cells up. SetValue then either fills all value cells or marks all of
 * them out of range, and DrawValues paints the result. The degree digits and their upper bound
 * come from the derived class, while the minutes have the same five cells in each.
 */
#include "instruments/ui/indicators_position.h"

#include "instruments/ui/readout_rounding.h"
#include "shell/geometry.h"

namespace {

constexpr int kCellIndex = CIndicator::kReadoutCellIndex;
// Windows-1252: the degree sign and the right single quotation mark.
const std::string kDegreeMark = "\xB0";
const std::string kMinuteMark = "\x92";
// Three decimals make the scale 1000, and five minute digits make the limit 100000: 99.999 becomes
// 99999, the largest number that fits.
constexpr double kMinuteScale = 1000.0;
constexpr double kMinuteLimit = 100000.0;

} // namespace

CIndicatorsPosition::CIndicatorsPosition(int degreeDigits, int maxDegrees) : m_maxDegrees(maxDegrees)
{
    for (int i = 0; i < degreeDigits; ++i) {
        m_degrees.emplace_back();
    }
}

template <typename F> void CIndicatorsPosition::ForEachValueCell(F f)
{
    for (CNumericIndicator& digit : m_degrees) {
        f(digit);
    }
    for (CNumericIndicator& digit : m_minutes) {
        f(digit);
    }
    f(m_hemisphere);
}

// This is the order on the line. The minutes are one array of five digits, and the point stands
// between its second and third.
template <typename F> void CIndicatorsPosition::ForEachCell(F f)
{
    for (CNumericIndicator& digit : m_degrees) {
        f(digit);
    }
    f(m_degreeMark);
    f(m_minutes[0]);
    f(m_minutes[1]);
    f(m_point);
    f(m_minutes[2]);
    f(m_minutes[3]);
    f(m_minutes[4]);
    f(m_minuteMark);
    f(m_hemisphere);
}

void CIndicatorsPosition::PlaceCells(CDC& dc)
{
    ForEachCell([&](CIndicator& cell) { cell.PlaceInFlow(dc, kCellIndex); });
}

void CIndicatorsPosition::InitTexts()
{
    m_degreeMark.SetText(kDegreeMark);
    m_point.SetText(".");
    m_minuteMark.SetText(kMinuteMark);
    for (CNumericIndicator& digit : m_degrees) {
        digit.SetValueHidden(0);
    }
    for (CNumericIndicator& digit : m_minutes) {
        digit.SetValueHidden(0);
    }
    m_hemisphere.SetCharSet("EWNS");
}

void CIndicatorsPosition::SetValue(int degrees, double minutes, char hemisphere)
{
    const std::optional<std::int64_t> rounded = RoundScaled(minutes, kMinuteScale, kMinuteLimit);
    // All checks come before the first cell is changed, so a refused position does not mix new
    // digits with old ones. The sign of the minutes is tested after rounding.
    if (!rounded || *rounded < 0 || degrees < 0 || degrees > m_maxDegrees) {
        SetOutOfRange();
        return;
    }
    std::int64_t m = *rounded;
    // Filled from the right with leading zeros: 5.25 minutes becomes 5250 and shows as 05.250.
    for (auto digit = m_minutes.rbegin(); digit != m_minutes.rend(); ++digit) {
        digit->SetValue(int(m % 10));
        m /= 10;
    }
    int d = degrees;
    for (auto digit = m_degrees.rbegin(); digit != m_degrees.rend(); ++digit) {
        digit->SetValue(d % 10);
        d /= 10;
    }
    m_hemisphere.SetChar(hemisphere);
}

void CIndicatorsPosition::SetNoValue()
{
    ForEachValueCell([](CIndicator& cell) { cell.SetNoValue(); });
}

void CIndicatorsPosition::SetOutOfRange()
{
    ForEachValueCell([](CIndicator& cell) { cell.SetOutOfRange(); });
}

void CIndicatorsPosition::DrawStatic(CDC& dc)
{
    m_degreeMark.Draw(dc, kCellIndex);
    m_point.Draw(dc, kCellIndex);
    m_minuteMark.Draw(dc, kCellIndex);
}

void CIndicatorsPosition::DrawValues(CDC& dc)
{
    ForEachValueCell([&](CIndicator& cell) { cell.Draw(dc, kCellIndex); });
}

QRect CIndicatorsPosition::GetRect() const
{
    // The first and last cells of the line span everything between them. This needs at least one
    // degree digit, as front() on an empty deque is undefined.
    return m_degrees.front().GetRect().united(m_hemisphere.GetRect());
}

void CIndicatorsPosition::MoveTo(const QRect& target, unsigned alignment)
{
    const QPoint offset = AlignRect(GetRect(), target, alignment);
    ForEachCell([&](CIndicator& cell) { cell.Offset(offset); });
}
