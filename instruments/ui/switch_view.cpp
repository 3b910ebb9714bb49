/*
 * Shows a state picture, and optionally a title, for each logic source of the channel. The rows
 * are built at the first layout or the first event with data, whichever comes first, and keep
 * pointers to the channel's sources. Layout and drawing cover only the rows from m_first to
 * m_last, while events update rows outside that range too. UpdateFromRecord leaves the changed row
 * in m_pending, and DrawValues uses it to redraw one picture instead of the whole range; -1 stands
 * for the whole range.
 */
#include "instruments/ui/switch_view.h"

#include "channels/channel.h"
#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "core/page_view_data.h"
#include "events/event.h"
#include "events/src_event.h"
#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/string_indicator.h"
#include "instruments/ui/switch_states.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/menus.h"
#include "shell/geometry.h"
#include "shell/system_metrics.h"

#include <QMenu>
#include <algorithm>
#include <cmath>

namespace {

int ValueKindOf(int eventType)
{
    IZennorith* root = GetZennorith();
    const IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    // Without the event type table the kind is undefined, so the source is not accepted as a logic
    // source.
    return types ? types->GetRecordIntB(eventType) : VALUE_UND;
}

const CSwitchSettings& SettingsOf(const CESrc& source)
{
    // Static, because the function returns a reference that has to stay valid after the call.
    static const CSwitchSettings defaults;
    return source.GetSwitchSettings() ? *source.GetSwitchSettings() : defaults;
}

} // namespace

CSwitchView::CSwitchView(QWidget* frame)
    : CDigitView(frame),
      m_bar(new CVertScrollBar(this, [this](int code, int thumb) { OnVScroll(code, thumb); }))
{
    States().Acquire();
}

CSwitchView::~CSwitchView()
{
    // The cells in the rows point to pictures of the shared table, so the rows go before the table
    // is released.
    FreeSources();
    States().Release();
}

CSwitchStates& CSwitchView::States()
{
    return CSwitchStates::Shared();
}

bool CSwitchView::TitlesShown() const
{
    const PAGE_VIEW_DATA* page = GetPageState();
    return !page || !page->settings.switchHideTitles;
}

void CSwitchView::BuildSources()
{
    // Set even if no row results, so that a channel without logic sources is not searched again at
    // each layout.
    m_built = true;
    FreeSources();
    if (const CChannel* channel = GetChannel()) {
        m_rows.reserve(channel->GetEvents().size());
        for (CESrc* source : channel->GetEvents()) {
            if (ValueKindOf(source->GetEventType()) != VALUE_LOG) {
                continue;
            }
            Row row{std::make_unique<CBitmapIndicator>(), std::make_unique<CStringIndicator>(), source,
                    source->GetFullName(true, true, false, false, false, true)};
            row.state->SetBitmaps(States().GetBitmaps(SettingsOf(*source).noDataPicture));
            row.title->SetText(row.name);
            m_rows.push_back(std::move(row));
        }
    }
    SetVisibleRows();
}

int CSwitchView::FindSource(const CESrc* source) const
{
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [source](const Row& row) { return row.source == source; });
    return found == m_rows.end() || !source ? -1 : int(found - m_rows.begin());
}

void CSwitchView::FreeSources()
{
    m_rows.clear();
}

void CSwitchView::SetVisibleRows()
{
    const int count = GetRowCount();
    // Only the titled list scrolls; without titles the pictures form a grid that shows every
    // source at once.
    const bool scrolling = TitlesShown() && count > kPageRows;
    m_first = 0;
    // With no rows this becomes -1, and the loops from m_first to m_last do nothing.
    m_last = (scrolling ? kPageRows : count) - 1;
    m_pending = -1;
    m_scrollMaximum = scrolling ? count - kPageRows : 0;
    m_bar->SetScrollInfo(MakeScrollInfo(0, count - 1, kPageRows, m_first));
    m_bar->ShowBar(scrolling);
}

void CSwitchView::UpdateScrollRange()
{
    SetVisibleRows();
    update();
}

void CSwitchView::Refit()
{
    if (CChildWnd* frame = GetFrame()) {
        frame->FitToView();
    } else {
        GetPreferredSize();
    }
}

QSize CSwitchView::GetPreferredSize() const
{
    QSize size = CDigitView::GetPreferredSize();
    if (m_bar->IsBarShown()) {
        size.rwidth() += GetSystemMetrics().vScrollWidth;
    }
    return size;
}

