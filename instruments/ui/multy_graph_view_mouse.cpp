#include "instruments/ui/multy_graph_view.h"

#include "dialogs/idialogs.h"
#include "instruments/ui/measure_tip.h"
#include "platform/codepage.h"
#include "shell/ruler/ruler.h"
#include "shell/ruler/ruler_struct.h"
#include "shell/scroll_info.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// Within this distance of the cursor line the mouse takes the line.
constexpr int kCursorReach = 5;
constexpr int kEdgeReach = 4;
constexpr int kBoxSize = 30;
constexpr double kNarrowestBand = 0.02;
constexpr int kZoomClick = 20;
// The sample text whose width sizes the measurement popup.
constexpr const char* kTipSample = "0123456789";
constexpr std::int64_t kHalfSecond = 500;

int TruncToInt(double value)
{
    constexpr double kLimit = 1 << 30;
    return std::isnan(value) ? 0 : int(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

std::string Fixed(double value)
{
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 4);
    std::string text = written.ec == std::errc() ? std::string(buffer.data(), written.ptr) : std::string();
    return text.size() < 8 ? std::string(8 - text.size(), ' ') + text : text;
}

std::string Clock(std::int64_t ms)
{
    const auto part = [](std::int64_t value) {
        const auto n = int(value);
        return std::string(1, char('0' + n / 10)) + char('0' + n % 10);
    };
    const std::int64_t hours = ms / 3600000 % 24;
    return part(hours < 0 ? -hours : hours) + ":" + part(std::abs(ms / 60000 % 60)) + ":" +
           part(std::abs(ms / 1000 % 60));
}

} // namespace

QWidget* CMultyGraphView::GetMeasureTip() const
{
    return m_tip.get();
}

std::string CMultyGraphView::GetMeasureText() const
{
    return m_tip ? ToCp1252(m_tip->GetText()) : std::string();
}

bool CMultyGraphView::HandlesMouse() const
{
    return m_mode != ModeDefault || CGraphView::HandlesMouse();
}

int CMultyGraphView::CursorX() const
{
    return m_timeAxis.TimeToX(m_cursorTime);
}

CTimeValue CMultyGraphView::TimeAt(int x) const
{
    return CTimeValue::FromMilliseconds(m_timeAxis.XToTime(x));
}

bool CMultyGraphView::InCurrentPlot(int y) const
{
    const CGraphLayer* layer = FindLayer(m_currentKey);
    return layer && y >= std::min(layer->m_highY, layer->m_lowY) &&
           y <= std::max(layer->m_highY, layer->m_lowY);
}

void CMultyGraphView::SetVisibleRange(CTimeValue start, CTimeValue end)
{
    if (CRuler* ruler = GetRuler()) {
        ruler->SetVisibleRange(start, end, 3);
    }
}

// ---- Overlays ----

void CMultyGraphView::PaintOverlay(QPainter& painter, const QRect&)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect client = GetClientRect();
    if (m_mode != ModeLayers && m_cursorTime.IsValid()) {
        const int x = CursorX();
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(x, client.bottom(), x, client.top());
        painter.setPen(QPen(Qt::black, 1));
        for (int d = 2; d <= 5; ++d) {
            const int length = 6 - d;
            for (const int tick : {x - d, x + d}) {
                painter.drawLine(tick, client.top(), tick, client.top() + length - 1);
                painter.drawLine(tick, client.bottom(), tick, client.bottom() - length + 1);
            }
        }
    }
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (m_mode == ModeMeasure && m_lastPoint != kNoPoint) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawLine(client.left(), m_lastPoint.y(), client.right(), m_lastPoint.y());
        painter.drawLine(m_lastPoint.x(), client.top(), m_lastPoint.x(), client.bottom());
        if (m_dragging) {
            painter.drawLine(m_startPoint, m_lastPoint);
            painter.setPen(QPen(Qt::white, 1));
            const QPoint s = m_startPoint;
            for (int y = s.y() - 3; y <= s.y() + 3; ++y) {
                const bool outer = y == s.y() - 3 || y == s.y() + 3;
                painter.drawLine(s.x() - (outer ? 2 : 3), y, s.x() + (outer ? 3 : 4) - 1, y);
            }
        }
    }
    if (m_mode == ModeZoom && m_dragging && m_lastPoint != kNoPoint) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(m_startPoint, m_lastPoint).normalized());
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- Mouse ----

