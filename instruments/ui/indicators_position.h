#pragma once

#include "instruments/ui/char_indicator.h"
#include "instruments/ui/indicators_base.h"
#include "instruments/ui/numeric_indicator.h"
#include "instruments/ui/string_indicator.h"

#include <array>
#include <deque>

// A latitude or longitude: degrees, a degree mark, minutes with three decimals, a minute mark and
// the hemisphere letter, all on one line.
class CIndicatorsPosition : public CIndicators_Base
{
public:
    void DrawStatic(CDC& dc) override;
    void DrawValues(CDC& dc) override;
    // The one line, from the first degree digit to the hemisphere letter.
    QRect GetRect() const override;
    void MoveTo(const QRect& target, unsigned alignment) override;

    void PlaceCells(CDC& dc);
    // The marks and the point, digits measured on 0; the hemisphere keeps its no-value mark.
    void InitTexts();
    // Degrees beyond the readout's range or minutes outside 0 to 99.999 show asterisks.
    void SetValue(int degrees, double minutes, char hemisphere);
    void SetNoValue();
    void SetOutOfRange();

protected:
    CIndicatorsPosition(int degreeDigits, int maxDegrees);

private:
    template <typename F> void ForEachValueCell(F f);
    template <typename F> void ForEachCell(F f);

    int m_maxDegrees;
    std::deque<CNumericIndicator> m_degrees;
    std::array<CNumericIndicator, 5> m_minutes;
    CStringIndicator m_point;
    CStringIndicator m_degreeMark;
    CStringIndicator m_minuteMark;
    CCharIndicatorRestricted m_hemisphere;
};

// 0 to 90 degrees in two digits.
class CIndicators_Lat : public CIndicatorsPosition
{
public:
    CIndicators_Lat() : CIndicatorsPosition(2, 90) {}
};

// 0 to 180 degrees in three digits.
class CIndicators_Lon : public CIndicatorsPosition
{
public:
    CIndicators_Lon() : CIndicatorsPosition(3, 180) {}
};
