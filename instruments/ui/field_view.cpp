/*
 * Keeps a list of fields, each a readout with an optional picture, and shows up to kPageLines of
 * them at a time. The list is filled at the first layout through BuildFields, which the derived
 * window supplies. m_first and m_last bound the visible lines, and until a layout has run they
 * span none, so nothing is drawn. UpdateFromRecord leaves the index of the changed line in
 * m_redraw for the next DrawValues, where -1 stands for all visible lines. Sorting and scrolling
 * change the list or the bounds, then lay out and paint at once.
 */
#include "instruments/ui/field_view.h"

#include "channels/channel.h"
#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/format_typed_value.h"
#include "core/izennorith.h"
#include "core/page_view_data.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/indicators_digital.h"
#include "shell/frame/menus.h"
#include "shell/geometry.h"
#include "shell/system_metrics.h"

#include <QMenu>
#include <algorithm>

namespace {

constexpr int kCellIndex = CIndicator::kReadoutCellIndex;
const char* const kNoFields = "No any data fields";

} // namespace

CFieldView::CFieldView(QWidget* frame)
    : CDigitView(frame),
      m_bar(new CVertScrollBar(this, [this](int code, int thumb) { OnVScroll(code, thumb); }))
{}

CFieldView::~CFieldView() = default;

// at() throws std::out_of_range for an index outside the list, which is any index before the first
// layout.
CIndicatorsDigital* CFieldView::GetReadout(int index) const
{
    return m_fields.at(std::size_t(index)).readout.get();
}

CBitmapIndicator* CFieldView::GetPicture(int index) const
{
    return m_fields.at(std::size_t(index)).picture.get();
}

const CESrc* CFieldView::GetKey(int index) const
{
    return m_fields.at(std::size_t(index)).source;
}

bool CFieldView::IsSorted() const
{
    const PAGE_VIEW_DATA* page = GetPageState();
    return page && page->settings.digitEx;
}

int CFieldView::ValueKindOf(const CESrc& source)
{
    IZennorith* root = GetZennorith();
    const IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    // Without a root or a type table the kind is VALUE_UND.
    return types ? types->GetRecordIntB(source.GetEventType()) : VALUE_UND;
}

std::string CFieldView::OwnName(const CESrc& source)
{
    return source.GetFullName(true, true, false, false, false, true);
}

std::string CFieldView::IndexName(const CESrc& source)
{
    return source.GetParent()->GetFullName(true, true, true, true);
}

CESrc* CFieldView::FirstSource() const
{
    const CChannel* channel = GetChannel();
    return channel && !channel->GetEvents().empty() ? channel->GetEvents().front() : nullptr;
}

std::vector<CESrc*> CFieldView::KeptSources(const std::function<bool(const CESrc&)>& keep) const
{
    std::vector<CESrc*> kept;
    if (const CChannel* channel = GetChannel()) {
        std::copy_if(channel->GetEvents().begin(), channel->GetEvents().end(), std::back_inserter(kept),
                     [&](const CESrc* source) { return keep(*source); });
    }
    // Sources with equal names keep their channel order, because the sort is stable.
    if (IsSorted()) {
        // Byte by byte, so upper case comes before lower case.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const CESrc* a, const CESrc* b) { return OwnName(*a) < OwnName(*b); });
    }
    return kept;
}

void CFieldView::AppendValueFields(std::vector<Field>& fields, const std::vector<CESrc*>& sources) const
{
    if (sources.empty()) {
        // The placeholder's source is null when there is no channel or the channel has no sources,
        // so users of Field::source must test it.
        fields.push_back(
            {std::make_unique<CIndicatorsDigital>(kNoFields, kNoFields, false), nullptr, FirstSource(), {}});
        return;
    }
    for (CESrc* source : sources) {
        const std::string label = source->GetFullName(true, true, false, false, true, true) + " ";
        const std::string mask = FormatTypedValueMask(source->GetEventType(), false);
        fields.push_back({std::make_unique<CIndicatorsDigital>(label.c_str(), mask.c_str(), false), nullptr,
                          source, source->GetAddress()});
    }
}

void CFieldView::ShowMasks()
{
    for (const Field& field : m_fields) {
        if (field.source) {
            field.readout->SetText(FormatTypedValueMask(field.source->GetEventType(), false));
        }
    }
}

void CFieldView::BuildIfEmpty()
{
    if (!m_fields.empty()) {
        return;
    }
    BuildFields(m_fields);
    const int count = GetReadoutCount();
    m_first = 0;
    m_last = std::min(count, kPageLines) - 1;
    m_redraw = -1;
    m_bar->SetScrollInfo(MakeScrollInfo(0, count - 1, kPageLines, 0));
    m_bar->ShowBar(count > kPageLines);
}

int CFieldView::FindSource(const CESrc* source) const
{
    const auto found = std::find_if(m_fields.begin(), m_fields.end(),
                                    [source](const Field& field) { return field.source == source; });
    // A null source counts as not found, although it would match a placeholder that has none.
    return found == m_fields.end() || !source ? -1 : int(found - m_fields.begin());
}

QSize CFieldView::GetPreferredSize() const
{
    QSize size = CDigitView::GetPreferredSize();
    if (m_bar->IsBarShown()) {
        size.rwidth() += GetSystemMetrics().vScrollWidth;
    }
    return size;
}

