#pragma once

#include "channels/ui/scaled_view.h"
#include "core/view_settings.h"
#include "instruments/graph_time_axis.h"
#include "instruments/graph_trace.h"
#include "instruments/trace_buffer.h"
#include "instruments/ui/igraph_view.h"

#include <QFont>
#include <QRect>
#include <string>
#include <vector>

class CESrc;
class QAction;
class CRuler;
class QPainter;

// One text the graph window drew: a time label, or a value label left or right of the plot.
struct GraphLabel
{
    enum Kind
    {
        Time,
        Left,
        Right
    };
    Kind kind = Time;
    std::string text;
    QRect rect;
};

// The graph window (view key "GRAPH"): one field of its channel plotted against time. The time axis
// follows the main frame's time ruler; the value range comes from the field's observed values or
// from the user. Every value that playback delivers is stored and its segment drawn at once into
// the backing image; a paint draws everything again from the store, folding the samples of one pixel
// column by the "Data filters" choice. Spans without data are filled with the stale colour, hatched
// or solid.
class CGraphView : public CScaledView, public IGraphView
{
    Q_OBJECT

public:
    // Commands of the window's menu.
    enum Command : int
    {
        kYAxisRange = 32842,
        kClearBuffer = 32845,
        kBufferSize = 32846,
        kLegend = 32878,
        kLastData = 32913,
        kMinimal = 32914,
        kMaximal = 32915,
        kAverage = 32916,
        kFirstData = 32917,
        kFirstField = 35000,
        kLastField = 36000,
    };
    // Sizes a ring may have.
    static constexpr int kSmallestBuffer = 5;
    static constexpr int kLargestBuffer = 1000000;

    explicit CGraphView(QWidget* frame);
    ~CGraphView() override;

    void Create() override;
    bool BuildContextMenu(QMenu* menu, bool flag) override;
    void OnEvent(CEvent* event) override;
    void RecalcLayout() override;
    bool OnCommand(int id) override;
    void OnUpdateLegend(CCmdUI& state) override;

    // IGraphView: the time range (SetTimeRange), the stored value range, SetValueRange on the
    // window's own axis, the store's Clear, and the buffer size.
    void IsInRange(CTimeValue start, CTimeValue end, CTimeValue first, CTimeValue step) override;
    double& MinRef() override { return m_valueAxis.MinRef(); }
    double& MaxRef() override { return m_valueAxis.MaxRef(); }
    void ExtendRange(double low, double high) override { SetValueRange(&m_valueAxis, low, high); }
    void ClearTraceBuffer() override { m_traceBuffer.Clear(); }
    int GetCurrentSource() const override { return GetBufferSize(); }
    void SetCurrentSource(int size) override { SetBufferSize(size); }

    // Nothing when the ends equal the window's own stored ends; a span narrower than 0.00001 is
    // widened; then laid out again.
    virtual void SetValueRange(CGraphTrace* axis, double low, double high);
    virtual void DrawTrace(CGraphTimeAxis& timeAxis, CGraphTrace& valueAxis, CTraceBuffer& buffer,
                           QPainter& painter);
    // The channel's plottable fields (Integer, Float, Logic, Char) and the selected one, whose
    // observed values give the value range unless one was chosen; a field chosen `anew` takes them.
    virtual void RebuildSources(bool anew);

    int GetBufferSize() const { return m_traceBuffer.GetCapacity(); }
    void SetBufferSize(int size);

    const CGraphTimeAxis& GetTimeAxis() const { return m_timeAxis; }
    const CGraphTrace& GetValueAxis() const { return m_valueAxis; }
    const CTraceBuffer& GetTraceBuffer() const { return m_traceBuffer; }
    CESrc* GetCurrentField() const { return m_currentField; }
    const std::vector<CESrc*>& GetFields() const { return m_fields; }
    // What the last paint wrote: the window's layout model of its texts.
    const std::vector<GraphLabel>& GetDrawnLabels() const { return m_drawnLabels; }
    // The settings the window draws with: the page's graph settings, or its own without a channel.
    GraphViewSettings& Settings();
    const GraphViewSettings& Settings() const { return const_cast<CGraphView*>(this)->Settings(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The axis font; marks the time axis's font as measured.
    QFont SelectAxisFont(CGraphTimeAxis& timeAxis, QPainter* painter);
    void DrawGridAndFrame(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis, QPainter& painter);
    static bool ShowsLeftLabels(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis);
    static bool ShowsRightLabels(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis);
    void DrawTimeLabels(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis, QPainter& painter);
    void DrawValueLabels(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis, QPainter& painter);
    // Fills the rectangle with the plot background, then hatches it or fills it with the stale colour.
    void FillStale(QPainter& painter, const QRect& rect);
    // The items of the graph menu (menu 165): the value range, the store and the legend, and the
    // "Data filters" popup, the current filter checked when asked.
    void AppendGraphMenu(QMenu* menu, bool legendEnabled, bool checkFilter);
    static QAction* AddMenuCommand(QMenu* menu, const QString& text, int id, bool enabled = true);
    // The area the window lays its axes out in.
    virtual QRect GetClientRect() const { return rect(); }
    CRuler* GetRuler() const;
    // The whole picture is drawn again at the next paint, or at once.
    void Invalidate();
    void RepaintNow();
    int GetAggregation() const { return m_traceBuffer.GetAggregation(); }

    CGraphTrace m_valueAxis;
    CGraphTimeAxis m_timeAxis;
    CTraceBuffer m_traceBuffer;
    std::vector<GraphLabel> m_drawnLabels;
    // The extent of "8" in the axis font, measured by the layout.
    QSize m_charSize;

private:
    template <class Sample> void OnSample(CSampleRing<Sample>& ring, CEvent& event, bool isData);
    template <class Sample> void DrawNewestSegment(const CSampleRing<Sample>& ring, QPainter& painter);
    void PaintStaleStrip(int oldestBefore, int oldestNow, QPainter& painter);
    void DrawSpans(const CTraceBuffer& buffer, QPainter& painter);
    void DrawLines(const CTraceBuffer& buffer, QPainter& painter);
    void DrawArea(const CTraceBuffer& buffer, QPainter& painter);
    void ReadRuler();
    void ChooseField(int index, bool anew);
    void ShowLegend();
    void PaintAll();

    CESrc* m_currentField = nullptr;
    std::vector<CESrc*> m_fields;
    bool m_jump = false;
    bool m_fullRepaint = true;
    GraphViewSettings m_ownSettings;
};
