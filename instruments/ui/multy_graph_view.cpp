/*
 * Lays out, scales and draws the layered graph, and carries out its toolbar commands. A series is
 * tied to a layer only by the layer key in its source's graph settings: RecalcLayout uses it to
 * find the layers in use and place their bands, AutoRange to derive value ranges, and DrawLayer to
 * pick the series to draw. The cursor time is shared state: playback events move it, and
 * ComputeCursorValues then writes the values at that time back into the same settings before the
 * legend is refreshed. The time axis must be laid out before the layers, which take their geometry
 * from it.
 */
#include "instruments/ui/multy_graph_view.h"

#include "channels/ch_static.h"
#include "core/cmd_ui.h"
#include "core/itime_controller.h"
#include "core/izennorith.h"
#include "dialogs/idialogs.h"
#include "events/event.h"
#include "events/src_event.h"
#include "instruments/ui/graph_cursors.h"
#include "instruments/ui/measure_tip.h"
#include "instruments/ui/pen_position.h"
#include "shell/colors.h"
#include "shell/drawing.h"
#include "shell/ruler/ruler.h"
#include "shell/scroll_info.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace {

constexpr int kStaticModeStartDialog = 228;
constexpr int kLabelWidth = 8;
constexpr int kLayerDecimals = 3;
constexpr int kBoxSize = 30;
constexpr int kFramePen = 4;

struct LayerDefault
{
    const char* label;
    COLORREF colour;
};

constexpr LayerDefault kLayerDefaults[CMultyGraphView::kLayerCount] = {
    {"A", RGB(255, 255, 255)}, {"B", RGB(255, 0, 255)},   {"1", RGB(0, 255, 255)},
    {"2", RGB(255, 255, 0)},   {"3", RGB(255, 0, 0)},     {"4", RGB(0, 255, 0)},
    {"5", RGB(0, 0, 255)},     {"6", RGB(127, 127, 127)}, {"7", RGB(255, 127, 127)},
    {"8", RGB(127, 255, 127)}, {"9", RGB(127, 127, 255)},
};

enum ValueKind
{
    KindLogic = 3
};

// The function-local static is built on first use, so the command can be set before any window
// exists. All windows share this one command.
std::function<void()>& SetupCommand()
{
    static std::function<void()> command;
    return command;
}

} // namespace

CMultyGraphView::CMultyGraphView(QWidget* frame)
    : CGraphView(frame), m_measureCursor(MeasureCursor()), m_arrowCursor(Qt::ArrowCursor),
      m_zoomInCursor(ZoomInCursor()), m_zoomOutCursor(ZoomOutCursor()),
      m_vBar(new QScrollBar(Qt::Vertical, this))
{
    m_timeAxis.m_leftLabelWidth = kLabelWidth;
    m_timeAxis.m_rightLabelWidth = kLabelWidth;
    for (int key = 0; key < kLayerCount; ++key) {
        auto layer = std::make_unique<CGraphLayer>();
        layer->m_key = key;
        layer->m_shortLabel = kLayerDefaults[key].label;
        layer->m_frameColour = kLayerDefaults[key].colour;
        // Keys 2 to 10 split the height into nine equal bands: key 2 gets 0 to 1/9 and key 10 gets
        // 8/9 to 1. Keys 0 and 1 span the full height and so lie over the others.
        layer->m_bandTop = key >= 2 ? (key - 2) / 9.0 : 0.0;
        layer->m_bandBottom = key >= 2 ? (key - 1) / 9.0 : 1.0;
        layer->m_name = "AxeName";
        layer->m_unit = "AxeUnit";
        layer->m_leftDecimals = layer->m_rightDecimals = kLayerDecimals;
        // Only the layer with key 0 starts with the grid, the frame, the left labels and the time
        // labels. The layers share one time axis, so its labels are needed only once.
        const bool first = key == 0;
        layer->m_horizontalGrid = layer->m_verticalGrid = layer->m_frame = first;
        layer->m_leftLabels = layer->m_timeLabels = first;
        layer->m_rightLabels = key >= 2;
        m_layers[std::size_t(key)] = std::move(layer);
    }
    if (const ITimeController* controller = GetZennorith() ? GetZennorith()->GetTimeController() : nullptr) {
        m_cursorTime = controller->GetPosition();
    }
    m_vBar->setFocusPolicy(Qt::NoFocus);
    // Qt emits actionTriggered after it has adjusted the slider position but before the value
    // follows, so a drag must read sliderPosition() and not value(). The other actions carry no
    // position and pass 0.
    connect(m_vBar, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            OnVerticalScroll(SB_LINEDOWN, 0);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            OnVerticalScroll(SB_LINEUP, 0);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            OnVerticalScroll(SB_PAGEDOWN, 0);
            break;
        case QAbstractSlider::SliderPageStepSub:
            OnVerticalScroll(SB_PAGEUP, 0);
            break;
        case QAbstractSlider::SliderToMinimum:
            OnVerticalScroll(SB_TOP, 0);
            break;
        case QAbstractSlider::SliderToMaximum:
            OnVerticalScroll(SB_BOTTOM, 0);
            break;
        case QAbstractSlider::SliderMove:
            OnVerticalScroll(SB_THUMBTRACK, m_vBar->sliderPosition());
            break;
        default:
            break;
        }
    });
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    SetStyle(GetStyle() | WS_VSCROLL);
    LayoutBar();
}

