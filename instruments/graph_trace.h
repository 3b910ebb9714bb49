#pragma once

#include "instruments/graph_time_axis.h"

#include <QRect>
#include <optional>
#include <string>
#include <vector>

// A range narrower than 0.00001 is widened to that much: the high end moves up (or, for a reversed
// range, the low end), so that no axis divides by a zero span.
void WidenNarrowRange(double& low, double& high);

// The value axis of a graph window (one per single graph, one per layer of the multi-layer graph):
// maps values to y pixels within a horizontal band, and carries the horizontal grid and the value
// labels. The stored ends are the record's own raw ends, or the page settings' ends once bound to
// them (the single graph window), so that they are saved with the channel configuration.
class CGraphTrace
{
public:
    CGraphTrace() = default;
    virtual ~CGraphTrace() = default;
    CGraphTrace(const CGraphTrace&) = delete;
    CGraphTrace& operator=(const CGraphTrace&) = delete;

    // Null pointers return the stored ends to the record.
    void BindRange(double* low, double* high);
    double& MinRef() { return m_lowStore ? *m_lowStore : m_rawLow; }
    double& MaxRef() { return m_highStore ? *m_highStore : m_rawHigh; }
    double MinValue() const { return m_lowStore ? *m_lowStore : m_rawLow; }
    double MaxValue() const { return m_highStore ? *m_highStore : m_rawHigh; }
    // The displayed ends: stored end x scale + offset.
    double GetLow() const { return MinValue() * m_scale + m_offset; }
    double GetHigh() const { return MaxValue() * m_scale + m_offset; }
    // Shows the stored low end as `low` and the stored high end as `high`; a span narrower than
    // 0.00001 is widened first, and stored ends without a span only move the axis.
    void SetScale(double low, double high);

    int ValueToY(double value) const;
    double YToValue(double y) const;
    // The band inside the client rectangle, the grid and the plot; the character height counts only
    // when the time axis has measured its font and the record shows time labels.
    void Layout(const CGraphTimeAxis& timeAxis, const QRect& client, int sizeIndex, int charHeight);
    // The number of grid divisions a band of the height gets: 2 up to 149 pixels, one more for every
    // further 50, at most 8.
    static int Divisions(int bandHeight);

    // The values of the horizontal grid lines, and of the value labels.
    std::vector<double> GridValues() const;
    std::vector<double> LabelValues() const;
    // A label: an integer of the width when decimals < 1, else a fixed-point number of that width and
    // decimals.
    static std::string FormatLabel(double value, int width, int decimals);

    double m_gridStep = 0.0;
    double m_firstGrid = 0.0;
    double m_scale = 1.0;
    double m_offset = 0.0;
    double m_pixelsPerUnit = 0.0;
    double m_rawLow = 0.0;
    double m_rawHigh = 100.0;
    double m_bandBottom = 1.0;
    double m_bandTop = 0.0;
    double m_dataMin = 0.0;
    double m_dataMax = 0.0;
    std::string m_name = "Data";
    std::string m_unit;
    std::string m_shortLabel;
    int m_bandBottomY = 0;
    int m_bandTopY = 0;
    int m_plotBottomY = 0;
    int m_plotTopY = 0;
    int m_lowY = 0;
    int m_highY = 0;
    int m_leftDecimals = 2;
    int m_rightDecimals = 2;
    int m_key = 0;
    int m_fieldsBound = 0;
    int m_drawCounter = 0;
    bool m_horizontalGrid = true;
    bool m_verticalGrid = true;
    bool m_frame = true;
    bool m_leftLabels = true;
    bool m_rightLabels = false;
    bool m_timeLabels = true;
    bool m_active = false;
    bool m_filledArea = false;
    bool m_inverted = false;
    // The plot rectangle to clip to; none while the plot is empty.
    std::optional<QRect> m_plotRegion;

private:
    void ChooseGrid(int divisions);
    std::vector<double> Steps(double last) const;

    double* m_lowStore = nullptr;
    double* m_highStore = nullptr;
};
