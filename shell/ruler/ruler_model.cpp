/*
 * Keeps the ruler's state as inclusive millisecond ranges, turns it into columns, ticks and
 * labels, and reports changes through callbacks. A range setter stores new limits, and
 * RecalcLayout clips them to the data and derives the margin, the milliseconds per pixel and the
 * major step. The column conversions and Paint read those derived values, so a new size or range
 * needs a layout with bit 0 before they agree with it. A drag runs through Press, Move and
 * Release: Move changes what is shown, and Release commits it to the position or the visible
 * range.
 */
#include "shell/ruler/ruler_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct MajorStep
{
    int64_t step;
    int subdivisions;
};

// Major steps of the millisecond scale, ascending.
constexpr MajorStep kMillisecondLadder[] = {
    {1000, 4},       {2000, 4},       {5000, 5},       {10000, 5},       {15000, 5},       {20000, 5},
    {30000, 6},      {60000, 6},      {120000, 4},     {300000, 6},      {600000, 6},      {900000, 6},
    {1200000, 4},    {1800000, 6},    {3600000, 4},    {7200000, 4},     {10800000, 6},    {14400000, 4},
    {21600000, 4},   {43200000, 4},   {86400000, 4},   {172800000, 4},   {345600000, 4},   {864000000, 5},
    {1728000000, 4}, {3456000000, 4}, {8640000000, 5}, {17280000000, 4}, {34560000000, 4}, {86400000000, 5},
};
constexpr int64_t kMillisecondMinimumSpan = 10000;
constexpr int64_t kOneDay = 86400000;

int64_t Round(double value)
{
    return std::llround(value);
}

} // namespace

CRulerModel::CRulerModel()
{
    // Comes first because it sets m_minimumSpan, which the ranges below use. Flags 0 skip the
    // layout, so there is no scale until RecalcLayout runs with bit 0 and a real width.
    SetScale(kMillisecondScale, 0);
    m_visibleStart = m_dataStart = 1;
    m_visibleEnd = m_dataEnd = m_minimumSpan;
    m_position = 1;
}

