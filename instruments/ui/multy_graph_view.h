#pragma once

#include "channels/istatic_graph_window.h"
#include "instruments/ui/graph_layer.h"
#include "instruments/ui/graph_view.h"
#include "instruments/ui/imulty_graph_view.h"

#include <QCursor>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CStaticData;
class ILegendDialog;
class QScrollBar;
class CMeasureTip;

// A layer's label box as Layers mode drew it.
struct LayerBox
{
    int key = 0;
    std::string label;
    QRect rect;
};

// The multi-layer graph window (view key "MULTY_G"), the static graph: every series its static
// channel loaded drawn as one line in one of eleven layers, each a horizontal band with a value axis
// of its own over the common time axis. A vertical cursor line marks the cursor time and follows the
// playback position; the legend lists each source's value at it. Four mouse modes: moving the cursor
// (Default), measuring (Measure), zooming (Zoom), moving and sizing the layers' bands (Layers). The
// vertical scroll bar pans the current layer's value range. The cursor line, the crosshair, the
// rubber band and the zoom box are drawn over the picture, never into it.
class CMultyGraphView : public CGraphView, public IMultyGraphView, public IStaticGraphWindow
{
    Q_OBJECT

public:
    static constexpr int kLayerCount = 11;
    static constexpr int kLogicLayerKey = 1;
    static constexpr int kScrollRange = 30000;
    // Commands of the "Graph window control" toolbar.
    enum ToolCommand : int
    {
        kDefaultMode = 32944,
        kMeasureMode = 32941,
        kZoomMode = 32943,
        kLayersMode = 32953,
        kActualSize = 32951,
        kVerticalActualSize = 32949,
        kGraphSetup = 32952,
    };
    enum Mode : int
    {
        ModeDefault = 0,
        ModeMeasure = 1,
        ModeZoom = 2,
        ModeLayers = 3,
    };
    // Layers mode's hit kinds.
    enum Hit : int
    {
        HitNone = 0,
        HitTopEdge = 1,
        HitBottomEdge = 2,
        HitMove = 3,
    };
    static constexpr QPoint kNoPoint{-10000, -10000};

    explicit CMultyGraphView(QWidget* frame);
    ~CMultyGraphView() override;

    // The application's static-graph set-up, which the "Graph window setup" command runs; none
    // leaves the command disabled.
    static void SetSetupCommand(std::function<void()> command);

    void Create() override;
    bool BuildContextMenu(QMenu* menu, bool flag) override;
    bool HandlesMouse() const override;
    void OnEvent(CEvent* event) override;
    void RecalcLayout() override;
    bool OnCommand(int id) override;
    void OnUpdateLegend(CCmdUI& state) override;
    void OnUpdateDefaultMode(CCmdUI& state) override;
    void OnUpdateMeasureMode(CCmdUI& state) override;
    void OnUpdateZoom(CCmdUI& state) override;
    void OnUpdateLayers(CCmdUI& state) override;
    void OnUpdateActualSize(CCmdUI& state) override;
    void OnUpdateVerticalActualSize(CCmdUI& state) override;
    void OnUpdateGraphSetup(CCmdUI& state) override;
    void DrawTrace(CGraphTimeAxis& timeAxis, CGraphTrace& valueAxis, CTraceBuffer& buffer,
                   QPainter& painter) override;
    // The lines come from the channel's series, not from a field of its own.
    void RebuildSources(bool) override {}

    // IMultyGraphView
    int GetCurrentTraceKey() const override { return m_currentKey; }
    IGraphTrace* FindTrace(int key) override { return FindLayer(key); }
    void SetAxisFromTrace(IGraphTrace* trace) override;
    // IStaticGraphWindow
    bool AutoRangeAll() override;

    // The layer with the key (searched by place 0 to 10), or null.
    CGraphLayer* FindLayer(int key) const;
    CGraphLayer& LayerAt(int index) const { return *m_layers[std::size_t(index)]; }
    void DrawLayer(const CGraphTimeAxis& timeAxis, CGraphLayer& layer, QPainter& painter, int aggregation);
    // Each layer's data range from its sources' observed values, 5 % wider each way (a span without
    // length widened first); active layers take it as their stored range.
    void AutoRange();
    void SetCurrentTraceKey(int key) { m_currentKey = key; }
    // Each series' value at the cursor time into its source's graph options.
    void ComputeCursorValues();