CMultyGraphView::~CMultyGraphView()
{
    // Hides the legend while this window still exists, since the legend was created with a pointer
    // to it.
    if (m_legend) {
        m_legend->Show(false);
    }
}

void CMultyGraphView::SetSetupCommand(std::function<void()> command)
{
    SetupCommand() = std::move(command);
}

void CMultyGraphView::Create()
{
    CGraphView::Create();
    // The legend is optional: without a dialog service m_legend stays null, and each use of it in
    // this code tests for that first.
    if (IDialogs* dialogs = GetDialogs()) {
        m_legend = dialogs->CreateLegendEx(GetChannel(), this);
    }
    if (auto* channel = dynamic_cast<CChStatic*>(GetChannel())) {
        channel->SetGraphWindow(this);
    }
    m_doubleClicks = true;
    m_vBar->show();
    // The popup has no parent widget, so Qt won't delete it. The unique_ptr is its only owner.
    m_tip = std::make_unique<CMeasureTip>();
}

const std::vector<std::unique_ptr<CStaticData>>& CMultyGraphView::Series() const
{
    // The function returns a reference, so the empty result needs storage that outlives the call.
    // A window whose channel is not a CChStatic therefore behaves as one with no series.
    static const std::vector<std::unique_ptr<CStaticData>> kNone;
    const auto* channel = dynamic_cast<const CChStatic*>(GetChannel());
    return channel ? channel->GetSeries() : kNone;
}

CGraphLayer* CMultyGraphView::FindLayer(int key) const
{
    for (const auto& layer : m_layers) {
        if (layer->m_key == key) {
            return layer.get();
        }
    }
    return nullptr;
}

QRect CMultyGraphView::GetClientRect() const
{
    // isVisibleTo(this) asks whether the bar would show once this window does, so its width is
    // already reserved while the window itself is still hidden.
    const int bar = m_vBar && m_vBar->isVisibleTo(this) ? m_vBar->sizeHint().width() : 0;
    return QRect(0, 0, std::max(0, width() - bar), height());
}

void CMultyGraphView::LayoutBar()
{
    // QRect::right() is the last column inside the rectangle, hence the + 1. With a width of 400
    // and a bar of 16, the client area covers columns 0 to 383 and the bar starts at 384.
    const QRect client = GetClientRect();
    m_vBar->setGeometry(client.right() + 1, 0, width() - client.width(), height());
}

void CMultyGraphView::resizeEvent(QResizeEvent* event)
{
    LayoutBar();
    CGraphView::resizeEvent(event);
}

