#pragma once

#include "core/time_value.h"
#include "shell/ruler/ruler_struct.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A stretch of the recording without data.
struct CRulerZone
{
    CTimeValue begin = CTimeValue::Zero();
    CTimeValue end = CTimeValue::Zero();
};

struct RULER_LABEL
{
    int x;        // centre
    int baseline; // y of the text's base line
    std::string text;
};

// What one paint of the ruler draws, in client pixels. Spans are inclusive column ranges.
struct RULER_PAINT
{
    struct Span
    {
        int first;
        int last;
    };
    int width = 0;
    int height = 0;
    std::vector<Span> outbound;  // outside the data range, full height
    std::vector<Span> zones;     // invalid zones, full height, neighbours merged
    int baseLine = 0;            // row of the base line, columns 0 to width - 1
    std::vector<int> majorTicks; // rows height - 7 to height - 3
    std::vector<int> minorTicks; // rows height - 5 to height - 3
    std::vector<RULER_LABEL> labels;
    bool marker = false;
    int markerLeft = 0; // top-left corner of the marker image
    int markerTop = 0;
};

// The time ruler without its window: the data range, the visible part of it, the playback position,
// the invalid zones, the scale and its ticks, the drags. Times are milliseconds. Operations with
// `flags` lay out with bit 0 (clamp and recompute the scale) and repaint at once with bit 1.
class CRulerModel
{
public:
    static constexpr int kMarkerWidth = 11;
    static constexpr int kMarkerHeight = 6;
    static constexpr int kMarkerHalfWidth = kMarkerWidth / 2;
    static constexpr int kMillisecondScale = 4;
    // How far around the marker a press still takes it.
    static constexpr int kMarkerGrabTolerance = 3;

    enum class Drag
    {
        None,
        Marker,
        Scale
    };

    CRulerModel();

