/*
 * Turns times into x pixels and back for a graph window's plot, and works out the vertical grid
 * times and their labels. SetRange only stores the range and ticks; Layout must follow it, since
 * it computes the scale and plot edges that TimeToX, XToTime and the limit in GridTimes rely on.
 */
#include "instruments/graph_time_axis.h"

#include "instruments/round_to_integer.h"

#include <algorithm>

void CGraphTimeAxis::SetRange(CTimeValue start, CTimeValue end, CTimeValue firstGrid, CTimeValue gridStep)
{
    m_start = start;
    m_end = end;
    m_firstGrid = firstGrid;
    m_gridStep = gridStep;
}

void CGraphTimeAxis::Layout(const QRect& client, int sizeIndex, QSize charSize)
{
    const int left = client.left();
    const int right = client.left() + client.width();
    const int margin = 2 * sizeIndex + 2;
    m_areaRight = right;
    m_areaLeft = left;
    m_plotRight = right - margin;
    m_plotLeft = left + margin;
    if (m_fontSelected) {
        m_plotLeft += 3 + charSize.width() * m_leftLabelWidth + (m_leftSign ? charSize.width() : 0);
        if (m_rightLabelsMargin) {
            m_plotRight -= charSize.width() * m_rightLabelWidth + 3 + (m_rightSign ? charSize.width() : 0);
        }
    }
    // A range without length maps every time to the plot's left edge.
    const double span = double(m_end.Milliseconds()) - double(m_start.Milliseconds());
    m_pixelsPerMs = span > 0 ? (m_plotRight - m_plotLeft) / span : 0.0;
    // TimeToX reads the plot's left edge and the scale, so both must be set by now.
    m_xStart = TimeToX(m_start);
    m_xEnd = TimeToX(m_end);
}

int CGraphTimeAxis::TimeToX(CTimeValue time) const
{
    const double offset = double(time.Milliseconds()) - double(m_start.Milliseconds());
    return RoundToPixel(offset * m_pixelsPerMs + m_plotLeft);
}

std::int64_t CGraphTimeAxis::XToTime(int x) const
{
    // The scale is 0 for a range without length and negative when the margins outgrow the client
    // width; both give the start time instead of a division.
    if (m_pixelsPerMs <= 0) {
        return m_start.Milliseconds();
    }
    return RoundToInteger(double(m_start.Milliseconds()) + (x - m_plotLeft) / m_pixelsPerMs);
}

std::vector<CTimeValue> CGraphTimeAxis::GridTimes() const
{
    std::vector<CTimeValue> times;
    const std::int64_t step = m_gridStep.Milliseconds();
    if (step <= 0 || !m_firstGrid.IsValid() || !m_end.IsValid()) {
        return times;
    }
    std::int64_t t = m_firstGrid.Milliseconds();
    if (m_start.IsValid() && t < m_start.Milliseconds()) {
        // Skips whole steps to the first tick at or after the start: first 1000, start 3500 and
        // step 1000 add (2500 + 999) / 1000 * 1000 = 3000, giving 4000.
        t += (m_start.Milliseconds() - t + step - 1) / step * step;
    }
    const std::size_t limit = std::size_t(std::max(m_plotRight - m_plotLeft, 0)) + 2;
    for (; t <= m_end.Milliseconds() && times.size() < limit; t += step) {
        times.push_back(CTimeValue::FromMilliseconds(t));
    }
    return times;
}

std::string CGraphTimeAxis::FormatLabel(CTimeValue time) const
{
    return time.Format(m_gridStep.Milliseconds() < CTimeValue::kMsPerDay ? CTimeValue::kHms
                                                                         : CTimeValue::kDate);
}