void CMultyGraphView::RecalcLayout()
{
    CGraphView::RecalcLayout();
    // Both marks are counted afresh on every layout, so a layer whose last series has gone becomes
    // inactive. A series with no graph settings, or with an unknown layer key, counts for no
    // layer.
    for (const auto& layer : m_layers) {
        layer->m_active = false;
        layer->m_fieldsBound = 0;
    }
    for (const auto& series : Series()) {
        const CGraphSettings* options = series->GetEventSource()->GetGraphSettings();
        CGraphLayer* layer = options ? FindLayer(options->layer) : nullptr;
        if (layer) {
            layer->m_active = true;
            ++layer->m_fieldsBound;
        }
    }
    // This has to be known before the time axis is laid out below, because it tells the axis
    // whether an active layer needs room for labels on the right.
    m_timeAxis.m_rightLabelsMargin = std::any_of(m_layers.begin(), m_layers.end(), [](const auto& layer) {
        return layer->m_active && layer->m_rightLabels;
    });
    // Logic series are stacked two units apart, so the range depends on their number and replaces
    // any stored one. Three series are drawn from 0, 2 and 4 upwards and get the range -1 to 6.
    if (CGraphLayer* logic = FindLayer(kLogicLayerKey); logic && logic->m_active) {
        logic->MinRef() = -1.0;
        logic->MaxRef() = 2.0 * logic->m_fieldsBound;
    }
    const QRect client = GetClientRect();
    m_timeAxis.Layout(client, GetSizeIndex(), m_charSize);
    const int height = client.height();
    for (const auto& layer : m_layers) {
        // Adjoining bands round the same fraction, so they meet without gap or overlap. At a
        // height of 900, key 3 runs from 1/9 to 2/9: top 100, bottom 200, and the band ends at row
        // 199, just above key 4's first row.
        const int top = int(std::trunc(height * layer->m_bandTop + 0.5));
        const int bottom = int(std::trunc(height * layer->m_bandBottom + 0.5));
        const QRect band(QPoint(client.left(), top), QPoint(client.right(), bottom - 1));
        layer->Layout(m_timeAxis, band, GetSizeIndex(), m_charSize.height());
    }
}

void CMultyGraphView::AutoRange()
{
    for (const auto& layer : m_layers) {
        layer->m_dataMin = layer->m_dataMax = 0.0;
    }
    // A layer's first source sets its range; every further one widens it.
    std::set<const CGraphLayer*> ranged;
    for (const auto& series : Series()) {
        const CESrc* source = series->GetEventSource();
        const CGraphSettings* options = source->GetGraphSettings();
        CGraphLayer* layer = options ? FindLayer(options->layer) : nullptr;
        if (!layer) {
            continue;
        }
        if (ranged.insert(layer).second) {
            layer->m_dataMin = source->GetMin();
            layer->m_dataMax = source->GetMax();
        } else {
            layer->m_dataMin = std::min(layer->m_dataMin, source->GetMin());
            layer->m_dataMax = std::max(layer->m_dataMax, source->GetMax());
        }
    }
    for (const auto& layer : m_layers) {
        // A twentieth of the span is added at each end, so 0 to 100 becomes -5 to 105 and the
        // extreme values don't touch the band's edges.
        const double span = (layer->m_dataMax - layer->m_dataMin) / 20;
        layer->m_dataMin -= span;
        layer->m_dataMax += span;
        // Constant sources still give the layer a span.
        WidenNarrowRange(layer->m_dataMin, layer->m_dataMax);
        if (layer->m_active) {
            layer->MinRef() = layer->m_dataMin;
            layer->MaxRef() = layer->m_dataMax;
        }
    }
}

bool CMultyGraphView::AutoRangeAll()
{
    // With no series loaded, the current layer and all ranges are left as they were, and the
    // caller is told that nothing was done.
    if (Series().empty()) {
        return false;
    }
    m_currentKey = 0;
    AutoRange();
    RecalcLayout();
    if (CGraphLayer* first = FindLayer(0)) {
        first->SetScale(first->GetLow(), first->GetHigh());
        SetAxisFromTrace(first);
    }
    Invalidate();
    return true;
}

void CMultyGraphView::ComputeCursorValues()
{
    for (const auto& series : Series()) {
        CGraphSettings* options = series->GetEventSource()->GetGraphSettings();
        if (!options) {
            continue;
        }
        // A negative index means the series has no sample at or before the cursor. Then only
        // hasValue is cleared and cursorValue keeps its old number, so readers must check hasValue
        // first.
        const int index = series->FindAtOrBefore(m_cursorTime);
        options->hasValue = index >= 0;
        if (index >= 0) {
            options->cursorValue = series->GetValue(index);
        }
    }
}

