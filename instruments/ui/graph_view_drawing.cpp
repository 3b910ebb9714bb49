/*
 * Paints the graph window's texts, stale spans, trace, grid and frame. DrawTrace paints the whole
 * picture: it selects the axis font, on which the label methods depend, fills the background,
 * writes the labels, has the samples folded into one code and one y per pixel column, then draws
 * spans, trace, grid and frame in that order, so that later steps lie on top. DrawNewestSegment
 * and PaintStaleStrip instead repaint a narrow strip at one end of the data, without the column
 * arrays. The label methods also append what they write to m_drawnLabels.
 */
#include "instruments/ui/graph_view.h"

#include "instruments/ui/pen_position.h"
#include "platform/codepage.h"
#include "shell/colors.h"
#include "shell/drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <type_traits>

namespace {

constexpr int kAxisFontHeight = 2;
constexpr int kTickLength = 5;

// The band between the axis's low and high ends over the columns from one x to another, both in.
QRect Columns(const CGraphTrace& valueAxis, int fromX, int toX)
{
    // Either end may be the upper one on the screen, so the two are sorted first. A QRect built
    // from two corner points includes both, hence toX itself is covered.
    const int top = std::min(valueAxis.m_lowY, valueAxis.m_highY);
    const int bottom = std::max(valueAxis.m_lowY, valueAxis.m_highY);
    return QRect(QPoint(fromX, top), QPoint(toX, bottom));
}

} // namespace

QFont CGraphView::SelectAxisFont(CGraphTimeAxis& timeAxis, QPainter* painter)
{
    // ShowsLeftLabels, ShowsRightLabels and DrawTimeLabels test this flag, so no label appears
    // until a font was selected. A null painter is allowed: the caller then just gets the font,
    // for instance to measure with it.
    timeAxis.m_fontSelected = true;
    const int face = std::clamp(Settings().fontIndex, 0, kFontFaces - 1);
    const QFont* shared = GetSharedFont(face, kAxisFontHeight, false);
    const QFont font = shared ? *shared : QFont();
    if (painter) {
        painter->setFont(font);
    }
    return font;
}

void CGraphView::FillStale(QPainter& painter, const QRect& rect)
{
    const GraphViewSettings& settings = Settings();
    // The background goes down first because hatching leaves gaps, through which an old trace
    // would otherwise still show.
    painter.fillRect(rect, ToQColor(settings.plotBackground));
    if (settings.hatchStale) {
        DrawClippedFrame(painter, rect, ToQColor(settings.stale));
    } else {
        painter.fillRect(rect, ToQColor(settings.stale));
    }
}

void CGraphView::DrawTrace(CGraphTimeAxis& timeAxis, CGraphTrace& valueAxis, CTraceBuffer& buffer,
                           QPainter& painter)
{
    const GraphViewSettings& settings = Settings();
    painter.setRenderHint(QPainter::Antialiasing, false);
    SelectAxisFont(timeAxis, &painter);
    // m_plotRight and m_plotBottomY lie one past the last plot pixel, while a QRect made from
    // points includes its corners. With a left of 40 and a right of 240 the plot covers 40 to 239.
    // An area squeezed to nothing gives an invalid rectangle and is not filled.
    const QRect plot(QPoint(timeAxis.m_plotLeft, valueAxis.m_plotTopY),
                     QPoint(timeAxis.m_plotRight - 1, valueAxis.m_plotBottomY - 1));
    if (plot.isValid()) {
        painter.fillRect(plot, ToQColor(settings.plotBackground));
    }
    DrawTimeLabels(timeAxis, valueAxis, painter);
    DrawValueLabels(timeAxis, valueAxis, painter);
    // The clip starts only now because the labels lie outside the plot and would be cut off by it.
    if (valueAxis.m_plotRegion) {
        painter.setClipRect(*valueAxis.m_plotRegion);
    }
    // The columns depend on both axes as well as on the samples, so each full paint drops the old
    // ones and builds them again. Without columns only the grid and frame follow.
    buffer.FreeColumns();
    buffer.AllocColumns(timeAxis);
    buffer.BuildColumns(timeAxis, valueAxis);
    if (buffer.HasColumns()) {
        DrawSpans(buffer, painter);
        if (valueAxis.m_filledArea) {
            DrawArea(buffer, painter);
        } else {
            DrawLines(buffer, painter);
        }
    }
    painter.setClipping(false);
    DrawGridAndFrame(timeAxis, valueAxis, painter);
}

