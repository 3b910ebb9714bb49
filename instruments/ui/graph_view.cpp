/*
 * Plots one chosen field of a channel over time into a backing image, which grows by a segment
 * with each sample and is painted whole only when m_fullRepaint is set. RebuildSources lists the
 * fields on offer, ChooseField sets up the axes and the value kind for one of them, and
 * RecalcLayout places the axes and fits the buffer. OnEvent hands events to the sample ring of the
 * current kind, where OnSample adds, cuts or clears samples. Range, field, buffer size and colours
 * live in the page's settings, or in the window's own when there is no page.
 */
#include "instruments/ui/graph_view.h"

#include "channels/channel.h"
#include "core/cmd_ui.h"
#include "core/event_types.h"
#include "core/itime_controller.h"
#include "core/izennorith.h"
#include "dialogs/idialogs.h"
#include "events/event.h"
#include "events/src_event.h"
#include "platform/codepage.h"
#include "shell/colors.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/menus.h"
#include "shell/ruler/ruler.h"

#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kLegendDialog = 221;
constexpr int kYAxeRangeDialog = 166;
constexpr int kBuffSizeDialog = 183;
constexpr CTimeValue kTwoMilliseconds = CTimeValue::FromMilliseconds(std::int64_t(2));

// These numbers are compared with what GetRecordIntB returns, and RebuildSources tests them as one
// range from KindInteger to KindChar, so neither their values nor their order can change freely.
enum ValueKind
{
    KindInteger = 1,
    KindFloat = 2,
    KindLogic = 3,
    KindChar = 4
};

IEventTypes* EventTypes()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetEventTypes() : nullptr;
}

// Has no general body: a ring with another value type needs a specialisation of its own.
template <class Value> Value EventValue(const CEvent& event);
template <> double EventValue<double>(const CEvent& event)
{
    return event.GetDouble();
}
template <> std::int32_t EventValue<std::int32_t>(const CEvent& event)
{
    return event.GetInt();
}
template <> std::uint8_t EventValue<std::uint8_t>(const CEvent& event)
{
    std::uint8_t value = 0;
    // Reads a byte through the pointer without a test, so the caller must know that the event has
    // data; OnSample asks CEvent::HasData first.
    std::memcpy(&value, event.GetValue(), 1);
    return value;
}

} // namespace

