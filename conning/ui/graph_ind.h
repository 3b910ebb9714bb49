#pragma once

#include "conning/ui/record_indicator.h"
#include "core/time_value.h"
#include "platform/rect.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

class IClock;
class QFontMetrics;

// The recent history of one Float value as a strip chart (kind 128, "GRAPH INDICATOR"): a time scale, a
// value scale and the trend area. While playback runs a one-second tick scrolls the chart by its pixels
// per second of wall-clock time (read from a clock, so a late tick catches up) and draws a segment from
// the previous value to the latest; when no value arrived within the data timeout, measured in playback
// time, the trend shows a gap in its background colour. A scale without a span or steps leaves the
// chart still.
class CGraphInd final : public CRecordIndicator<GRAPH_PROPERTIES>
{
public:
    // The timer identifier of the one-second tick.
    static constexpr int kTickTimer = 1;

    // One tick of a scale: its pixel column (time scale) or row (value scale) and its number, if any,
    // with the rectangle the number's text takes (time scale only).
    struct Tick
    {
        int position = 0;
        std::string label;
        QRect text;

        friend bool operator==(const Tick&, const Tick&) = default;
    };

    CGraphInd(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record and builds the background, the scales and the empty trend. Never fails.
    bool Create(const GRAPH_PROPERTIES& record);
    static void Register();
    // The clock whose steady time the tick reads; the system's by default. It must outlive the graph.
    void SetClock(const IClock& clock) { m_clock = &clock; }

    int GetKind() const override { return kKindGraph; }
    const char* GetKindTitle() const override { return "GRAPH INDICATOR"; }
    const char* GetKindName() const override { return "Graph"; }
    // An empty value unit becomes the bound type's unit symbol.
    void SetEventRef(const CSourceAddress& reference) override;
    // Copies the record and takes its timeout; the look changes when the indicator is made again.
    void SetProperties(const ConningRecord& record, bool rebuild) override;
    // Keeps a Float value and its time; the next tick draws it.
    void OnEvent(CEvent* event) override;
    // Stops the tick and shows the empty trend.
    void ShowNoData() override;
    void OnPlayStart() override;
    void OnPlayStop() override;
    void OnPlayPause() override;
    void OnTimerTick(int id) override;

    // What the indicator looks like, in its own pixels (the trend's points in the trend's own).
    QRect GetTrendRect() const;
    QRect GetHorzScaleRect() const;
    QRect GetVertScaleRect() const;
    const std::vector<Tick>& GetHorzTicks() const { return m_horzTicks; }
    const std::vector<Tick>& GetVertTicks() const { return m_vertTicks; }
    const std::string& GetHorzUnit() const { return m_record.horzUnit; }
    // The rectangle the time scale's unit text takes.
    QRect GetHorzUnitRect() const { return m_horzUnitRect; }
    const std::string& GetVertUnit() const { return m_record.vertUnit; }
    const QImage& GetTrend() const { return m_trend; }
    QPoint GetHead() const { return m_head; }
    double GetPixelsPerSecond() const { return m_pixelsPerSecond; }
    double GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    double GetStepRemainder() const { return m_step; }
    bool IsTicking() const { return m_timer.isActive(); }
    // The trend row of a value.
    int RowOf(double value) const;
    // The trend column where new values are drawn.
    int NewestColumn() const;

private:
    void ApplyProperties();
    void BuildBackground();
    void BuildScales();
    // The layout's tick length, held to the indicator's larger side.
    int MarkerLength() const;
    void DrawHorzScale(QPainter& painter);
    // Places the time scale's unit beside the number at the end away from the value scale; numbers it
    // would touch are left out.
    void PlaceHorzUnit(const QFontMetrics& metrics, const QRect& numbers, int qtFlags);
    void DrawVertScale(QPainter& painter);
    void ResetPlay();
    void Advance();
    // Moves the chart n pixels towards its older side and fills the strip uncovered at the newest edge.
    void Scroll(int n, const QColor& fill);
    void FillNewest(int width, const QColor& fill);
    void DrawSegment(QPoint to);
    void ShowTrend();
    CTimeValue PlaybackTime() const;

    QFont m_font;
    QImage m_background;
    QImage m_trend;
    RECT m_horz;
    RECT m_vert;
    RECT m_trendRect;
    int m_horzLabelWidth = 0;
    int m_horzLabelHeight = 0;
    int m_vertLabelWidth = 0;
    int m_vertLabelHeight = 0;
    double m_pixelsPerSecond = 0;
    double m_pixelsPerUnit = 0;
    QPoint m_head;
    double m_previous = kNoValue;
    bool m_timedOut = false;
    std::int64_t m_timeoutMs = 0;
    CTimeValue m_lastEventTime;
    double m_step = 0;
    const IClock* m_clock;
    std::chrono::milliseconds m_lastTick{0};
    QTimer m_timer;
    std::vector<Tick> m_horzTicks;
    QRect m_horzUnitRect;
    std::vector<Tick> m_vertTicks;
};