void CGraphView::DrawSpans(const CTraceBuffer& buffer, QPainter& painter)
{
    const std::vector<std::uint8_t>& codes = buffer.GetColumnCodes();
    int start = -1;
    for (std::size_t c = 0; c < codes.size(); ++c) {
        // Column 0 stands one pixel left of the plot: with m_plotLeft at 40, column 0 is x 39 and
        // column 1 is x 40. DrawLines and DrawArea convert in the same way.
        const int x = m_timeAxis.m_plotLeft - 1 + int(c);
        if (codes[c] == COLUMN_STALE_FIRST) {
            start = x;
        } else if (codes[c] == COLUMN_STALE_LAST) {
            // With m_plotLeft at 40, a first code in column 3 and a last code in column 6 fill x
            // 42 to 45, both included. A last code without a first one fills its single column.
            FillStale(painter, Columns(m_valueAxis, start >= 0 ? start : x, x));
            start = -1;
        }
    }
}

// Walks the columns as a small state machine: a first code opens a run, sample codes extend it and
// a last code ends it. Columns with other codes draw nothing, so separate runs are never joined.
void CGraphView::DrawLines(const CTraceBuffer& buffer, QPainter& painter)
{
    const GraphViewSettings& settings = Settings();
    painter.setPen(QPen(ToQColor(settings.trace), std::max(settings.lineWidth, 1)));
    const bool logic = buffer.GetValueKind() == CTraceBuffer::kLogic;
    const std::vector<std::uint8_t>& codes = buffer.GetColumnCodes();
    const std::vector<std::int32_t>& values = buffer.GetColumnValues();
    CPenPosition pen(painter);
    bool open = false;
    int remembered = 0;
    for (std::size_t c = 0; c < codes.size(); ++c) {
        const int x = m_timeAxis.m_plotLeft - 1 + int(c);
        const int y = values[c];
        switch (codes[c]) {
        case COLUMN_RUN_FIRST:
            pen.MoveTo({x, y});
            open = true;
            remembered = y;
            break;
        case COLUMN_RUN_SAMPLE:
            // A logic value holds until the next sample, so a change is drawn as a step. From (50,
            // 80) to (60, 20) the pen goes through (60, 80) and then straight up; the other kinds
            // get one slanted line.
            if (logic && remembered != y) {
                pen.LineTo({x, remembered});
            }
            pen.LineTo({x, y});
            remembered = y;
            break;
        case COLUMN_RUN_LAST:
            // A last code with no open run is a run of a single column. It becomes a dash from x
            // to x + 1, so that a lone sample has some length to draw.
            if (!open) {
                pen.MoveTo({x, y});
                pen.LineTo({x + 1, y});
            } else if (!logic || remembered == y) {
                pen.LineTo({x + 1, y});
            } else {
                pen.LineTo({x, remembered});
                pen.LineTo({x, y});
            }
            open = false;
            break;
        default:
            break;
        }
    }
}