void CMultyGraphView::OnEvent(CEvent* event)
{
    // A value kept for the SHOW that follows moves no cursor: the SHOW lays the window out once.
    if (!event || !event->time.IsValid() || event->command == UPDATE_NON_SHOW) {
        return;
    }
    // Times are compared as pixel columns, so a step too small to see leaves the cursor alone. The
    // comparison is with the stored cursor time, not the previous event, so small steps add up
    // until they reach the next column.
    if ((event->command == POS || event->command == JUMP) &&
        m_timeAxis.TimeToX(event->time) != m_timeAxis.TimeToX(m_cursorTime)) {
        m_cursorTime = event->time;
        update();
    }
    // Must follow the cursor move, as it reads m_cursorTime, and come before the legend update, so
    // the settings already hold the new values.
    ComputeCursorValues();
    if (m_legend) {
        m_legend->UpdateValues(false);
    }
    RecalcLayout();
    Invalidate();
}

void CMultyGraphView::DrawTrace(CGraphTimeAxis& timeAxis, CGraphTrace&, CTraceBuffer&, QPainter& painter)
{
    // The boxes are collected again by DrawLayerFrame during this pass, so outside Layers mode the
    // list ends up empty.
    m_layerBoxes.clear();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& layer : m_layers) {
        layer->m_drawCounter = 0;
        if (!layer->m_active) {
            continue;
        }
        DrawLayer(timeAxis, *layer, painter, GetAggregation());
        // The plot's clip has to be off here, or labels beside and below the plot would be cut
        // away.
        painter.setClipping(false);
        SelectAxisFont(timeAxis, &painter);
        DrawTimeLabels(timeAxis, *layer, painter);
        DrawValueLabels(timeAxis, *layer, painter);
        if (m_mode == ModeLayers) {
            DrawLayerFrame(*layer, painter);
        }
    }
    painter.setClipping(false);
    if (m_mode == ModeMeasure) {
        m_lastPoint = kNoPoint;
    }
}

