#include "instruments/ui/numeric_indicator.h"

QSize CNumericIndicator::Measure(CDC& dc, int)
{
    const SmallFont small(dc, IsSmall());
    return StoreSize(dc.GetTextExtent(m_text));
}

void CNumericIndicator::DrawContent(CDC& dc, int)
{
    const SmallFont small(dc, IsSmall());
    dc.TextOut(GetPosition(), m_text);
}

void CNumericIndicator::SetValue(int value)
{
    SetValueHidden(value);
    ClearMarks();
}

void CNumericIndicator::SetValueHidden(int value)
{
    m_text = std::to_string(value);
    SetNoValue();
}