void CRulerModel::SetClientSize(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

bool CRulerModel::SetScale(int kind, int flags)
{
    if (kind != kMillisecondScale) {
        return false;
    }
    m_minimumSpan = kMillisecondMinimumSpan;
    RecalcLayout(flags);
    return true;
}

void CRulerModel::SetMaxMajorTicks(int count, int flags)
{
    m_majorTickTarget = count;
    RecalcLayout(flags);
}

void CRulerModel::SetLabelMode(int mode, int flags)
{
    m_labelMode = mode;
    RecalcLayout(flags);
}

void CRulerModel::SetTickMarks(int bits, int flags)
{
    m_tickMarks = bits;
    RecalcLayout(flags);
}

void CRulerModel::ChooseMajorStep()
{
    // The least step longer than the wanted one, or the longest there is.
    const int64_t target = Round(double(VisibleWidth()) / std::max(1, m_majorTickTarget));
    // upper_bound passes over a step equal to the target. One hour in 10 ticks wants 360000 ms,
    // between the steps 300000 and 600000, so ten minutes in 6 parts are chosen.
    const auto it = std::upper_bound(std::begin(kMillisecondLadder), std::end(kMillisecondLadder), target,
                                     [](int64_t t, const MajorStep& s) { return t < s.step; });
    const MajorStep& chosen = it == std::end(kMillisecondLadder) ? std::end(kMillisecondLadder)[-1] : *it;
    m_majorStep = chosen.step;
    m_subdivisions = chosen.subdivisions;
    m_firstMajorTick =
        m_visibleStart % m_majorStep == 0 ? m_visibleStart : (m_visibleStart / m_majorStep + 1) * m_majorStep;
}

void CRulerModel::RecalcLayout(int flags)
{
    if (flags & 1) {
        // Clipping has to precede the scale and the step, which are taken from the clipped width.
        // At 800 pixels the margin is 20 and 760 remain, so one hour gives about 4737 ms per
        // pixel.
        m_visibleStart = std::max(m_visibleStart, m_dataStart);
        m_visibleEnd = std::min(m_visibleEnd, m_dataEnd);
        m_margin = m_width / 40;
        m_usableWidth = m_width - 2 * m_margin;
        m_msPerPixel = m_usableWidth > 0 ? double(VisibleWidth()) / m_usableWidth : 0.0;
        ChooseMajorStep();
        // Moves the position into the visible range without a notification, which is why
        // SetVisibleRange, SetDataRange and Zoom send RULER_NOTIFY_POSITION afterwards. The inner
        // max keeps the upper bound from falling below the lower one, as std::clamp requires.
        m_position = std::clamp(m_position, m_visibleStart, std::max(m_visibleStart, m_visibleEnd));
    }
    if (flags & 2) {
        RepaintNow();
    }
}

void CRulerModel::NormaliseRange(CTimeValue& startValue, CTimeValue& endValue) const
{
    int64_t start = startValue.Milliseconds();
    int64_t end = endValue.Milliseconds();
    // 20000 to 22000 holds 2001 ms, so with a minimum of 10000 it grows about 21000 to 15999 to
    // 26001.
    if (end - start + 1 < m_minimumSpan) {
        const int64_t centre = (start + end) / 2;
        start = centre - (m_minimumSpan / 2 + 1);
        end = centre + m_minimumSpan / 2 + 1;
    }
    // Shifts instead of cutting, to keep the width: right off the data start, then left off the
    // data end. If the data is shorter than the range, the final max cuts the start and the whole
    // data range is left.
    if (start < m_dataStart) {
        end += m_dataStart - start;
        start = m_dataStart;
    }
    if (end > m_dataEnd) {
        start -= end - m_dataEnd;
        end = m_dataEnd;
    }
    start = std::max(start, m_dataStart);
    startValue = Time(start);
    endValue = Time(end);
}

void CRulerModel::SetVisibleRange(CTimeValue start, CTimeValue end, int flags)
{
    NormaliseRange(start, end);
    // Has to go out before the fields change, as it carries the range being left. The position is
    // sent last because the layout may have moved it.
    NotifyRange(RULER_NOTIFY_RANGE_BEGIN, m_visibleStart, m_visibleEnd);
    m_visibleStart = start.Milliseconds();
    m_visibleEnd = end.Milliseconds();
    RecalcLayout(flags);
    NotifyRange(RULER_NOTIFY_RANGE, m_visibleStart, m_visibleEnd);
    Notify(RULER_NOTIFY_POSITION, m_position);
}

void CRulerModel::SetDataRange(CTimeValue start, CTimeValue end, int flags)
{
    NotifyRange(RULER_NOTIFY_RANGE_BEGIN, m_visibleStart, m_visibleEnd);
    m_dataStart = start.Milliseconds();
    m_dataEnd = end.Milliseconds();
    RecalcLayout(flags);
    NotifyRange(RULER_NOTIFY_RANGE, m_visibleStart, m_visibleEnd);
    Notify(RULER_NOTIFY_POSITION, m_position);
}

void CRulerModel::SetVisibleRangeQuiet(CTimeValue start, CTimeValue end, int flags)
{
    // Sends no notification; Release, which calls this, sends its own. An unchanged range skips
    // the layout and the repaint, whatever the flags say.
    NormaliseRange(start, end);
    if (start.Milliseconds() != m_visibleStart || end.Milliseconds() != m_visibleEnd) {
        m_visibleStart = start.Milliseconds();
        m_visibleEnd = end.Milliseconds();
        RecalcLayout(flags);
    }
}

// Re-places the visible range so that it ends three quarters of its width after `time`.
void CRulerModel::FollowAfter(int64_t time)
{
    const int64_t width = VisibleWidth();
    // With a width of 100000 and a time of 150000 the range becomes 125001 to 225000. Close to the
    // data end it stops there and keeps its width.
    m_visibleEnd = std::min(time + 3 * width / 4, m_dataEnd);
    m_visibleStart = m_visibleEnd - width + 1;
    RecalcLayout(3);
    NotifyRange(RULER_NOTIFY_FOLLOW, m_visibleStart, m_visibleEnd);
}

// Re-places the visible range so that it starts three quarters of its width before `time`.
void CRulerModel::FollowBefore(int64_t time)
{
    const int64_t width = VisibleWidth();
    m_visibleStart = std::max(time - 3 * width / 4, m_dataStart);
    m_visibleEnd = m_visibleStart + width - 1;
    RecalcLayout(3);
    NotifyRange(RULER_NOTIFY_FOLLOW, m_visibleStart, m_visibleEnd);
}

void CRulerModel::SetPosition(CTimeValue timeValue, int flags)
{
    const int64_t time = timeValue.Milliseconds();
    // An unchanged time causes no repaint and no refresh of the time field. Unlike JumpTo, this
    // method sends no RULER_NOTIFY_POSITION, so the caller gets no echo of its own change.
    if (time == m_position) {
        return;
    }
    if (m_following && (time > m_visibleEnd || time < m_visibleStart)) {
        FollowAfter(time);
    }
    m_position = time;
    if (flags & 2) {
        RepaintNow();
    }
    ShowTime(m_position);
}

void CRulerModel::JumpTo(CTimeValue timeValue, int flags)
{
    const int64_t time = timeValue.Milliseconds();
    Notify(RULER_NOTIFY_BEGIN, m_position);
    m_position = time;
    if (m_following) {
        if (time > m_visibleEnd) {
            FollowAfter(time);
        }
        if (time < m_visibleStart) {
            FollowBefore(time);
        }
    }
    if (flags & 2) {
        RepaintNow();
    }
    Notify(RULER_NOTIFY_POSITION, m_position);
    ShowTime(m_position);
}

bool CRulerModel::ZoomedRange(double factor, int64_t& start, int64_t& end) const
{
    if (factor < 0) {
        start = m_dataStart;
        end = m_dataEnd - m_dataStart > kOneDay ? m_dataStart + kOneDay : m_dataEnd;
    } else {
        const double p = double(m_position);
        // Scales both sides about the position, which keeps its place on screen: 20000 to 100000
        // around 60000 with factor 0.5 gives 40000 to 80000.
        const auto zoomedStart = int64_t(p - (p - double(m_visibleStart)) * factor);
        const auto zoomedEnd = int64_t(p + (double(m_visibleEnd) - p) * factor);
        const auto zoomedWidth = int64_t(double(VisibleWidth()) * factor + 0.5);
        // Past both data ends the result is the whole data. Past one end the range is held there
        // and its other side follows from the zoomed width, cut at the opposite data end.
        if (zoomedStart < m_dataStart && zoomedEnd > m_dataEnd) {
            start = m_dataStart;
            end = m_dataEnd;
        } else if (zoomedStart >= m_dataStart) {
            if (zoomedEnd <= m_dataEnd) {
                start = zoomedStart;
                end = zoomedEnd;
            } else {
                end = m_dataEnd;
                start = std::max(m_dataEnd - zoomedWidth, m_dataStart);
            }
        } else {
            start = m_dataStart;
            end = std::min(m_dataStart + zoomedWidth, m_dataEnd);
        }
    }
    // start and end are filled even on refusal. Data shorter than the minimum span refuses every
    // factor.
    return end - start >= m_minimumSpan;
}

bool CRulerModel::ZoomChanges(double factor) const
{
    int64_t start = 0;
    int64_t end = 0;
    return ZoomedRange(factor, start, end) && (start != m_visibleStart || end != m_visibleEnd);
}

void CRulerModel::Zoom(double factor)
{
    int64_t start = 0;
    int64_t end = 0;
    if (!ZoomedRange(factor, start, end)) {
        return;
    }
    NotifyRange(RULER_NOTIFY_RANGE_BEGIN, start, end);
    m_visibleStart = start;
    m_visibleEnd = end;
    RecalcLayout(3);
    NotifyRange(RULER_NOTIFY_RANGE, m_visibleStart, m_visibleEnd);
    Notify(RULER_NOTIFY_POSITION, m_position);
}

CTimeValue CRulerModel::ShownTime(CTimeValue time) const
{
    return time.IsValid() && time.Milliseconds() == m_dataStart ? FirstRecordTime(time) : time;
}

void CRulerModel::ResetRanges()
{
    m_visibleStart = m_dataStart = 1;
    m_visibleEnd = m_dataEnd = m_minimumSpan;
    m_position = 1;
    RemoveAllZones();
    RecalcLayout(3);
}

int CRulerModel::ColumnOf(double time, int64_t start) const
{
    if (m_msPerPixel <= 0.0) {
        return -1;
    }
    // Counts from 1 within the range, so that its end falls in the last usable column. With 800
    // pixels and 1 to 760000 visible, a pixel is 1000 ms: 760000 lands in column 779, and 0, just
    // before the range, in 19.
    return int(Round((time - double(start) + 1) / m_msPerPixel + m_margin - 1));
}

int CRulerModel::TimeToXFrom(int64_t time, int64_t start) const
{
    return ColumnOf(double(time), start);
}

int CRulerModel::TimeToX(CTimeValue time) const
{
    return TimeToXFrom(time.Milliseconds(), m_visibleStart);
}

CTimeValue CRulerModel::XToTime(int x) const
{
    if (m_msPerPixel <= 0.0) {
        return Time(m_visibleStart);
    }
    // Inverts ColumnOf: with 800 pixels and 1 to 760000 visible, column 779 gives 760000 and
    // column 19 gives 0.
    return Time(Round(double(m_visibleStart) + (x - m_margin + 1) * m_msPerPixel - 1));
}

CTimeValue CRulerModel::DurationOfPixels(int pixels) const
{
    return Time(Round(pixels * m_msPerPixel));
}

int CRulerModel::MarkerColumn(int64_t time, int64_t start, int64_t end) const
{
    // One column more than the usable width, so at the range end of an 800-pixel ruler the marker
    // stands in column 780 where TimeToX gives 779. The test below also keeps the division from a
    // zero length.
    const int span = m_width - 2 * m_margin + 1;
    if (m_usableWidth <= 0 || end < start) {
        return -1;
    }
    return int(Round(double(time - start + 1) / (double(end - start + 1) / span) + m_margin - 1));
}

void CRulerModel::AddZone(CTimeValue begin, CTimeValue end)
{
    // Keeps the zones sorted by their begin, which Paint needs to merge neighbours in one pass.
    // The new zone becomes the current one, so adding in the middle of a GetNextZone walk moves
    // the walk.
    const auto at = std::upper_bound(m_zones.begin(), m_zones.end(), begin,
                                     [](CTimeValue b, const CRulerZone& zone) { return b < zone.begin; });
    m_zoneIndex = int(m_zones.insert(at, CRulerZone{begin, end}) - m_zones.begin());
}

bool CRulerModel::GetFirstZone(CRulerZone& zone)
{
    m_zoneIndex = 0;
    return GetCurrentZone(zone);
}

bool CRulerModel::GetNextZone(CRulerZone& zone)
{
    if (m_zoneIndex < 0 || m_zoneIndex >= int(m_zones.size())) {
        return false;
    }
    // After the last zone the index equals the list's size and stays there, so further calls fail
    // until GetFirstZone or AddZone sets it.
    ++m_zoneIndex;
    return GetCurrentZone(zone);
}

bool CRulerModel::GetCurrentZone(CRulerZone& zone) const
{
    if (m_zoneIndex < 0 || m_zoneIndex >= int(m_zones.size())) {
        return false;
    }
    zone = m_zones[size_t(m_zoneIndex)];
    return true;
}

bool CRulerModel::RemoveCurrentZone(CRulerZone& zone)
{
    if (!GetCurrentZone(zone)) {
        return false;
    }
    m_zones.erase(m_zones.begin() + m_zoneIndex);
    // No zone is current now and GetNextZone fails, so a loop that removes zones starts again with
    // GetFirstZone.
    m_zoneIndex = -1;
    return true;
}

void CRulerModel::RemoveAllZones()
{
    m_zones.clear();
    m_zoneIndex = -1;
}

bool CRulerModel::IsInZone(CTimeValue time) const
{
    return std::any_of(m_zones.begin(), m_zones.end(),
                       [time](const CRulerZone& zone) { return zone.begin <= time && time <= zone.end; });
}

bool CRulerModel::IsRangeInZone(CTimeValue start, CTimeValue end) const
{
    return std::any_of(m_zones.begin(), m_zones.end(),
                       [&](const CRulerZone& zone) { return zone.begin <= start && end <= zone.end; });
}

void CRulerModel::SetMarkerVisible(bool visible)
{
    if (visible != m_markerShown) {
        m_markerShown = visible;
        RepaintNow();
    }
}

bool CRulerModel::HitMarker(int x, int y) const
{
    if (!m_markerShown) {
        return false;
    }
    // Half width 5 plus tolerance 3 takes 8 columns on either side of the centre; with a height of
    // 30 the rows are 21 to 29.
    const int centre = TimeToX(GetPosition());
    const int apex = m_height - kMarkerHeight;
    // The triangle is small: a press a few pixels beside it means the marker as well.
    return std::abs(x - centre) <= kMarkerHalfWidth + kMarkerGrabTolerance &&
           apex - kMarkerGrabTolerance <= y && y < m_height;
}

int64_t CRulerModel::ScaleDragShift(int x) const
{
    // Pulling to the right brings earlier times into view, so 50 pixels right at 1000 ms each give
    // -50000.
    return DurationOfPixels(m_dragStartX - x).Milliseconds();
}

void CRulerModel::Press(int x, int y)
{
    if (m_drag != Drag::None) {
        return;
    }
    m_dragStartX = x;
    m_dragMoved = false;
    if (HitMarker(x, y)) {
        m_drag = Drag::Marker;
        // Paint draws the marker at m_dragTime while this drag runs, so it must hold the position
        // before the first Move.
        m_dragTime = m_position;
        Notify(RULER_NOTIFY_BEGIN, m_position);
        ShowTime(m_position);
        return;
    }
    // The range change is announced once the scale moves, so that a click changes nothing.
    m_drag = Drag::Scale;
    m_shownStart = m_visibleStart;
    m_shownEnd = m_visibleEnd;
}

void CRulerModel::Move(int x, int /*y*/)
{
    if (m_drag == Drag::Marker) {
        m_dragMoved = m_dragMoved || x != m_dragStartX;
        if (!m_dragMoved) {
            return;
        }
        // The lower bound is the time XToTime gives for the column just left of the usable width.
        // m_position keeps its old value until Release.
        const int64_t time = std::clamp(XToTime(x).Milliseconds(), m_visibleStart - 1, m_visibleEnd);
        m_dragTime = time;
        RepaintNow();
        Notify(RULER_NOTIFY_DRAG, time);
        ShowTime(time);
    } else if (m_drag == Drag::Scale) {
        const int64_t width = VisibleWidth();
        // Computed from the untouched visible range and the pressed column on every call, so
        // rounding does not add up along the drag.
        int64_t start = m_visibleStart + ScaleDragShift(x);
        int64_t end = start + width - 1;
        if (start < m_dataStart) {
            start = m_dataStart;
            end = start + width - 1;
        }
        if (end > m_dataEnd) {
            end = m_dataEnd;
            start = end - width + 1;
        }
        if (!m_dragMoved && start == m_visibleStart && end == m_visibleEnd) {
            return;
        }
        if (!m_dragMoved) {
            m_dragMoved = true;
            NotifyRange(RULER_NOTIFY_RANGE_BEGIN, m_visibleStart, m_visibleEnd);
        }
        if (start != m_shownStart || end != m_shownEnd) {
            m_shownStart = start;
            m_shownEnd = end;
            RepaintNow();
        }
        NotifyRange(RULER_NOTIFY_SCROLLING, m_shownStart, m_shownEnd);
    }
}

void CRulerModel::Release(int x, int /*y*/)
{
    const Drag drag = m_drag;
    // Cleared before the callbacks run, so that the repaint draws the committed state and not the
    // drag's.
    m_drag = Drag::None;
    if (drag == Drag::Marker) {
        // A marker taken and let go where it was stays at its time.
        if (m_dragMoved || x != m_dragStartX) {
            // Move lets the marker show one millisecond before the visible start; dropped in the
            // left margin it settles at m_visibleStart + 1.
            m_position = std::clamp(XToTime(x).Milliseconds(), m_visibleStart + 1,
                                    std::max(m_visibleStart + 1, m_visibleEnd));
        }
        RepaintNow();
        Notify(RULER_NOTIFY_POSITION, m_position);
        ShowTime(m_position);
    } else if (drag == Drag::Scale) {
        if (!m_dragMoved) {
            return;
        }
        const int64_t shift = ScaleDragShift(x);
        const int64_t before = m_visibleStart;
        SetVisibleRangeQuiet(Time(m_visibleStart + shift), Time(m_visibleEnd + shift), 1);
        RepaintNow();
        // Back where it began: the owner hears the range again and resumes, and nothing is sent
        // that would restart the playback at the same time.
        NotifyRange(RULER_NOTIFY_RANGE, m_visibleStart, m_visibleEnd);
        // The layout may have taken the position along: shifting 100000 to 199999 by 50000 moves a
        // position of 110000 to 150000.
        if (m_visibleStart != before) {
            Notify(RULER_NOTIFY_POSITION, m_position);
        }
    }
}

RULER_PAINT CRulerModel::Paint() const
{
    RULER_PAINT paint;
    paint.width = m_width;
    paint.height = m_height;
    paint.baseLine = m_height - 4;
    if (m_msPerPixel <= 0.0) {
        return paint;
    }
    const bool scrolling = m_drag == Drag::Scale;
    // A scale drag keeps the width of the range, so m_msPerPixel holds for the shown range too and
    // just the origin differs.
    const int64_t start = scrolling ? m_shownStart : m_visibleStart;
    const int64_t end = scrolling ? m_shownEnd : m_visibleEnd;
    const int right = m_width - 1;

    if (const int x = TimeToXFrom(m_dataStart - 1, start); x > 0) {
        paint.outbound.push_back({0, std::min(x, right)});
    }
    if (const int x = TimeToXFrom(m_dataEnd, start); x < m_width) {
        paint.outbound.push_back({std::max(x, 0), right});
    }

    for (const CRulerZone& zone : m_zones) {
        // The begin's own column is left out, so a zone beginning and ending in one column is
        // skipped below, as is one wholly off either side.
        const int first = std::max(TimeToXFrom(zone.begin.Milliseconds(), start) + 1, 0);
        const int last = std::min(TimeToXFrom(zone.end.Milliseconds(), start), right);
        if (last < first) {
            continue;
        }
        if (!paint.zones.empty() && first <= paint.zones.back().last + 1) {
            paint.zones.back().last = std::max(paint.zones.back().last, last);
        } else {
            paint.zones.push_back({first, last});
        }
    }

    if (m_tickMarks != 0 || m_labelMode == 1) {
        const int64_t first = start % m_majorStep == 0 ? start : (start / m_majorStep + 1) * m_majorStep;
        const int labelMode = m_majorStep < kOneDay ? CTimeValue::kHms : CTimeValue::kDate;
        // One step beyond both ends supplies the minor ticks of partly visible steps and labels
        // centred off the edge. Columns can therefore be negative or past the width.
        for (int64_t t = first - m_majorStep; t <= end + m_majorStep; t += m_majorStep) {
            const int x = TimeToXFrom(t, start);
            if (m_tickMarks & 1) {
                paint.majorTicks.push_back(x);
            }
            if (m_tickMarks & 2) {
                for (int k = 1; k < m_subdivisions; ++k) {
                    paint.minorTicks.push_back(
                        ColumnOf(double(t) + double(k) * double(m_majorStep) / m_subdivisions, start));
                }
            }
            if (m_labelMode == 1) {
                paint.labels.push_back({x, m_height - 8, Time(t).Format(labelMode)});
            }
        }
    }

    if (m_markerShown) {
        const int64_t at = m_drag == Drag::Marker ? m_dragTime : m_position;
        paint.marker = true;
        paint.markerLeft = MarkerColumn(at, start, end) - kMarkerHalfWidth;
        paint.markerTop = m_height - kMarkerHeight;
    }
    return paint;
}

void CRulerModel::Notify(int code, int64_t time)
{
    if (m_notify) {
        m_notify(CRulerStruct(m_owner, code, Time(time)));
    }
}

void CRulerModel::NotifyRange(int code, int64_t start, int64_t end)
{
    if (m_notify) {
        m_notify(CRulerStruct(m_owner, code, Time(m_position), Time(start), Time(end)));
    }
}

void CRulerModel::RepaintNow()
{
    if (m_repaint) {
        m_repaint();
    }
}

void CRulerModel::ShowTime(int64_t time)
{
    if (m_showTime) {
        m_showTime(Time(time));
    }
}