void CMultyGraphView::DrawLayer(const CGraphTimeAxis& timeAxis, CGraphLayer& layer, QPainter& painter,
                                int aggregation)
{
    SelectAxisFont(const_cast<CGraphTimeAxis&>(timeAxis), &painter);
    if (layer.m_plotRegion) {
        painter.setClipRect(*layer.m_plotRegion);
    }
    const int left = timeAxis.m_plotLeft;
    const int columns = timeAxis.m_plotRight - left + 1;
    for (const auto& series : Series()) {
        const CESrc* source = series->GetEventSource();
        const CGraphSettings* options = source->GetGraphSettings();
        // Skipped series don't raise m_drawCounter, so hiding a logic series moves the ones after
        // it down one step of two units.
        if (series->GetCount() == 0 || !options || options->hiddenInGraph || options->layer != layer.m_key) {
            continue;
        }
        ++layer.m_drawCounter;
        painter.setPen(QPen(ToQColor(COLORREF(options->colour)), std::max(options->penWidth, 1),
                            PenStyleOf(options->penStyle)));
        if (columns > 0) {
            // Each pixel column has one slot, however many samples fall on it, and INT_MAX marks a
            // column that has none. This bounds the line by the plot's width, not by the number of
            // samples.
            std::vector<int> counts(std::size_t(columns), INT_MAX);
            std::vector<int> ys(std::size_t(columns), 0);
            const bool logic = series->GetValueKind() == KindLogic;
            for (int i = 0; i < series->GetCount(); ++i) {
                const int x = timeAxis.TimeToX(series->GetTime(i));
                if (x < left || x > timeAxis.m_plotRight) {
                    continue;
                }
                // The first logic series drawn keeps its values, the second is raised by 2 and the
                // third by 4, so that their traces don't overlap.
                const double value = series->GetValue(i) + (logic ? 2.0 * (layer.m_drawCounter - 1) : 0.0);
                const int y = layer.ValueToY(value);
                int& count = counts[std::size_t(x - left)];
                int& column = ys[std::size_t(x - left)];
                if (count == INT_MAX) {
                    count = 0;
                    column = y;
                } else if (aggregation == AGGREGATE_AVERAGE) {
                    // A running mean of pixel rows, cut to a whole number at every step: rows 10,
                    // 20 and 40 give 10, then 15, then (15 * 2 + 40) / 3 = 23. The 64-bit product
                    // keeps a column with very many samples from overflowing.
                    column = int((std::int64_t(column) * count + y) / (count + 1));
                } else if (aggregation == AGGREGATE_MINIMAL) {
                    // Rows are counted downwards, so on an axis with its high end at the top the
                    // smallest value has the largest y. That is why the minimum takes std::max and
                    // the maximum std::min.
                    column = std::max(column, y);
                } else if (aggregation == AGGREGATE_MAXIMAL) {
                    column = std::min(column, y);
                } else if (aggregation != AGGREGATE_FIRST) {
                    // Any mode not named above keeps the last sample of the column, while
                    // AGGREGATE_FIRST leaves the first one in place.
                    column = y;
                }
                ++count;
            }
            CPenPosition pen(painter);
            bool started = false;
            int previousY = 0;
            for (int c = 0; c < columns; ++c) {
                // Empty columns are passed over, so the line runs straight from one filled column
                // to the next and leaves no gap.
                if (counts[std::size_t(c)] == INT_MAX) {
                    continue;
                }
                const QPoint next(left + c, ys[std::size_t(c)]);
                if (!started) {
                    pen.MoveTo(next);
                } else if (logic) {
                    // A logic value holds until it changes, so it is drawn as a step: from (10,
                    // 50) to (14, 30) the pen goes level to (14, 50) and then straight to (14,
                    // 30).
                    pen.LineTo({next.x(), previousY});
                    pen.LineTo(next);
                } else {
                    pen.LineTo(next);
                }
                previousY = next.y();
                started = true;
            }
        }
        DrawZones(timeAxis, layer, painter);
    }
    painter.setClipping(false);
    // The grid and frame keep the plot's clip; the labels follow once it is removed.
    DrawGridAndFrame(timeAxis, layer, painter);
}

void CMultyGraphView::DrawZones(const CGraphTimeAxis& timeAxis, const CGraphLayer& layer, QPainter& painter)
{
    CRuler* ruler = GetRuler();
    if (!ruler) {
        return;
    }
    CRulerModel& model = ruler->Model();
    CRulerZone zone;
    for (bool more = model.GetFirstZone(zone); more; more = model.GetNextZone(zone)) {
        // Zones wholly outside the time axis are skipped and the rest are cut to it. On an axis
        // from 10 to 20, a zone from 5 to 12 is filled from 10 to 12.
        if (zone.end < timeAxis.m_start || zone.begin > timeAxis.m_end) {
            continue;
        }
        const int x1 = timeAxis.TimeToX(std::max(zone.begin, timeAxis.m_start));
        const int x2 = timeAxis.TimeToX(std::min(zone.end, timeAxis.m_end));
        // The axis may run either way, so the two rows are put in order first. QRect needs its top
        // above its bottom.
        const int top = std::min(layer.m_lowY, layer.m_highY);
        const int bottom = std::max(layer.m_lowY, layer.m_highY);
        FillStale(painter, QRect(QPoint(x1, top), QPoint(x2, bottom)));
    }
}