CGraphView::CGraphView(QWidget* frame) : CScaledView(frame)
{
    // Qt no longer clears the widget before a paint, which avoids flicker but obliges the paint to
    // cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CGraphView::~CGraphView() = default;

void CGraphView::Create()
{
    CScaledView::Create();
    // Passing false keeps a value range already stored in the settings.
    RebuildSources(false);
    RecalcLayout();
}

GraphViewSettings& CGraphView::Settings()
{
    PAGE_VIEW_DATA* page = GetPageState();
    return page ? page->settings.graph : m_ownSettings;
}

CRuler* CGraphView::GetRuler() const
{
    CChildWnd* frame = GetFrame();
    CMainFrame* main = frame ? frame->GetMainFrame() : nullptr;
    return main ? main->GetRuler() : nullptr;
}

// Leaves the painting to Qt's next paint event, so several calls can merge into one. RepaintNow
// paints before it returns.
void CGraphView::Invalidate()
{
    m_fullRepaint = true;
    update();
}

void CGraphView::RepaintNow()
{
    m_fullRepaint = true;
    repaint();
}

// Lists the sources of the four known kinds and selects the stored one. The stored index counts
// within this list and not within the channel: if the second of three sources has another kind,
// index 1 means the third source. Without a channel or a type table no field is current.
void CGraphView::RebuildSources(bool anew)
{
    m_fields.clear();
    m_currentField = nullptr;
    CChannel* channel = GetChannel();
    IEventTypes* types = EventTypes();
    if (!channel || !types) {
        return;
    }
    for (CESrc* source : channel->GetEvents()) {
        const int kind = types->GetRecordIntB(source->GetEventType());
        if (kind >= KindInteger && kind <= KindChar) {
            m_fields.push_back(source);
        }
    }
    ChooseField(Settings().field, anew);
}

// An index outside the list changes nothing, and since RebuildSources has just cleared
// m_currentField, no samples are taken then. The type table is used untested, so it must exist, as
// RebuildSources makes sure.
void CGraphView::ChooseField(int index, bool anew)
{
    if (index < 0 || index >= int(m_fields.size())) {
        return;
    }
    IEventTypes& types = *EventTypes();
    CESrc* field = m_fields[std::size_t(index)];
    const int type = field->GetEventType();
    const int kind = types.GetRecordIntB(type);
    m_currentField = field;
    m_traceBuffer.SetValueKind(kind);
    if (const CGraphSettings* options = field->GetGraphSettings()) {
        m_valueAxis.m_filledArea = options->filledArea;
        m_valueAxis.m_inverted = options->inverted;
    }
    const char* name = types.GetName(type);
    const char* unit = types.GetUnitSymbolOf(type);
    m_valueAxis.m_name = name ? name : "";
    m_valueAxis.m_unit = unit ? unit : "";
    m_timeAxis.m_rightLabelsMargin = false;
    GraphViewSettings& settings = Settings();
    m_valueAxis.BindRange(&settings.low, &settings.high);
    // Logic values get a fixed range of -0.5 to 1.5, which puts 0 and 1 a quarter of the height
    // from either edge. Observed values play no part.
    if (kind == KindLogic) {
        MinRef() = -0.5;
        MaxRef() = 1.5;
        m_timeAxis.m_fontSelected = false;
        m_timeAxis.m_leftLabels = false;
        return;
    }
    // A field shown after a logic one has its value labels again.
    m_timeAxis.m_leftLabels = true;
    // A range the user chose is kept wherever the window is made again; one never chosen, or a field
    // chosen anew, takes the field's observed values.
    const GraphViewSettings untouched;
    if (anew || (settings.low == untouched.low && settings.high == untouched.high)) {
        // Observed values from 0 to 100 give a margin of 5 and a range of -5 to 105. A field that
        // has held one value so far has a margin of 0, so both bounds reach WidenNarrowRange
        // equal.
        const double margin = (field->GetMax() - field->GetMin()) / 20;
        double low = field->GetMin() - margin;
        double high = field->GetMax() + margin;
        WidenNarrowRange(low, high);
        MinRef() = low;
        MaxRef() = high;
    }
    const double low = MinRef();
    const double high = MaxRef();
    // The size of the range decides the label decimals. A range of 110 has the logarithm 2.04, so
    // the width is 5 and there are 5 - 2 = 3 decimals. A range of 0.05 has -1.30, cut to -1, so
    // width and decimals are both 2 + 1 = 3.
    const double digits = std::log10(high - low);
    // Equal bounds give minus infinity and swapped ones NaN; the label format then stays as it
    // was.
    if (std::isfinite(digits)) {
        const int whole = int(std::trunc(digits));
        if (digits > 0) {
            m_timeAxis.m_leftLabelWidth = 5;
            m_valueAxis.m_leftDecimals = 5 - whole;
        } else {
            m_timeAxis.m_leftLabelWidth = m_valueAxis.m_leftDecimals = 2 - whole;
        }
    }
    m_timeAxis.m_leftSign = high < 0 || low < 0;
}

void CGraphView::ReadRuler()
{
    // The main frame's ruler, as the root's time controller drives it; without one the axis keeps
    // what SetTimeRange gave it. The controller's first time is the visible start + 1 ms; the axis
    // starts 1 ms before the visible start.
    IZennorith* root = GetZennorith();
    const ITimeController* controller = root ? root->GetTimeController() : nullptr;
    if (!controller || !controller->GetRulerTimeA().IsValid()) {
        return;
    }
    // With a first ruler time of 12:00:00.001 the visible start is 12:00:00.000 and the axis
    // starts at 11:59:59.999.
    m_timeAxis.SetRange(controller->GetRulerTimeA() - kTwoMilliseconds, controller->GetRulerTimeB(),
                        controller->GetRulerTimeD(), controller->GetRulerTimeC());
}

void CGraphView::RecalcLayout()
{
    m_fullRepaint = true;
    if (!GetChannel()) {
        return;
    }
    GraphViewSettings& settings = Settings();
    // The axis works on the settings' own numbers through these pointers. They are bound again at
    // each layout because Settings() can switch between the page's settings and the window's own.
    m_valueAxis.BindRange(&settings.low, &settings.high);
    const QFontMetrics metrics(SelectAxisFont(m_timeAxis, nullptr));
    m_charSize = QSize(metrics.horizontalAdvance(QLatin1Char('8')), metrics.height());
    ReadRuler();
    const QRect client = GetClientRect();
    // The value axis is laid out from the time axis, so the time axis comes first.
    m_timeAxis.Layout(client, GetSizeIndex(), m_charSize);
    m_valueAxis.Layout(m_timeAxis, client, GetSizeIndex(), m_charSize.height());
    // A size from a hand-edited configuration never sizes a ring outside what the dialog accepts.
    m_traceBuffer.FitCapacity(std::clamp(settings.bufferSize, kSmallestBuffer, kLargestBuffer));
}

// Takes over a new time range and grid and paints at once. When all four times are unchanged it
// returns early, so repeated calls cost no repaint.
void CGraphView::IsInRange(CTimeValue start, CTimeValue end, CTimeValue first, CTimeValue step)
{
    if (start == m_timeAxis.m_start && end == m_timeAxis.m_end && first == m_timeAxis.m_firstGrid &&
        step == m_timeAxis.m_gridStep) {
        return;
    }
    m_timeAxis.SetRange(start, end, first, step);
    // This reads the ruler too, so a time controller with a valid first time overrides the range
    // just set.
    RecalcLayout();
    RepaintNow();
}

void CGraphView::SetValueRange(CGraphTrace* axis, double low, double high)
{
    // The wanted range is compared before it is widened, and always with m_valueAxis, whichever
    // axis was passed.
    if (!axis || (low == m_valueAxis.MinRef() && high == m_valueAxis.MaxRef())) {
        return;
    }
    WidenNarrowRange(low, high);
    axis->MinRef() = low;
    axis->MaxRef() = high;
    // The picture is marked for a full repaint but none is requested, so the new range shows with
    // the next paint.
    RecalcLayout();
}

void CGraphView::SetBufferSize(int size)
{
    // Clamped before both uses, so that the ring and the stored setting agree.
    size = std::clamp(size, kSmallestBuffer, kLargestBuffer);
    m_traceBuffer.SetCapacity(size);
    Settings().bufferSize = size;
    RepaintNow();
}

void CGraphView::OnEvent(CEvent* event)
{
    CScaledView::OnEvent(event);
    if (!event) {
        return;
    }
    // Integer and real fields take samples from UPDATE events alone, while logic fields take them
    // from other commands too, except UPDATE_NON_SHOW. KindChar has no ring here, so its events
    // end in the default branch, RESET and SHOW included.
    switch (m_traceBuffer.GetValueKind()) {
    case KindInteger:
        OnSample(m_traceBuffer.IntRing(), *event, event->command == UPDATE);
        break;
    case KindFloat:
        OnSample(m_traceBuffer.FloatRing(), *event, event->command == UPDATE);
        break;
    case KindLogic:
        OnSample(m_traceBuffer.LogicRing(), *event, event->command != UPDATE_NON_SHOW);
        break;
    default:
        break;
    }
}

// Handles one event for the ring of the current kind. m_jump is the state kept between events: a
// JUMP sets it when the trace must break, and the next sample stores it as its gap mark and clears
// it.
template <class Sample> void CGraphView::OnSample(CSampleRing<Sample>& ring, CEvent& event, bool isData)
{
    if (event.command == JUMP) {
        m_jump = false;
        int slot = 0;
        const SampleSearch found = ring.FindByTime(event.time, slot);
        if (found == SEARCH_NOT_AFTER || found == SEARCH_AFTER_NEWEST) {
            ring.TruncateFrom(event.time);
            m_jump = true;
        } else if (found == SEARCH_EQUAL || found == SEARCH_BEFORE) {
            // A gap that began at the first sample cut away survives the cut.
            m_jump = ring.Slot(found == SEARCH_EQUAL ? slot : ring.NextIndex(slot))->gap != 0;
            ring.TruncateFrom(event.time);
            m_jump = m_jump || ring.IsEmpty();
        }
        RepaintNow();
        return;
    }
    if (event.command == RESET) {
        ring.Clear();
        m_jump = false;
        RepaintNow();
        return;
    }
    if (isData && m_currentField && event.source == m_currentField && CEvent::HasData(&event)) {
        const bool had = !ring.IsEmpty();
        // Taken before Add, which can push the oldest sample out of a full ring. The strip between
        // the old and the new oldest position is then painted as stale.
        const int oldestBefore = had ? m_timeAxis.TimeToX(SampleTime(*ring.Front())) : 0;
        ring.Add(MakeSample<Sample>(event.time, EventValue<typename Sample::Value>(event), m_jump));
        // A sample after a gap has the picture painted whole instead of being joined on.
        if (m_jump) {
            RepaintNow();
            m_jump = false;
            return;
        }
        // A picture still to be drawn whole takes the sample then.
        if (m_fullRepaint) {
            update();
            return;
        }
        QPainter painter(&GetBackingImage());
        if (had) {
            PaintStaleStrip(oldestBefore, m_timeAxis.TimeToX(SampleTime(*ring.Front())), painter);
        }
        if (m_valueAxis.m_plotRegion) {
            painter.setClipRect(*m_valueAxis.m_plotRegion);
        }
        DrawNewestSegment(ring, painter);
        // The clip holds the new segment inside the plot; it is lifted before the grid and frame
        // are drawn over the segment.
        painter.setClipping(false);
        DrawGridAndFrame(m_timeAxis, m_valueAxis, painter);
        update();
        return;
    }
    if (event.command == SHOW) {
        RepaintNow();
    }
}

void CGraphView::paintEvent(QPaintEvent* event)
{
    // The picture stays as drawn, new samples included, until something asks for it whole.
    if (m_fullRepaint) {
        PaintAll();
    }
    CScaledView::paintEvent(event);
}

void CGraphView::PaintAll()
{
    m_fullRepaint = false;
    m_drawnLabels.clear();
    SetBackingColor(ToQColor(Settings().background));
    QImage& image = GetBackingImage();
    QPainter painter(&image);
    painter.fillRect(image.rect(), ToQColor(Settings().background));
    DrawTrace(m_timeAxis, m_valueAxis, m_traceBuffer, painter);
}

void CGraphView::resizeEvent(QResizeEvent* event)
{
    // Set before the base class runs, so that any paint it causes already draws the whole picture
    // at the new size.
    m_fullRepaint = true;
    CScaledView::resizeEvent(event);
}

QAction* CGraphView::AddMenuCommand(QMenu* menu, const QString& text, int id, bool enabled)
{
    QAction* action = menu->addAction(text);
    SetCommandId(action, id);
    action->setEnabled(enabled);
    return action;
}

void CGraphView::AppendGraphMenu(QMenu* menu, bool legendEnabled, bool checkFilter)
{
    if (!menu->actions().isEmpty()) {
        menu->addSeparator();
    }
    AddMenuCommand(menu, QStringLiteral("Y-axis Range..."), kYAxisRange, HasDialog(kYAxeRangeDialog));
    AddMenuCommand(menu, QStringLiteral("Clear buffer"), kClearBuffer);
    AddMenuCommand(menu, QStringLiteral("Buffer size..."), kBufferSize, HasDialog(kBuffSizeDialog));
    AddMenuCommand(menu, QStringLiteral("Legend..."), kLegend, legendEnabled);
    QMenu* filters = menu->addMenu(QStringLiteral("Data filters"));
    const std::pair<const char*, int> items[] = {{"Last data", kLastData},
                                                 {"Minimal", kMinimal},
                                                 {"Maximal", kMaximal},
                                                 {"Average", kAverage},
                                                 {"First data", kFirstData}};
    // Matched with items by position, so both lists must keep the same order.
    const int modes[] = {AGGREGATE_LAST, AGGREGATE_MINIMAL, AGGREGATE_MAXIMAL, AGGREGATE_AVERAGE,
                         AGGREGATE_FIRST};
    for (std::size_t i = 0; i < std::size(items); ++i) {
        QAction* item = AddMenuCommand(filters, QString::fromLatin1(items[i].first), items[i].second);
        if (checkFilter) {
            item->setCheckable(true);
            item->setChecked(GetAggregation() == modes[i]);
        }
    }
}

bool CGraphView::BuildContextMenu(QMenu* menu, bool)
{
    AppendGraphMenu(menu, HasDialog(kLegendDialog), true);
    menu->addSeparator();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const std::string name = m_fields[i]->GetFullName(true, true, true, true, true, true);
        // The ids follow the order of m_fields, so OnCommand gets the index back by subtraction:
        // kFirstField + 2 selects index 2.
        QAction* item = AddMenuCommand(menu, FromCp1252(name), kFirstField + int(i));
        item->setCheckable(true);
        item->setChecked(int(i) == Settings().field);
    }
    return true;
}