// Draws each run as a solid shape down to the low end of the axis. The painter's state is saved
// around it because the brush set here would otherwise fill shapes drawn later.
void CGraphView::DrawArea(const CTraceBuffer& buffer, QPainter& painter)
{
    const GraphViewSettings& settings = Settings();
    const QColor trace = ToQColor(settings.trace);
    painter.save();
    painter.setPen(QPen(trace, std::max(settings.lineWidth, 1)));
    const std::vector<std::uint8_t>& codes = buffer.GetColumnCodes();
    const std::vector<std::int32_t>& values = buffer.GetColumnValues();
    const int lowY = m_valueAxis.m_lowY;
    QPainterPath path;
    QPoint start;
    bool open = false;
    for (std::size_t c = 0; c < codes.size(); ++c) {
        const int x = m_timeAxis.m_plotLeft - 1 + int(c);
        const int y = values[c];
        switch (codes[c]) {
        case COLUMN_RUN_FIRST:
            start = {x, y};
            path = QPainterPath();
            path.moveTo(x, y);
            open = true;
            break;
        case COLUMN_RUN_SAMPLE:
            path.lineTo(x, y);
            break;
        case COLUMN_RUN_LAST:
            // A run of one column has no width to enclose, so it is a single upright line from the
            // low end to the value.
            if (!open) {
                painter.drawLine(x, lowY, x, y);
                break;
            }
            // The outline drops to the low end and returns along it to the start. With m_lowY at
            // 100, a run (50, 80), (55, 60), (60, 70) is closed through (60, 100) and (50, 100).
            path.lineTo(x, y);
            path.lineTo(x, lowY);
            path.lineTo(start.x(), lowY);
            path.lineTo(start);
            path.closeSubpath();
            // The whole band of the run takes the fill colour first and the shape is painted over
            // it, so the fill colour stays visible only above the trace. In the reverse order the
            // band would hide the shape.
            painter.fillRect(Columns(m_valueAxis, start.x(), x), ToQColor(settings.fill));
            painter.setBrush(trace);
            painter.drawPath(path);
            open = false;
            break;
        default:
            break;
        }
    }
    painter.restore();
}

// Turns the columns that the oldest sample has left into a stale span. Both positions are x
// coordinates; nothing is painted while the oldest sample is still left of the plot or has not
// moved right.
void CGraphView::PaintStaleStrip(int oldestBefore, int oldestNow, QPainter& painter)
{
    if (oldestNow < m_timeAxis.m_plotLeft || oldestNow <= oldestBefore) {
        return;
    }
    // The strip starts a little early to cover the thickness of the old line. With a line width of
    // 1, a move from 100 to 110 gives a half of 1 and fills x 99 to 108, short of the line that
    // still begins at 110.
    const int half = Settings().lineWidth / 2 + 1;
    const int from = std::max(oldestBefore - half, m_timeAxis.m_plotLeft);
    FillStale(painter, QRect(from, m_valueAxis.m_plotTopY, oldestNow - oldestBefore,
                             m_valueAxis.m_plotBottomY - m_valueAxis.m_plotTopY));
}

