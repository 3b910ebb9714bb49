/*
 * Shows a number in a fixed row of digit cells with a point among them. SetTexts comes first,
 * since it decides whether label and unit take part; PlaceCells then positions the cells, and
 * SetValue, SetNoValue or SetOutOfRange changes them for the next DrawValues. The digits before
 * and after the point share one deque, so SetValue can fill them in a single pass.
 */
#include "instruments/ui/indicators_number.h"

#include "instruments/ui/readout_rounding.h"
#include "shell/geometry.h"

namespace {

constexpr int kCellIndex = CIndicator::kReadoutCellIndex;

} // namespace

CIndicatorsNumber::CIndicatorsNumber(int before, int after, bool hasSign, bool small)
    : m_before(before), m_after(after), m_point(small), m_label(small), m_unit(small)
{
    for (int i = 0; i < before + after; ++i) {
        m_digits.emplace_back(small);
    }
    if (hasSign) {
        m_sign.emplace(small);
    }
}

template <typename F> void CIndicatorsNumber::ForEachValueCell(F f)
{
    if (m_sign) {
        f(*m_sign);
    }
    for (CNumericIndicator& digit : m_digits) {
        f(digit);
    }
}

template <typename F> void CIndicatorsNumber::ForEachCell(F f)
{
    if (m_hasLabel) {
        f(m_label);
    }
    if (m_sign) {
        f(*m_sign);
    }
    for (int i = 0; i < m_before + m_after; ++i) {
        // The point goes in front of the first decimal: with 2 digits before it, that is ahead of
        // index 2.
        if (i == m_before) {
            f(m_point);
        }
        f(m_digits[std::size_t(i)]);
    }
    if (m_hasUnit) {
        f(m_unit);
    }
}

template <typename F> void CIndicatorsNumber::ForEachCell(F f) const
{
    // Reuses the walk above but hands f const cells, so callers such as GetRect cannot change
    // them.
    const_cast<CIndicatorsNumber*>(this)->ForEachCell([&](const CIndicator& cell) { f(cell); });
}

void CIndicatorsNumber::PlaceCells(CDC& dc)
{
    ForEachCell([&](CIndicator& cell) { cell.PlaceInFlow(dc, kCellIndex); });
}

void CIndicatorsNumber::SetTexts(const char* label, const char* unit)
{
    if (m_sign) {
        m_sign->SetCharHidden('-');
    }
    for (CNumericIndicator& digit : m_digits) {
        digit.SetValueHidden(0);
    }
    // A label or unit first set after PlaceCells would be drawn without having been placed.
    if (label) {
        m_label.SetText(label);
        m_hasLabel = true;
    }
    m_point.SetText(".");
    if (unit) {
        m_unit.SetText(unit);
        m_hasUnit = true;
    }
}

void CIndicatorsNumber::SetValue(double x)
{
    double limit = 1.0;
    double scale = 1.0;
    // For 2 digits before and 1 after, limit becomes 1000 and scale 10, so 12.34 turns into 123
    // and shows as 12.3.
    for (int i = 0; i < m_before + m_after; ++i) {
        limit *= 10.0;
        scale *= i < m_after ? 10.0 : 1.0;
    }
    const std::optional<std::int64_t> rounded = RoundScaled(x, scale, limit);
    // The test uses the rounded number: without a sign cell -0.04 at one decimal rounds to 0 and
    // is shown, while -0.06 rounds to -1 and is refused.
    if (!rounded || (!m_sign && *rounded < 0)) {
        SetOutOfRange();
        return;
    }
    std::int64_t n = *rounded;
    if (m_sign) {
        m_sign->SetChar(x < 0 ? '-' : ' ');
        // The sign cell has taken the sign, and the digit cells need a remainder of 0 to 9.
        n = n < 0 ? -n : n;
    }
    for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit) {
        digit->SetValue(int(n % 10));
        n /= 10;
    }
}

void CIndicatorsNumber::SetNoValue()
{
    ForEachValueCell([](CIndicator& cell) { cell.SetNoValue(); });
}

void CIndicatorsNumber::SetOutOfRange()
{
    ForEachValueCell([](CIndicator& cell) { cell.SetOutOfRange(); });
}

void CIndicatorsNumber::DrawStatic(CDC& dc)
{
    if (m_hasLabel) {
        m_label.Draw(dc, kCellIndex);
    }
    if (m_hasUnit) {
        m_unit.Draw(dc, kCellIndex);
    }
    m_point.Draw(dc, kCellIndex);
}

void CIndicatorsNumber::DrawValues(CDC& dc)
{
    ForEachValueCell([&](CIndicator& cell) { cell.Draw(dc, kCellIndex); });
}

QRect CIndicatorsNumber::GetRect() const
{
    QRect rect;
    ForEachCell([&](const CIndicator& cell) { rect = rect.united(cell.GetRect()); });
    return rect;
}

void CIndicatorsNumber::MoveTo(const QRect& target, unsigned alignment)
{
    const QPoint offset = AlignRect(GetRect(), target, alignment);
    ForEachCell([&](CIndicator& cell) { cell.Offset(offset); });
}