// The picture enters the flow first so that the readout follows it on the line. It can be centred
// only afterwards, because the readout has its rectangle once PlaceCells has run.
void CFieldView::PlaceField(CDC& dc, int index)
{
    Field& field = m_fields[std::size_t(index)];
    if (field.picture) {
        field.picture->PlaceInFlow(dc, GetFontSizeIndex() - 1);
    }
    field.readout->PlaceCells(dc);
    if (field.picture) {
        field.picture->AlignInRect(field.readout->GetRect(), kAlignVCentre);
    }
}

void CFieldView::LayoutReadouts(CDC& dc)
{
    BuildIfEmpty();
    CToolTipCtrl& tips = GetToolTips();
    // Tool tips are removed for every field and not just the visible ones, since OnVScroll has
    // already moved m_first and m_last when it asks for a layout. Tips of lines scrolled away
    // would otherwise stay behind.
    for (int i = 0; i < GetReadoutCount(); ++i) {
        const Field& field = m_fields[std::size_t(i)];
        if (const int id = ReadoutToolId(i)) {
            field.readout->DelRectToolTip(&tips, id);
        }
        if (const int id = PictureToolId(i); id && field.picture && tips.IsWindow()) {
            tips.DelTool(id);
        }
    }
    for (int i = m_first; i <= m_last; ++i) {
        PlaceField(dc, i);
        // Only the last field of the whole list goes without a line break; a page that ends sooner
        // still breaks after its last line.
        if (i != GetReadoutCount() - 1) {
            CIndicator::NewLine();
        }
        const Field& field = m_fields[std::size_t(i)];
        if (!field.source) {
            continue;
        }
        const std::string text = IndexName(*field.source);
        if (const int id = PictureToolId(i); id && field.picture && tips.IsWindow()) {
            tips.AddTool(field.picture->GetRect(), text, id);
        }
        if (const int id = ReadoutToolId(i)) {
            field.readout->AddRectToolTip(&tips, text, id);
        }
    }
}

void CFieldView::RedrawField(CDC& dc, int index)
{
    Field& field = m_fields[std::size_t(index)];
    if (field.picture) {
        field.picture->Draw(dc, kCellIndex);
    }
    field.readout->Redraw(dc);
}

void CFieldView::DrawField(CDC& dc, int index)
{
    Field& field = m_fields[std::size_t(index)];
    if (field.picture) {
        field.picture->Draw(dc, kCellIndex);
    }
    field.readout->Draw(dc);
}

// Uses up m_redraw: after any call the next one draws all visible lines unless an event has named
// a line in between. A changed line that is scrolled out of view draws nothing, but its readout
// already holds the value.
void CFieldView::DrawValues(CDC& dc, bool full)
{
    if (full) {
        m_redraw = -1;
    }
    if (m_redraw < 0) {
        for (int i = m_first; i <= m_last; ++i) {
            RedrawField(dc, i);
        }
    } else if (IsVisible(m_redraw)) {
        RedrawField(dc, m_redraw);
    }
    m_redraw = -1;
}

void CFieldView::DrawAll(CDC& dc)
{
    for (int i = m_first; i <= m_last; ++i) {
        DrawField(dc, i);
    }
}

bool CFieldView::UpdateFromRecord(CEvent* event)
{
    // An event of an unlisted source gives -1, which makes the next DrawValues redraw every
    // visible line.
    m_redraw = FindSource(event->source);
    if (m_redraw >= 0) {
        m_fields[std::size_t(m_redraw)].readout->UpdateFromEvent(event);
    }
    return true;
}

bool CFieldView::BuildContextMenu(QMenu* menu, bool)
{
    if (!menu->actions().isEmpty()) {
        menu->addSeparator();
    }
    // Windows without the sort command get no filter entry either.
    if (!HasSortCommand()) {
        return true;
    }
    QAction* sort = menu->addAction(QStringLiteral("&Sort names"));
    SetCommandId(sort, kSortNames);
    sort->setCheckable(true);
    sort->setChecked(IsSorted());
    sort->setEnabled(GetPageState() != nullptr);
    QAction* filter = menu->addAction(QStringLiteral("Setup &Filter"));
    SetCommandId(filter, kSetupFilter);
    filter->setEnabled(CanFilter());
    return true;
}

bool CFieldView::OnCommand(int id)
{
    if (id == kSortNames && HasSortCommand()) {
        OnSortNames();
        return true;
    }
    if (id == kSetupFilter && CanFilter()) {
        OnSetupFilter();
        return true;
    }
    return CDigitView::OnCommand(id);
}

void CFieldView::RelayoutAndRepaint()
{
    // The size is dropped; the call is made for the layout that comes with it, and it must precede
    // repaint() so that the fields are painted at their new places.
    GetPreferredSize();
    repaint();
}

void CFieldView::OnSortNames()
{
    PAGE_VIEW_DATA* page = GetPageState();
    if (!page) {
        return;
    }
    // The flag is inverted before the rebuild because KeptSources reads it through IsSorted. The
    // old readouts are destroyed with their values, and the list starts at its first line again.
    page->settings.digitEx = !page->settings.digitEx;
    DeleteReadouts();
    BuildIfEmpty();
    RelayoutAndRepaint();
}

void CFieldView::OnVScroll(int code, int thumbPosition)
{
    const int count = GetReadoutCount();
    const int limit = std::max(count - kPageLines, 0);
    const int first =
        std::clamp(ComputeScrollPos(code, thumbPosition, count - 1, kPageLines, m_first, 1), 0, limit);
    if (first != m_first) {
        m_first = first;
        m_last = std::min(first + kPageLines, count) - 1;
        RelayoutAndRepaint();
        m_bar->SetPosition(first);
    }
    // The frame is raised even when the position stays the same.
    BringFrameToTop();
}