// Joins the newest sample to the one before it, straight from the ring. A ring with one sample
// uses it for both ends, and an empty ring draws nothing.
template <class Sample> void CGraphView::DrawNewestSegment(const CSampleRing<Sample>& ring, QPainter& painter)
{
    if (ring.IsEmpty()) {
        return;
    }
    const Sample& newest = *ring.GetAt(0, false);
    const Sample& before = *ring.GetAt(ring.GetCount() > 1 ? 1 : 0, false);
    const CTimeValue start = m_timeAxis.m_start;
    const CTimeValue end = m_timeAxis.m_end;
    const auto within = [&](CTimeValue t) { return t >= start && t <= end; };
    if (!within(SampleTime(newest)) && !within(SampleTime(before))) {
        return;
    }
    // One end may lie outside the visible time; it is moved to the nearer edge but keeps its own
    // value.
    const int xn = m_timeAxis.TimeToX(std::clamp(SampleTime(newest), start, end));
    const int xp = m_timeAxis.TimeToX(std::clamp(SampleTime(before), start, end));
    const GraphViewSettings& settings = Settings();
    const bool area = m_valueAxis.m_filledArea;
    // The strip leaves out the earlier sample's column, which holds the end of the previous
    // segment: between x 100 and 110 it clears 101 to 110. Two samples in the same column give a
    // width of 0, so nothing is cleared and their lines add up.
    const QRect strip(std::min(xn, xp) + 1, std::min(m_valueAxis.m_lowY, m_valueAxis.m_highY),
                      std::abs(xn - xp), std::abs(m_valueAxis.m_highY - m_valueAxis.m_lowY) + 1);
    painter.fillRect(strip, ToQColor(area ? settings.fill : settings.plotBackground));
    const int yp = m_valueAxis.ValueToY(double(before.value));
    const int yn = m_valueAxis.ValueToY(double(newest.value));
    const QColor trace = ToQColor(settings.trace);
    painter.setPen(QPen(trace, std::max(settings.lineWidth, 1)));
    if (area) {
        const int lowY = m_valueAxis.m_lowY;
        painter.setBrush(trace);
        painter.drawPolygon(QPolygon({QPoint(xn, lowY), QPoint(xp, lowY), QPoint(xp, yp), QPoint(xn, yn)}));
        // The brush is taken off again so that later shapes drawn with this painter are not
        // filled.
        painter.setBrush(Qt::NoBrush);
        return;
    }
    CPenPosition pen(painter);
    pen.MoveTo({xp, yp});
    // Makes the same step as DrawLines does for logic values, here chosen at compile time by the
    // sample type.
    if constexpr (std::is_same_v<Sample, GRAPH_SAMPLE_LOGIC>) {
        pen.LineTo({xn, yp});
    }
    pen.LineTo({xn, yn});
}

// The template's body is in this source file only, so each sample type used from other files needs
// its instantiation here; a new type without one fails to link.
template void CGraphView::DrawNewestSegment(const CSampleRing<GRAPH_SAMPLE_FLOAT>&, QPainter&);
template void CGraphView::DrawNewestSegment(const CSampleRing<GRAPH_SAMPLE_INT>&, QPainter&);
template void CGraphView::DrawNewestSegment(const CSampleRing<GRAPH_SAMPLE_LOGIC>&, QPainter&);

void CGraphView::DrawGridAndFrame(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis,
                                  QPainter& painter)
{
    const QPen previous = painter.pen();
    painter.setPen(QPen(ToQColor(Settings().grid), 1));
    const int lowY = valueAxis.m_lowY;
    const int highY = valueAxis.m_highY;
    if (valueAxis.m_frame) {
        // The first corner is repeated to close the polyline. The frame comes before the clip
        // below, so the plot region cannot cut its edges.
        const QPoint corners[] = {{timeAxis.m_xStart, lowY},
                                  {timeAxis.m_xStart, highY},
                                  {timeAxis.m_xEnd, highY},
                                  {timeAxis.m_xEnd, lowY},
                                  {timeAxis.m_xStart, lowY}};
        painter.drawPolyline(corners, int(std::size(corners)));
    }
    if (valueAxis.m_plotRegion) {
        painter.setClipRect(*valueAxis.m_plotRegion);
    }
    if (valueAxis.m_verticalGrid) {
        for (const CTimeValue t : timeAxis.GridTimes()) {
            const int x = timeAxis.TimeToX(t);
            painter.drawLine(x, lowY, x, highY);
        }
    }
    if (valueAxis.m_horizontalGrid) {
        for (const double v : valueAxis.GridValues()) {
            const int y = valueAxis.ValueToY(v);
            painter.drawLine(timeAxis.m_xStart, y, timeAxis.m_xEnd, y);
        }
    }
    painter.setPen(previous);
}

// Both the value labels and the limits of the time labels ask this, so the room kept free always
// matches what is drawn.
bool CGraphView::ShowsLeftLabels(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis)
{
    return timeAxis.m_fontSelected && timeAxis.m_leftLabels && valueAxis.m_leftLabels;
}

