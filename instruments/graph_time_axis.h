#pragma once

#include "core/time_value.h"

#include <QRect>
#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

// The time axis of a graph window: maps times to x pixels over the plot, and carries the vertical
// grid (the time ruler's ticks) and the room its layout keeps for value labels. Rectangles are
// handled as the window system kept them, with right and bottom outside.
class CGraphTimeAxis
{
public:
    // The ruler's range and ticks: start is its visible start less 1 ms.
    void SetRange(CTimeValue start, CTimeValue end, CTimeValue firstGrid, CTimeValue gridStep);
    // The plot inside the client rectangle; the character size counts only once the axis font has
    // been measured (m_fontSelected). The size index is the window's, 1 to 7.
    void Layout(const QRect& client, int sizeIndex, QSize charSize);

    int TimeToX(CTimeValue time) const;
    std::int64_t XToTime(int x) const;
    // The times of the vertical grid lines and time labels from the first grid time to the end; none
    // for a step that is not positive, and never more than there are pixels in the plot.
    std::vector<CTimeValue> GridTimes() const;
    // "hh:mm:ss" while the grid step is below a day, else the date "YYYY.MM.DD".
    std::string FormatLabel(CTimeValue time) const;

    CTimeValue m_start;
    CTimeValue m_end;
    CTimeValue m_gridStep;
    CTimeValue m_firstGrid;
    double m_pixelsPerMs = 0.0;
    int m_areaRight = 0;
    int m_areaLeft = 0;
    int m_plotRight = 0;
    int m_plotLeft = 0;
    int m_xStart = 0;
    int m_xEnd = 0;
    int m_leftLabelWidth = 6;
    int m_rightLabelWidth = 6;
    bool m_fontSelected = false;
    bool m_rightLabelsMargin = true;
    bool m_leftSign = true;
    bool m_rightSign = true;
    bool m_leftLabels = true;
    std::string m_name = "Time";
    std::string m_unit = "hh:mm:ss";
};