void CMultyGraphView::DrawLayerFrame(const CGraphLayer& layer, QPainter& painter)
{
    const QRect client = GetClientRect();
    const QColor colour = ToQColor(layer.m_frameColour);
    painter.save();
    painter.setPen(QPen(colour, kFramePen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen is 4 pixels wide and centred on the rectangle, so an inset of 2 keeps the stroke
    // inside the band and off its neighbours.
    painter.drawRect(QRect(QPoint(client.left() + 2, layer.m_bandTopY + 2),
                           QPoint(client.right() - 2, layer.m_bandBottomY - 1 - 2)));
    // The box shifts right with the key, because layers can share a band top, as keys 0, 1 and 2
    // do at first. In a client area 1100 wide, key 3 gets its box at x = 300.
    const QRect box(client.left() + layer.m_key * (client.width() / kLayerCount), layer.m_bandTopY, kBoxSize,
                    kBoxSize);
    painter.fillRect(box, colour);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromLatin1(layer.m_shortLabel.c_str()));
    painter.restore();
    m_layerBoxes.push_back({layer.m_key, layer.m_shortLabel, box});
}

bool CMultyGraphView::BuildContextMenu(QMenu* menu, bool)
{
    AppendGraphMenu(menu, m_legend != nullptr, false);
    return true;
}

void CMultyGraphView::ShowLegend()
{
    if (!m_legend) {
        return;
    }
    if (m_legend->IsShown()) {
        m_legend->Show(false);
    } else {
        m_legend->Show(true);
        m_legend->UpdateValues(true);
    }
}

void CMultyGraphView::SetMode(int mode)
{
    if (mode == ModeLayers || m_mode == ModeLayers) {
        Invalidate();
    }
    m_mode = mode;
    // Double clicks count only in Default mode. In the other modes quick presses have to arrive as
    // separate clicks.
    m_doubleClicks = mode == ModeDefault;
    if (mode == ModeZoom) {
        m_zoomOut = false;
    }
    // Forgets a gesture in progress, so a drag begun in one mode can't be finished by another
    // mode's handlers.
    m_dragging = false;
    m_startPoint = m_lastPoint = kNoPoint;
    Invalidate();
}

bool CMultyGraphView::OnCommand(int id)
{
    switch (id) {
    case kDefaultMode:
        SetMode(ModeDefault);
        return true;
    case kMeasureMode:
        SetMode(ModeMeasure);
        return true;
    case kZoomMode:
        SetMode(ModeZoom);
        return true;
    case kLayersMode:
        SetMode(ModeLayers);
        return true;
    // Both commands return the current layer to its stored range. Only kActualSize also resets the
    // ruler's zoom, and the layout is redone after both so that it sees the final scales.
    case kActualSize:
    case kVerticalActualSize:
        if (CGraphLayer* layer = FindLayer(m_currentKey)) {
            layer->SetScale(layer->MinRef(), layer->MaxRef());
            SetAxisFromTrace(layer);
        }
        if (CRuler* ruler = GetRuler(); ruler && id == kActualSize) {
            ruler->Model().Zoom(-1);
        }
        RecalcLayout();
        Invalidate();
        return true;
    case kGraphSetup:
        // The command counts as handled even when there is nothing to run, so it isn't passed on
        // to the base class.
        if (SetupCommand() && HasDialog(kStaticModeStartDialog)) {
            SetupCommand()();
        }
        return true;
    case kLegend:
        ShowLegend();
        return true;
    default:
        // Ids from kFirstField upwards are reported as unhandled without asking the base class.
        // Lower ones are left to it.
        return id < kFirstField && CGraphView::OnCommand(id);
    }
}

void CMultyGraphView::OnUpdateLegend(CCmdUI& state)
{
    state.Enable(m_legend != nullptr);
    state.SetCheck(m_legend && m_legend->IsShown());
}

void CMultyGraphView::OnUpdateDefaultMode(CCmdUI& state)
{
    state.Enable();
    state.SetCheck(m_mode == ModeDefault);
}

void CMultyGraphView::OnUpdateMeasureMode(CCmdUI& state)
{
    state.Enable();
    state.SetCheck(m_mode == ModeMeasure);
}

void CMultyGraphView::OnUpdateZoom(CCmdUI& state)
{
    state.Enable();
    state.SetCheck(m_mode == ModeZoom);
}

void CMultyGraphView::OnUpdateLayers(CCmdUI& state)
{
    state.Enable();
    state.SetCheck(m_mode == ModeLayers);
}

void CMultyGraphView::OnUpdateActualSize(CCmdUI& state)
{
    state.Enable();
}

void CMultyGraphView::OnUpdateVerticalActualSize(CCmdUI& state)
{
    state.Enable();
}

void CMultyGraphView::OnUpdateGraphSetup(CCmdUI& state)
{
    // The same test as in OnCommand, so the button is enabled exactly when the command would do
    // something.
    state.Enable(SetupCommand() && HasDialog(kStaticModeStartDialog));
}