bool CGraphView::ShowsRightLabels(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis)
{
    return timeAxis.m_fontSelected && timeAxis.m_rightLabelsMargin && valueAxis.m_rightLabels;
}

void CGraphView::DrawTimeLabels(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis,
                                QPainter& painter)
{
    if (!timeAxis.m_fontSelected || !valueAxis.m_timeLabels) {
        return;
    }
    painter.setPen(ToQColor(Settings().label));
    const QFontMetrics metrics(painter.font());
    // A label centred under its time stays inside the window and clear of the value labels' columns.
    const int least =
        ShowsLeftLabels(timeAxis, valueAxis) ? timeAxis.m_plotLeft - kTickLength + 1 : timeAxis.m_areaLeft;
    const int most =
        ShowsRightLabels(timeAxis, valueAxis) ? timeAxis.m_plotRight + 1 : timeAxis.m_areaRight - 1;
    for (const CTimeValue t : timeAxis.GridTimes()) {
        const int x = timeAxis.TimeToX(t);
        const std::string text = timeAxis.FormatLabel(t);
        const QString shown = FromCp1252(text);
        const int width = metrics.horizontalAdvance(shown);
        QRect box(x + width / 2 - width, valueAxis.m_plotBottomY + 1, width, metrics.height());
        // The right limit is applied first and the left one last, so the left one wins when a
        // label is too wide for both. A label 30 wide at x 40 starts as 25 to 54; with a least of
        // 36 it moves to 36 to 65.
        box.moveRight(std::min(box.right(), most));
        box.moveLeft(std::max(box.left(), least));
        painter.drawText(box, Qt::AlignRight | Qt::AlignTop, shown);
        m_drawnLabels.push_back({GraphLabel::Time, text, box});
    }
}

// Expects the axis font to be set on the painter already, since it measures and draws with the
// painter's present font.
void CGraphView::DrawValueLabels(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis,
                                 QPainter& painter)
{
    const bool left = ShowsLeftLabels(timeAxis, valueAxis);
    const bool right = ShowsRightLabels(timeAxis, valueAxis);
    if (!left && !right) {
        return;
    }
    const QColor labelColour = ToQColor(Settings().label);
    const QPen grid(ToQColor(Settings().grid), 1);
    const QFontMetrics metrics(painter.font());
    for (const double v : valueAxis.LabelValues()) {
        const int y = valueAxis.ValueToY(v);
        if (left) {
            // The ticks on both sides belong to the left labels; right labels alone draw none. The
            // pen is set again for each value because the label text changes it.
            painter.setPen(grid);
            painter.drawLine(timeAxis.m_xStart, y, timeAxis.m_xStart - (kTickLength - 1), y);
            painter.drawLine(timeAxis.m_xEnd, y, timeAxis.m_xEnd + (kTickLength - 1), y);
            const std::string text =
                CGraphTrace::FormatLabel(v, timeAxis.m_leftLabelWidth, valueAxis.m_leftDecimals);
            const QString shown = FromCp1252(text);
            const int width = metrics.horizontalAdvance(shown);
            const QRect box(timeAxis.m_plotLeft - kTickLength - width, y - metrics.height() / 2, width,
                            metrics.height());
            painter.setPen(labelColour);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, shown);
            m_drawnLabels.push_back({GraphLabel::Left, text, box});
        }
        if (right) {
            const std::string text =
                CGraphTrace::FormatLabel(v, timeAxis.m_rightLabelWidth, valueAxis.m_rightDecimals);
            const QString shown = FromCp1252(text);
            const int width = metrics.horizontalAdvance(shown);
            const QRect box(timeAxis.m_plotRight + 2, y - metrics.height() / 2, width, metrics.height());
            painter.setPen(labelColour);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, shown);
            m_drawnLabels.push_back({GraphLabel::Right, text, box});
        }
    }
}