bool CGraphView::OnCommand(int id)
{
    const std::pair<int, int> modes[] = {{kLastData, AGGREGATE_LAST},
                                         {kMinimal, AGGREGATE_MINIMAL},
                                         {kMaximal, AGGREGATE_MAXIMAL},
                                         {kAverage, AGGREGATE_AVERAGE},
                                         {kFirstData, AGGREGATE_FIRST}};
    for (const auto& [command, mode] : modes) {
        if (id == command) {
            // Choosing the mode already in use repaints nothing.
            if (GetAggregation() != mode) {
                m_traceBuffer.SetAggregation(mode);
                Invalidate();
            }
            return true;
        }
    }
    if (id == kLegend) {
        ShowLegend();
        return true;
    }
    if (id >= kFirstField && id <= kLastField) {
        // Stored first because RebuildSources reads it; passing true then replaces the old field's
        // range with the new field's observed values.
        Settings().field = id - kFirstField;
        RebuildSources(true);
        RecalcLayout();
        // All three rings are emptied, since the new field may have another kind, and with the
        // same kind the old field's samples would be drawn as its own.
        m_traceBuffer.IntRing().Clear();
        m_traceBuffer.FloatRing().Clear();
        m_traceBuffer.LogicRing().Clear();
        RepaintNow();
        return true;
    }
    return false;
}

void CGraphView::OnUpdateLegend(CCmdUI& state)
{
    // The same test as in the context menu and in ShowLegend, so the command is enabled only where
    // the dialog can open.
    state.Enable(HasDialog(kLegendDialog));
}

void CGraphView::ShowLegend()
{
    IDialogs* dialogs = GetDialogs();
    CChannel* channel = GetChannel();
    if (!dialogs || !HasDialog(kLegendDialog)) {
        return;
    }
    const GraphViewSettings& settings = Settings();
    // The dialog works on a local copy, and nothing is taken back from it into the settings or the
    // axes. Without a channel the title is empty.
    DlgGraphLegendData legend;
    legend.title = channel ? channel->GetName() : std::string();
    legend.xName = m_timeAxis.m_name;
    legend.xUnit = m_timeAxis.m_unit;
    legend.yName = m_valueAxis.m_name;
    legend.yUnit = m_valueAxis.m_unit;
    legend.traceColor = settings.trace;
    legend.staleColor = settings.stale;
    legend.areaColor = settings.fill;
    legend.plotColor = settings.plotBackground;
    legend.hatched = settings.hatchStale;
    legend.areaRow = m_valueAxis.m_filledArea;
    dialogs->GraphLegend(legend);
}