void CMultyGraphView::UpdateCursorShape(QPoint at)
{
    switch (m_mode) {
    case ModeDefault:
        setCursor(std::abs(CursorX() - at.x()) < kCursorReach ? QCursor(Qt::SizeHorCursor) : m_arrowCursor);
        break;
    case ModeMeasure:
        setCursor(m_measureCursor);
        break;
    case ModeZoom:
        setCursor(InCurrentPlot(at.y()) ? (m_zoomOut ? m_zoomOutCursor : m_zoomInCursor) : m_arrowCursor);
        break;
    default: {
        int index = 0;
        const int hit = HitTest(at, index);
        setCursor(hit == HitMove                              ? QCursor(Qt::SizeAllCursor)
                  : hit == HitTopEdge || hit == HitBottomEdge ? QCursor(Qt::SizeVerCursor)
                                                              : m_arrowCursor);
        break;
    }
    }
}

int CMultyGraphView::HitTest(QPoint point, int& index) const
{
    const QRect client = GetClientRect();
    for (int i = kLayerCount - 1; i >= 0; --i) {
        const CGraphLayer& layer = LayerAt(i);
        if (!layer.m_active) {
            continue;
        }
        const int boxLeft = client.left() + layer.m_key * (client.width() / kLayerCount);
        int hit = HitNone;
        if (point.x() >= boxLeft && point.x() <= boxLeft + kBoxSize && point.y() >= layer.m_bandTopY &&
            point.y() <= layer.m_bandTopY + kBoxSize) {
            hit = HitMove;
        } else if (point.y() >= layer.m_bandTopY && point.y() <= layer.m_bandTopY + kEdgeReach) {
            hit = HitTopEdge;
        } else if (point.y() >= layer.m_bandBottomY - kEdgeReach && point.y() <= layer.m_bandBottomY) {
            hit = HitBottomEdge;
        }
        if (hit != HitNone) {
            index = i;
            return hit;
        }
    }
    return HitNone;
}

void CMultyGraphView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (m_mode == ModeZoom) {
            m_zoomOut = true;
            UpdateCursorShape(at);
            RecalcLayout();
            Invalidate();
        } else if (m_mode == ModeLayers) {
            LayersRightPress(at);
        } else {
            CGraphView::mousePressEvent(event);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        CGraphView::mousePressEvent(event);
        return;
    }
    switch (m_mode) {
    case ModeDefault:
        DefaultPress(event);
        break;
    case ModeMeasure:
        MeasurePress(at);
        break;
    case ModeZoom:
        m_dragging = true;
        m_startPoint = m_lastPoint = at;
        update();
        break;
    default:
        LayersPress(at);
        break;
    }
}

void CMultyGraphView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    UpdateCursorShape(at);
    switch (m_mode) {
    case ModeDefault:
        DefaultMove(event);
        break;
    case ModeMeasure:
        MeasureMove(at);
        break;
    case ModeZoom:
        if (m_dragging) {
            m_lastPoint = at;
            update();
        }
        break;
    default:
        if (m_dragging) {
            LayersMove(at);
        }
        break;
    }
}

void CMultyGraphView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (m_mode == ModeZoom) {
            m_zoomOut = false;
            UpdateCursorShape(at);
            ZoomOutAt(at);
        } else {
            CGraphView::mouseReleaseEvent(event);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        CGraphView::mouseReleaseEvent(event);
        return;
    }
    switch (m_mode) {
    case ModeDefault:
        DefaultRelease(event);
        break;
    case ModeMeasure:
        MeasureRelease(at);
        break;
    case ModeZoom:
        if (m_dragging) {
            ZoomRelease(at);
        }
        break;
    default:
        if (m_dragging) {
            LayersMove(at);
            m_dragging = false;
        }
        break;
    }
}

void CMultyGraphView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Without double clicks (modes 1 to 3) the second click is a press like the first.
    if (!m_doubleClicks) {
        mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        CGraphView::mouseDoubleClickEvent(event);
    } else {
        QWidget::mouseDoubleClickEvent(event);
    }
}