void CSwitchView::LayoutReadouts(CDC& dc)
{
    if (!m_built) {
        BuildSources();
    }
    const int count = GetRowCount();
    const int index = GetFontSizeIndex() - 1;
    // Without titles the grid is about as wide as it is high: 10 sources give 3 per line, with
    // breaks after rows 2, 5 and 8 and the last picture alone on the fourth line.
    const int perLine = std::max(1, int(std::sqrt(double(count))));
    const bool titles = TitlesShown();
    CToolTipCtrl& tips = GetToolTips();
    if (tips.IsWindow()) {
        // Tools are removed for all rows and for titles too, since the earlier layout may have had
        // another scroll position or shown titles. Row q owns the ids 2q + 2 and 2q + 3, so row 0
        // has 2 and 3 and row 1 has 4 and 5.
        for (int q = 0; q < count; ++q) {
            tips.DelTool(2 * q + 2);
            tips.DelTool(2 * q + 3);
        }
    }
    for (int q = m_first; q <= m_last; ++q) {
        const Row& row = m_rows[std::size_t(q)];
        row.state->PlaceInFlow(dc, index);
        if (titles) {
            row.title->PlaceInFlow(dc, index);
            // The title must be placed first, because the picture is centred on its height.
            row.state->AlignInRect(row.title->GetRect(), kAlignVCentre);
        }
        if (q != count - 1 && (titles || q % perLine == perLine - 1)) {
            CIndicator::NewLine();
        }
        if (tips.IsWindow()) {
            tips.AddTool(row.state->GetRect(), row.name, 2 * q + 2);
            if (titles) {
                tips.AddTool(row.title->GetRect(), row.name, 2 * q + 3);
            }
        }
    }
}

void CSwitchView::DrawValues(CDC& dc, bool full)
{
    if (full) {
        m_pending = -1;
    }
    const int index = GetFontSizeIndex() - 1;
    if (m_pending < 0) {
        for (int q = m_first; q <= m_last; ++q) {
            m_rows[std::size_t(q)].state->Draw(dc, index);
        }
        return;
    }
    // A pending row that is scrolled out of view is not drawn, but the mark is cleared all the
    // same. Its cell already holds the new picture for when it comes into view.
    if (m_pending >= m_first && m_pending <= m_last) {
        m_rows[std::size_t(m_pending)].state->Draw(dc, index);
    }
    m_pending = -1;
}

// A painting starts from an empty picture, so it draws every picture whatever row is pending.
void CSwitchView::DrawAll(CDC& dc)
{
    const int index = GetFontSizeIndex() - 1;
    const bool titles = TitlesShown();
    for (int q = m_first; q <= m_last; ++q) {
        m_rows[std::size_t(q)].state->Draw(dc, index);
        if (titles) {
            m_rows[std::size_t(q)].title->Draw(dc, index);
        }
    }
}

void CSwitchView::ClearValues()
{
    for (Row& row : m_rows) {
        row.state->SetBitmaps(States().GetBitmaps(SettingsOf(*row.source).noDataPicture));
    }
}

bool CSwitchView::UpdateFromRecord(CEvent* event)
{
    if (!CEvent::HasData(event)) {
        return false;
    }
    if (!m_built) {
        BuildSources();
    }
    // An event without a source, or from one that has no row here, ends with -1 and is refused.
    const int row = FindSource(event->source);
    if (row < 0) {
        return false;
    }
    m_pending = row;
    // The size check guarantees the one byte read below.
    if (ValueKindOf(event->address.eventType) != VALUE_LOG || event->GetValueSize() < 1) {
        return false;
    }
    const std::uint8_t value = *static_cast<const std::uint8_t*>(event->GetValue());
    const CSwitchSettings& settings = SettingsOf(*event->source);
    // Any value other than 0 and 1, such as 2, shows the no-data picture.
    const int state = value == 0   ? settings.stateZeroPicture
                      : value == 1 ? settings.stateOnePicture
                                   : settings.noDataPicture;
    m_rows[std::size_t(row)].state->SetBitmaps(States().GetBitmaps(state));
    return true;
}

bool CSwitchView::BuildContextMenu(QMenu* menu, bool)
{
    if (!menu->actions().isEmpty()) {
        menu->addSeparator();
    }
    QAction* titles = menu->addAction(QStringLiteral("Sub channel &titles"));
    SetCommandId(titles, kSubChannelTitles);
    titles->setCheckable(true);
    titles->setChecked(TitlesShown());
    // The choice is stored in the page state, so without one there is nothing to switch.
    titles->setEnabled(GetPageState() != nullptr);
    return true;
}

bool CSwitchView::OnCommand(int id)
{
    if (id == kSubChannelTitles) {
        OnSubChannelTitles();
        return true;
    }
    return CDigitView::OnCommand(id);
}

void CSwitchView::OnSubChannelTitles()
{
    PAGE_VIEW_DATA* page = GetPageState();
    if (!page) {
        return;
    }
    page->settings.switchHideTitles = !page->settings.switchHideTitles;
    // The visible range and the scroll bar depend on the titles, and the window size depends on
    // both, so the range is set before refitting.
    UpdateScrollRange();
    Refit();
}

void CSwitchView::OnVScroll(int code, int thumbPosition)
{
    // The scroll range runs to the last row, but the first visible row may go only to
    // m_scrollMaximum, which keeps the last page full. Without scrolling that maximum is 0 and the
    // position stays at the top.
    const int first = std::clamp(
        ComputeScrollPos(code, thumbPosition, GetRowCount() - 1, kPageRows, m_first, 1), 0, m_scrollMaximum);
    if (first != m_first) {
        m_first = first;
        m_last = std::min(first + kPageRows, GetRowCount()) - 1;
        m_pending = -1;
        m_bar->SetPosition(first);
        // Rows that have just come into view need their places before they are painted.
        Refit();
        repaint();
    }
    BringFrameToTop();
}