    CTimeValue GetCursorTime() const { return m_cursorTime; }
    int GetMode() const { return m_mode; }
    bool IsDragging() const { return m_dragging; }
    QPoint GetStartPoint() const { return m_startPoint; }
    QPoint GetLastPoint() const { return m_lastPoint; }
    bool IsZoomingOut() const { return m_zoomOut; }
    bool TakesDoubleClicks() const { return m_doubleClicks; }
    // The text of the measurement popup, its widget, and whether it shows.
    QWidget* GetMeasureTip() const;
    std::string GetMeasureText() const;
    QScrollBar* GetScrollBar() const { return m_vBar; }
    int GetScrollPosition() const { return m_scrollPosition; }
    int GetScrollPage() const { return m_scrollPage; }
    const std::vector<LayerBox>& GetLayerBoxes() const { return m_layerBoxes; }
    ILegendDialog* GetLegend() const { return m_legend.get(); }
    // Layers mode's hit test at a point: the kind, and the layer's place.
    int HitTest(QPoint point, int& index) const;

protected:
    QRect GetClientRect() const override;
    void PaintOverlay(QPainter& painter, const QRect& dirty) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const std::vector<std::unique_ptr<CStaticData>>& Series() const;
    int CursorX() const;
    bool InCurrentPlot(int y) const;
    void SetMode(int mode);
    void UpdateCursorShape(QPoint at);
    void OnVerticalScroll(int code, int trackPosition);
    void DrawLayerFrame(const CGraphLayer& layer, QPainter& painter);
    void DrawZones(const CGraphTimeAxis& timeAxis, const CGraphLayer& layer, QPainter& painter);
    void LayoutBar();
    void ShowLegend();

    // Mouse, by mode.
    void DefaultPress(QMouseEvent* event);
    void DefaultMove(QMouseEvent* event);
    void DefaultRelease(QMouseEvent* event);
    void MeasurePress(QPoint at);
    void MeasureMove(QPoint at);
    void MeasureRelease(QPoint at);
    void ZoomRelease(QPoint at);
    void ZoomOutAt(QPoint at);
    void LayersPress(QPoint at);
    void LayersMove(QPoint at);
    void LayersRightPress(QPoint at);
    void SetVisibleRange(CTimeValue start, CTimeValue end);
    CTimeValue TimeAt(int x) const;

    std::unique_ptr<ILegendDialog> m_legend;
    CTimeValue m_cursorTime;
    int m_mode = ModeDefault;
    bool m_dragging = false;
    QPoint m_startPoint = kNoPoint;
    QPoint m_lastPoint = kNoPoint;
    double m_savedBandTop = 0.0;
    double m_savedBandBottom = 0.0;
    double m_scrollRawLow = 0.0;
    double m_scrollRawHigh = 0.0;
    double m_scrollUnitsPerValue = 0.0;
    double m_scrollDisplayedLow = 0.0;
    double m_scrollDisplayedSpan = 0.0;
    int m_scrollMinimum = 0;
    int m_scrollMaximum = kScrollRange;
    int m_scrollPosition = 0;
    int m_scrollPage = 0;
    QCursor m_measureCursor;
    QCursor m_arrowCursor;
    QCursor m_zoomInCursor;
    QCursor m_zoomOutCursor;
    bool m_zoomOut = false;
    std::unique_ptr<CMeasureTip> m_tip;
    int m_currentKey = 0;
    int m_dragKind = HitNone;
    int m_draggedIndex = 0;
    int m_hitKind = HitNone;
    std::array<std::unique_ptr<CGraphLayer>, kLayerCount> m_layers;
    bool m_doubleClicks = true;
    QScrollBar* m_vBar = nullptr;
    std::vector<LayerBox> m_layerBoxes;
};
