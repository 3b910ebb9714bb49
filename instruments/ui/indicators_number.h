#pragma once

#include "instruments/ui/char_indicator.h"
#include "instruments/ui/indicators_base.h"
#include "instruments/ui/numeric_indicator.h"
#include "instruments/ui/string_indicator.h"

#include <deque>
#include <optional>

// A number readout: an optional label, an optional sign, a fixed count of digits before and after
// the decimal point, and an optional unit. Values are rounded half away from zero and shown with
// leading zeros; one that does not fit shows asterisks and leaves the digits as they were.
class CIndicatorsNumber : public CIndicators_Base
{
public:
    void DrawStatic(CDC& dc) override;
    void DrawValues(CDC& dc) override;
    QRect GetRect() const override;
    void MoveTo(const QRect& target, unsigned alignment) override;

    void PlaceCells(CDC& dc);
    // Each of label and unit is set when given and left as it was when null.
    void SetTexts(const char* label, const char* unit);
    void SetValue(double x);
    void SetNoValue();
    void SetOutOfRange();

protected:
    CIndicatorsNumber(int before, int after, bool hasSign, bool small);

private:
    // The value cells: the sign, then the digits.
    template <typename F> void ForEachValueCell(F f);
    // Every cell the readout places and draws, in placing order.
    template <typename F> void ForEachCell(F f);
    template <typename F> void ForEachCell(F f) const;

    int m_before;
    int m_after;
    std::deque<CNumericIndicator> m_digits;
    CStringIndicator m_point;
    CStringIndicator m_label;
    CStringIndicator m_unit;
    std::optional<CCharIndicatorRestricted> m_sign;
    bool m_hasLabel = false;
    bool m_hasUnit = false;
};

// Two digits, a point and one digit.
class CIndicators_2pt1 : public CIndicatorsNumber
{
public:
    explicit CIndicators_2pt1(bool small = false) : CIndicatorsNumber(2, 1, false, small) {}
};

class CIndicators_2pt2 : public CIndicatorsNumber
{
public:
    explicit CIndicators_2pt2(bool small = false) : CIndicatorsNumber(2, 2, false, small) {}
};

class CIndicators_3pt1 : public CIndicatorsNumber
{
public:
    explicit CIndicators_3pt1(bool small = false) : CIndicatorsNumber(3, 1, false, small) {}
};

// A sign, two digits, a point and two digits.
class CIndicators_s2pt2 : public CIndicatorsNumber
{
public:
    explicit CIndicators_s2pt2(bool small = false) : CIndicatorsNumber(2, 2, true, small) {}
};

class CIndicators_s4pt1 : public CIndicatorsNumber
{
public:
    explicit CIndicators_s4pt1(bool small = false) : CIndicatorsNumber(4, 1, true, small) {}
};