    // Every notification goes synchronously through `notify`; `repaint` is asked to draw the ruler
    // at once; `showTime` fills the time field (an invalid time empties it).
    void SetOwner(CRuler* owner) { m_owner = owner; }
    void SetNotify(std::function<void(const CRulerStruct&)> notify) { m_notify = std::move(notify); }
    void SetRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }
    void SetShowTime(std::function<void(CTimeValue)> showTime) { m_showTime = std::move(showTime); }

    void SetClientSize(int width, int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetMargin() const { return m_margin; }
    int GetUsableWidth() const { return m_usableWidth; }
    double GetMsPerPixel() const { return m_msPerPixel; }

    // Only the millisecond scale (kind 4) is offered; false for any other.
    bool SetScale(int kind, int flags);
    void SetMaxMajorTicks(int count, int flags);
    int GetMaxMajorTicks() const { return m_majorTickTarget; }
    void SetLabelMode(int mode, int flags);
    void SetTickMarks(int bits, int flags);
    void RecalcLayout(int flags);

    void SetVisibleRange(CTimeValue start, CTimeValue end, int flags);
    void SetDataRange(CTimeValue start, CTimeValue end, int flags);
    void SetVisibleRangeQuiet(CTimeValue start, CTimeValue end, int flags);
    void SetPosition(CTimeValue time, int flags);
    void JumpTo(CTimeValue time, int flags);
    void Zoom(double factor);
    // The zoom would show another range than the visible one.
    bool ZoomChanges(double factor) const;
    void ResetRanges();
    // Widens a range narrower than the minimum span about its centre, then moves it into the data.
    void NormaliseRange(CTimeValue& start, CTimeValue& end) const;

    CTimeValue GetPosition() const { return Time(m_position); }
    CTimeValue GetVisibleStart() const { return Time(m_visibleStart); }
    CTimeValue GetVisibleEnd() const { return Time(m_visibleEnd); }
    CTimeValue GetDataStart() const { return Time(m_dataStart); }
    CTimeValue GetDataEnd() const { return Time(m_dataEnd); }
    // The first major tick, and the major step as a duration.
    CTimeValue GetSelectionStart() const { return Time(m_firstMajorTick); }
    CTimeValue GetSelectionEnd() const { return Time(m_majorStep); }
    int GetSubdivisions() const { return m_subdivisions; }
    int GetPositionDay() const { return GetPosition().GetDay(); }
    int GetPositionMonth() const { return GetPosition().GetMonth(); }
    int GetPositionYear() const { return GetPosition().GetYear(); }
    CTimeValue GetMinimumSpan() const { return Time(m_minimumSpan); }
    // The data range opens 1 ms before the first record, so that playing from a cursor at its start
    // includes that record: this is the first record's time of a data start.
    static CTimeValue FirstRecordTime(CTimeValue dataStart) { return dataStart + Time(1); }
    // The time the time field shows for the cursor's time: where the recording starts for the data
    // start, any other time as it is.
    CTimeValue ShownTime(CTimeValue time) const;

    // Without usable width (before the first layout) no time has a column: -1, and every column
    // is the visible start.
    int TimeToX(CTimeValue time) const;
    CTimeValue XToTime(int x) const;
    CTimeValue DurationOfPixels(int pixels) const;

    void AddZone(CTimeValue begin, CTimeValue end);
    bool GetFirstZone(CRulerZone& zone);
    bool GetNextZone(CRulerZone& zone);
    bool GetCurrentZone(CRulerZone& zone) const;
    bool RemoveCurrentZone(CRulerZone& zone);
    void RemoveAllZones();
    bool IsZoneListEmpty() const { return m_zones.empty(); }
    int GetZoneCount() const { return int(m_zones.size()); }
    bool IsInZone(CTimeValue time) const;
    bool IsRangeInZone(CTimeValue start, CTimeValue end) const;

    void SetMarkerVisible(bool visible);
    bool IsMarkerVisible() const { return m_markerShown; }
    // The press lies on the marker (apex up, at the bottom edge) or within the grab tolerance of
    // its box.
    bool HitMarker(int x, int y) const;

    void Press(int x, int y);
    void Move(int x, int y);
    void Release(int x, int y);
    Drag GetDrag() const { return m_drag; }

    // One paint: the visible range, or while a scale drag runs the range it shows.
    RULER_PAINT Paint() const;

private:
    static CTimeValue Time(int64_t ms) { return CTimeValue::FromMilliseconds(ms); }
    int64_t VisibleWidth() const { return m_visibleEnd - m_visibleStart + 1; }
    // The range a zoom shows; false when it would be narrower than the minimum span.
    bool ZoomedRange(double factor, int64_t& start, int64_t& end) const;
    int ColumnOf(double time, int64_t start) const;
    int TimeToXFrom(int64_t time, int64_t start) const;
    int MarkerColumn(int64_t time, int64_t start, int64_t end) const;
    void ChooseMajorStep();
    void FollowAfter(int64_t time);
    void FollowBefore(int64_t time);
    void Notify(int code, int64_t time);
    void NotifyRange(int code, int64_t start, int64_t end);
    void RepaintNow();
    void ShowTime(int64_t time);
    int64_t ScaleDragShift(int x) const;

    CRuler* m_owner = nullptr;
    std::function<void(const CRulerStruct&)> m_notify;
    std::function<void()> m_repaint;
    std::function<void(CTimeValue)> m_showTime;

    int m_width = 0;
    int m_height = 0;
    int m_margin = 0;
    int m_usableWidth = 0;
    double m_msPerPixel = 0.0;
    int64_t m_minimumSpan = 0;
    int64_t m_visibleStart = 1;
    int64_t m_visibleEnd = 1;
    int64_t m_dataStart = 1;
    int64_t m_dataEnd = 1;
    int64_t m_position = 1;
    int64_t m_dragTime = 0;
    int64_t m_firstMajorTick = 0;
    int64_t m_majorStep = 0;
    int m_majorTickTarget = 10;
    int m_labelMode = 1;
    int m_tickMarks = 3;
    int m_subdivisions = 0;

    Drag m_drag = Drag::None;
    int m_dragStartX = 0;
    // The drag has left the column it began at: a marker drag, or a scale drag that announced its
    // range change.
    bool m_dragMoved = false;
    int64_t m_shownStart = 0; // the range a scale drag shows
    int64_t m_shownEnd = 0;

    std::vector<CRulerZone> m_zones;
    int m_zoneIndex = -1;
    bool m_following = true;
    bool m_markerShown = true;
};