void CMultyGraphView::contextMenuEvent(QContextMenuEvent* event)
{
    int index = 0;
    if (m_mode == ModeZoom || (m_mode == ModeLayers && HitTest(event->pos(), index) == HitMove)) {
        event->accept();
        return;
    }
    event->ignore();
}

void CMultyGraphView::leaveEvent(QEvent* event)
{
    if (m_mode == ModeMeasure || m_mode == ModeZoom) {
        m_lastPoint = kNoPoint;
        update();
    }
    CGraphView::leaveEvent(event);
}

void CMultyGraphView::focusInEvent(QFocusEvent* event)
{
    Invalidate();
    CGraphView::focusInEvent(event);
}

void CMultyGraphView::focusOutEvent(QFocusEvent* event)
{
    if (m_mode == ModeMeasure || m_mode == ModeZoom) {
        m_lastPoint = kNoPoint;
        SetMode(ModeDefault);
    }
    CGraphView::focusOutEvent(event);
}

// ---- Default mode: the cursor line ----

void CMultyGraphView::DefaultPress(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (std::abs(CursorX() - at.x()) >= kCursorReach) {
        CGraphView::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    if (CRuler* ruler = GetRuler()) {
        emit ruler->Notify(CRulerStruct(ruler, RULER_NOTIFY_BEGIN, m_cursorTime));
    }
}

void CMultyGraphView::DefaultMove(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    if (!m_dragging) {
        if (std::abs(CursorX() - x) >= kCursorReach) {
            CGraphView::mouseMoveEvent(event);
        }
        return;
    }
    if (x > m_timeAxis.m_plotLeft && x < m_timeAxis.m_plotRight) {
        m_cursorTime = TimeAt(x);
        if (CRuler* ruler = GetRuler()) {
            ruler->Model().SetPosition(m_cursorTime, 2);
        }
        update();
    }
}

void CMultyGraphView::DefaultRelease(QMouseEvent* event)
{
    int x = event->position().toPoint().x();
    if (!m_dragging) {
        if (std::abs(CursorX() - x) >= kCursorReach) {
            CGraphView::mouseReleaseEvent(event);
        }
        return;
    }
    if (x < m_timeAxis.m_plotLeft) {
        x = m_timeAxis.m_plotLeft + 1;
    } else if (x > m_timeAxis.m_plotRight) {
        x = m_timeAxis.m_plotRight - 1;
    }
    m_cursorTime = TimeAt(x);
    update();
    m_dragging = false;
    if (CRuler* ruler = GetRuler()) {
        ruler->Model().JumpTo(m_cursorTime, 2);
    }
}

// ---- Measure mode ----

void CMultyGraphView::MeasurePress(QPoint at)
{
    if (!InCurrentPlot(at.y())) {
        return;
    }
    m_dragging = true;
    m_startPoint = m_lastPoint = at;
    update();
    const QFontMetrics metrics(SelectAxisFont(m_timeAxis, nullptr));
    m_tip->setGeometry(
        QRect(mapToGlobal(QPoint(0, 0)),
              QSize(4 * metrics.horizontalAdvance(QLatin1String(kTipSample)), metrics.height() + 6)));
    m_tip->show();
}

void CMultyGraphView::MeasureMove(QPoint at)
{
    if (const CGraphLayer* layer = FindLayer(m_currentKey)) {
        const auto half = [](int coordinate) { return coordinate > 0 ? 0.5 : -0.5; };
        const double start = layer->YToValue(m_startPoint.y() + half(m_startPoint.y()));
        const double change = layer->YToValue(at.y() + half(at.y())) - start;
        const std::int64_t startTime = m_timeAxis.XToTime(m_startPoint.x());
        std::int64_t span = m_timeAxis.XToTime(at.x()) - startTime;
        std::string text = "\x95 (" + Clock(startTime + kHalfSecond) + ", " + Fixed(start) + ")";
        if (InCurrentPlot(at.y())) {
            const bool negative = span < 0;
            span = negative ? -span : span;
            text += std::string(" \xB1 (") + (negative ? "-" : "") + Clock(span + kHalfSecond) + ", " +
                    Fixed(change) + ")";
        }
        m_tip->SetText(FromCp1252(text), SelectAxisFont(m_timeAxis, nullptr));
    }
    m_lastPoint = at;
    update();
}

void CMultyGraphView::MeasureRelease(QPoint at)
{
    m_dragging = false;
    m_tip->hide();
    RepaintNow();
    m_lastPoint = at;
    update();
}

// ---- Zoom mode ----

void CMultyGraphView::ZoomRelease(QPoint at)
{
    const int left = std::min(m_startPoint.x(), at.x());
    const int right = std::max(m_startPoint.x(), at.x());
    const int top = std::min(m_startPoint.y(), at.y());
    const int bottom = std::max(m_startPoint.y(), at.y());
    m_dragging = false;
    m_startPoint = m_lastPoint = kNoPoint;
    if (CGraphLayer* layer = FindLayer(m_currentKey)) {
        if (right - left > kZoomClick && bottom - top > kZoomClick) {
            layer->SetScale(layer->YToValue(bottom), layer->YToValue(top));
            SetAxisFromTrace(layer);
            SetVisibleRange(TimeAt(left), TimeAt(right));
        } else {
            // A click zooms in by 2 about the point.
            const CRuler* ruler = GetRuler();
            const CTimeValue visibleStart = ruler ? ruler->GetVisibleStart() : m_timeAxis.m_start;
            const CTimeValue visibleEnd = ruler ? ruler->GetVisibleEnd() : m_timeAxis.m_end;
            const std::int64_t quarter = (visibleEnd.Milliseconds() - visibleStart.Milliseconds()) / 4;
            const std::int64_t t = m_timeAxis.XToTime(left);
            const double v = layer->YToValue(top);
            const double span = (layer->GetHigh() - layer->GetLow()) / 4;
            layer->SetScale(v - span, v + span);
            SetAxisFromTrace(layer);
            SetVisibleRange(CTimeValue::FromMilliseconds(t - quarter - 1),
                            CTimeValue::FromMilliseconds(t + quarter + 1));
        }
    }
    RecalcLayout();
    Invalidate();
}

void CMultyGraphView::ZoomOutAt(QPoint at)
{
    if (CGraphLayer* layer = FindLayer(m_currentKey)) {
        const CRuler* ruler = GetRuler();
        const CTimeValue visibleStart = ruler ? ruler->GetVisibleStart() : m_timeAxis.m_start;
        const CTimeValue visibleEnd = ruler ? ruler->GetVisibleEnd() : m_timeAxis.m_end;
        const std::int64_t span = visibleEnd.Milliseconds() - visibleStart.Milliseconds();
        const std::int64_t t = m_timeAxis.XToTime(at.x());
        const double v = layer->YToValue(at.y());
        const double values = layer->GetHigh() - layer->GetLow();
        layer->SetScale(v - values, v + values);
        SetAxisFromTrace(layer);
        SetVisibleRange(CTimeValue::FromMilliseconds(t - span), CTimeValue::FromMilliseconds(t + span));
    }
    RecalcLayout();
    Invalidate();
}

// ---- Layers mode ----

void CMultyGraphView::LayersPress(QPoint at)
{
    int index = 0;
    m_hitKind = HitTest(at, index);
    if (m_hitKind == HitNone) {
        return;
    }
    if (m_hitKind == HitMove) {
        if (index != kLayerCount - 1) {
            std::swap(m_layers[std::size_t(index)], m_layers[kLayerCount - 1]);
            Invalidate();
        }
        m_draggedIndex = kLayerCount - 1;
        m_savedBandTop = LayerAt(m_draggedIndex).m_bandTop;
        m_savedBandBottom = LayerAt(m_draggedIndex).m_bandBottom;
    } else {
        m_draggedIndex = index;
    }
    m_dragKind = m_hitKind;
    m_dragging = true;
    UpdateCursorShape(at);
    m_startPoint = at;
}

void CMultyGraphView::LayersMove(QPoint at)
{
    const double height = GetClientRect().height();
    if (height <= 0) {
        return;
    }
    CGraphLayer& layer = LayerAt(m_draggedIndex);
    const double y = at.y() / height;
    switch (m_dragKind) {
    case HitTopEdge:
        layer.m_bandTop = std::max(std::min(y, layer.m_bandBottom - kNarrowestBand), 0.0);
        break;
    case HitBottomEdge:
        layer.m_bandBottom = std::min(std::max(y, layer.m_bandTop + kNarrowestBand), 1.0);
        break;
    case HitMove: {
        const double dy = (at.y() - m_startPoint.y()) / height;
        layer.m_bandTop = m_savedBandTop + dy;
        layer.m_bandBottom = m_savedBandBottom + dy;
        if (layer.m_bandTop < 0) {
            layer.m_bandBottom -= layer.m_bandTop;
            layer.m_bandTop = 0;
        }
        if (layer.m_bandBottom > 1) {
            layer.m_bandTop -= layer.m_bandBottom - 1;
            layer.m_bandBottom = 1;
        }
        break;
    }
    default:
        return;
    }
    RecalcLayout();
    RepaintNow();
}

void CMultyGraphView::LayersRightPress(QPoint at)
{
    int index = 0;
    IDialogs* dialogs = GetDialogs();
    if (!dialogs || HitTest(at, index) != HitMove) {
        return;
    }
    CGraphLayer& layer = LayerAt(index);
    DlgLayerData flags;
    flags.border = layer.m_frame ? 1 : 0;
    flags.xLabels = layer.m_timeLabels ? 1 : 0;
    flags.leftLabels = layer.m_leftLabels ? 1 : 0;
    flags.rightLabels = layer.m_rightLabels ? 1 : 0;
    flags.xGrid = layer.m_verticalGrid ? 1 : 0;
    flags.yGrid = layer.m_horizontalGrid ? 1 : 0;
    if (dialogs->Layer(flags) != IDOK) {
        return;
    }
    layer.m_frame = flags.border != 0;
    layer.m_timeLabels = flags.xLabels != 0;
    layer.m_leftLabels = flags.leftLabels != 0;
    layer.m_rightLabels = flags.rightLabels != 0;
    layer.m_verticalGrid = flags.xGrid != 0;
    layer.m_horizontalGrid = flags.yGrid != 0;
    RecalcLayout();
    Invalidate();
}

// ---- The vertical scroll bar ----

void CMultyGraphView::SetAxisFromTrace(IGraphTrace* trace)
{
    auto* layer = dynamic_cast<CGraphLayer*>(trace);
    if (!layer) {
        return;
    }
    m_scrollRawLow = layer->MinRef();
    m_scrollRawHigh = layer->MaxRef();
    const double rawSpan = m_scrollRawHigh - m_scrollRawLow;
    m_scrollUnitsPerValue = rawSpan != 0 && std::isfinite(rawSpan) ? kScrollRange / rawSpan : 0.0;
    m_scrollDisplayedLow = layer->GetLow();
    m_scrollDisplayedSpan = layer->GetHigh() - layer->GetLow();
    m_scrollMinimum = 0;
    m_scrollMaximum = kScrollRange;
    m_scrollPage = TruncToInt(m_scrollDisplayedSpan * m_scrollUnitsPerValue);
    m_scrollPosition = kScrollRange - m_scrollPage -
                       TruncToInt((m_scrollDisplayedLow - m_scrollRawLow) * m_scrollUnitsPerValue);
    const int page = std::max(m_scrollPage, 1);
    const QSignalBlocker blocker(m_vBar);
    m_vBar->setRange(m_scrollMinimum, std::max(m_scrollMinimum, m_scrollMaximum - page + 1));
    m_vBar->setPageStep(page);
    m_vBar->setSingleStep(std::max(page / 20, 1));
    m_vBar->setValue(m_scrollPosition);
    m_vBar->setEnabled(m_scrollMaximum - m_scrollMinimum + 1 > page);
}

void CMultyGraphView::OnVerticalScroll(int code, int trackPosition)
{
    CGraphLayer* layer = FindLayer(m_currentKey);
    if (!layer || m_scrollUnitsPerValue == 0) {
        return;
    }
    const int page = std::max(m_scrollPage, 1);
    const int line = std::max(page / 20, 1);
    const int position = ComputeScrollPos(code, trackPosition, m_scrollMaximum, page, m_scrollPosition, line);
    const double delta = (m_scrollPosition - position) / m_scrollUnitsPerValue;
    layer->SetScale(layer->GetLow() + delta, layer->GetHigh() + delta);
    SetAxisFromTrace(layer);
    RecalcLayout();
    Invalidate();
}
