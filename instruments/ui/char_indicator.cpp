/*
 * Measures and draws a single character, in the small font when the cell is small; a restricted
 * cell takes its size from its allowed characters.
 */
#include "instruments/ui/char_indicator.h"

QSize CCharIndicator::Measure(CDC& dc, int)
{
    const SmallFont small(dc, IsSmall());
    const QFontMetrics metrics = dc.GetMetrics();
    return StoreSize(QSize(metrics.maxWidth(), metrics.height()));
}

void CCharIndicator::DrawContent(CDC& dc, int)
{
    Erase(dc);
    const SmallFont small(dc, IsSmall());
    dc.TextOut(GetPosition(), ContentText());
}

void CCharIndicator::SetChar(char c)
{
    m_char = c;
    ClearMarks();
}

void CCharIndicator::SetCharHidden(char c)
{
    // Kept although the cell goes to the no-value form.
    m_char = c;
    SetNoValue();
}

QSize CCharIndicatorRestricted::Measure(CDC& dc, int index)
{
    if (m_allowed.empty()) {
        return CCharIndicator::Measure(dc, index);
    }
    const SmallFont small(dc, IsSmall());
    QSize largest(0, 0);
    for (const char c : m_allowed) {
        // Width and height grow separately: extents of 7 by 12 and 9 by 12 give 9 by 12.
        largest = largest.expandedTo(dc.GetTextExtent(std::string(1, c)));
    }
    return StoreSize(largest);
}
