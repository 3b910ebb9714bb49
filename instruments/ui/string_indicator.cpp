/*
 * Measures and draws text cells, choosing the font the same way for both so that the measured size
 * fits the drawn text.
 */
#include "instruments/ui/string_indicator.h"

QSize CStringIndicator::Measure(CDC& dc, int)
{
    const SmallFont small(dc, IsSmall());
    return StoreSize(dc.GetTextExtent(m_text));
}

void CStringIndicator::DrawContent(CDC& dc, int)
{
    const SmallFont small(dc, IsSmall());
    CoverExtent(dc.GetTextExtent(m_text));
    dc.TextOut(GetPosition(), m_text);
}

void CStringIndicator::SetText(const std::string& text)
{
    m_text = text;
    ClearMarks();
}

// Stores the text, but sets the cell to no value instead of clearing its marks.
void CStringIndicator::SetTextHidden(const std::string& text)
{
    m_text = text;
    SetNoValue();
}

QSize CDynamicStringIndicator::Measure(CDC& dc, int)
{
    return StoreSize(dc.GetTextExtent(m_template));
}
