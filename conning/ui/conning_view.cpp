/*
 * Connects one channel's composite display to a window. Playback events come in through OnEvent:
 * values go on to the display's indicators, either at once or after waiting in the held list, and
 * a later paint copies the display's picture to the screen. Mouse events feed the tooltip and
 * leave behind the last position, which BuildContextMenu turns into the indicator that the
 * property command then works on. The display belongs to the channel side, so the view attaches
 * itself on construction and detaches on destruction, and a view without a display still has to
 * work.
 */
#include "conning/ui/conning_view.h"

#include "channels/channel.h"
#include "conning/ch_conning.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/group_members.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "core/page_view_data.h"
#include "events/event.h"
#include "shell/colors.h"
#include "shell/frame/menus.h"
#include "shell/frame/sys_command.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

bool IsPlaying()
{
    const IEventLoader* loader = EventLoader();
    return loader && loader->IsPlaying();
}

} // namespace

CConningView::CConningView(QWidget* frame, CChannel* channel, const IClock* clock)
    : CBaseWnd(frame), m_channel(channel), m_tooltip(this, clock ? *clock : m_systemClock)
{
    setMouseTracking(true);
    auto* conning = dynamic_cast<CChConning*>(channel);
    // A channel of another type, or one without a display, leaves m_display null, so each later
    // use has to test it.
    m_display = conning ? dynamic_cast<CConningDisplay*>(conning->GetDisplay()) : nullptr;
    if (!m_display) {
        return;
    }
    m_display->CreateBitmap();
    m_display->SetShowUnconfigured(channel->GetPageState().settings.conning);
    m_display->AttachAll(this, 1);
    m_display->SetCaption(channel->GetName());
    m_display->ShowNoData();
    // A view opened during playback has missed START_PLAY, so the display is told here.
    if (IsPlaying()) {
        m_display->OnPlayStart();
    }
    m_tooltip.Create();
    m_display->AddTooltips(m_tooltip);
}

CConningView::~CConningView()
{
    if (m_display) {
        // The indicators must drop their pointer to this widget before it is destroyed, because
        // the display is not deleted with it.
        m_display->AttachAll(nullptr, 0);
        m_display->ShowNoData();
    }
}

bool CConningView::SupportsSysCommand(int command) const
{
    // The low four bits are masked off because Windows uses them internally in system command
    // values.
    return (command & ~0xF) == kScCaption;
}

QSize CConningView::GetPreferredSize() const
{
    return m_display ? QSize(m_display->GetWidth(), m_display->GetHeight()) : CBaseWnd::GetPreferredSize();
}

bool CConningView::BuildContextMenu(QMenu* menu, bool)
{
    if (!menu->actions().isEmpty()) {
        menu->addSeparator();
    }
    // This local menu and its two actions are gone when the method returns, so the states are set
    // below on the entries found in menu by command id.
    QMenu items;
    SetCommandId(items.addAction("Hide unconfigured"), kHideUnconfigured);
    SetCommandId(items.addAction("Indicator properties..."), kIndicatorProperties);
    CopyMenuItems(menu, &items, false);
    const PAGE_VIEW_DATA* page = Page();
    // Remembered now, because the pointer will have moved by the time the command is chosen.
    m_menuIndicator = m_display ? m_display->HitTest(m_lastMouse.x(), m_lastMouse.y()) : nullptr;
    for (QAction* action : menu->actions()) {
        if (GetCommandId(action) == kHideUnconfigured) {
            action->setCheckable(true);
            // The setting means "show", the menu entry "hide", so a stored 0 gives a check mark.
            action->setChecked(page && page->settings.conning == 0);
        } else if (GetCommandId(action) == kIndicatorProperties) {
            action->setEnabled(m_menuIndicator != nullptr);
        }
    }
    return true;
}

bool CConningView::OnCommand(int id)
{
    switch (id) {
    case kHideUnconfigured:
        OnHideUnconfigured();
        return true;
    case kIndicatorProperties:
        OnIndicatorProperties();
        return true;
    default:
        return false;
    }
}

void CConningView::OnHideUnconfigured()
{
    PAGE_VIEW_DATA* page = Page();
    if (!page) {
        return;
    }
    page->settings.conning = page->settings.conning == 0 ? 1 : 0;
    if (m_display) {
        m_display->SetShowUnconfigured(page->settings.conning);
    }
    update();
}

void CConningView::OnIndicatorProperties()
{
    // The dialog is tested last, so it opens only with a channel and an indicator; cancelling it
    // skips the updates below.
    if (!m_channel || !m_menuIndicator || !m_menuIndicator->ShowProperties(m_channel)) {
        return;
    }
    // For a group the members' tooltip entries are updated, not one of the group itself.
    if (const CGroupMembers* members = m_menuIndicator->GetGroupMembers()) {
        for (const auto& member : members->All()) {
            member->UpdateTooltip(m_tooltip);
        }
    } else {
        m_menuIndicator->UpdateTooltip(m_tooltip);
    }
    // START_PLAY came before the dialog was opened, so it is repeated for this indicator alone.
    if (IsPlaying()) {
        m_menuIndicator->OnPlayStart();
    }
}

void CConningView::ResetTooltips()
{
    m_tooltip.RemoveAllTools();
    if (m_display) {
        m_display->AddTooltips(m_tooltip);
    }
}

void CConningView::OnEvent(CEvent* event)
{
    if (!m_display || !event) {
        return;
    }
    // Held values go out before the new event is handled, so an older one cannot overwrite a newer
    // UPDATE. RESET drops them instead, since they would be drawn only to be cleared.
    if (event->command == RESET) {
        m_held.clear();
    } else if (event->command != UPDATE_NON_SHOW) {
        DispatchHeld();
    }
    switch (event->command) {
    case UPDATE:
        if (event->HasValue()) {
            m_display->DispatchEvent(event);
        }
        break;
    // The state before a start, or at the time shown while stopped: drawn with the SHOW that follows.
    case UPDATE_NON_SHOW:
        if (event->HasValue()) {
            Hold(*event);
        }
        break;
    case SHOW:
        update();
        break;
    case RESET:
        m_display->ShowNoData();
        break;
    case START_PLAY:
        m_display->OnPlayStart();
        break;
    case STOP_PLAY:
        m_display->OnPlayStop();
        break;
    case PAUSE_SOUND:
        m_display->OnPlayPause();
        break;
    default:
        break;
    }
}

void CConningView::Hold(const CEvent& event)
{
    const auto same = std::find_if(m_held.begin(), m_held.end(),
                                   [&](const auto& held) { return held->address == event.address; });
    // Erasing and then appending moves the source to the end: A=1, B=5, A=2 leaves B=5, A=2.
    if (same != m_held.end()) {
        m_held.erase(same);
    }
    // A clone is kept because the caller's event need not outlive this call.
    m_held.emplace_back(event.Clone(false));
}

void CConningView::DispatchHeld()
{
    // The list is emptied before the first dispatch, so an event held meanwhile starts a new list
    // and does not disturb this loop.
    for (const std::unique_ptr<CEvent>& held : std::exchange(m_held, {})) {
        m_display->DispatchEvent(held.get());
    }
}

void CConningView::SetSizeIndex(int sizeIndex)
{
    if (PAGE_VIEW_DATA* page = Page()) {
        page->sizeIndex = sizeIndex > 4 ? 5 : sizeIndex;
    }
}

PAGE_VIEW_DATA* CConningView::Page() const
{
    return m_channel ? &m_channel->GetPageState() : nullptr;
}

void CConningView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_display) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    const QRect shown(0, 0, m_display->GetWidth(), m_display->GetHeight());
    const QRect area = event->rect().intersected(shown);
    // With a display of 400 by 300 and a paint area of 500 by 300, the whole area is filled first
    // and the display is then painted over its left 400 pixels, so the fill must stay ahead of
    // Paint.
    if (area != event->rect()) {
        painter.fillRect(event->rect(), ToQColor(m_display->GetWindowProperties().backgroundColour));
    }
    if (!area.isEmpty()) {
        m_display->Paint(painter, area);
    }
}

void CConningView::Relay(QPoint point, bool leftButtonDown)
{
    // A right press passes here too, which gives the context menu its position.
    m_lastMouse = point;
    m_tooltip.RelayEvent(point, leftButtonDown);
}

void CConningView::mousePressEvent(QMouseEvent* event)
{
    Relay(event->position().toPoint(), event->button() == Qt::LeftButton);
    CBaseWnd::mousePressEvent(event);
}

void CConningView::mouseMoveEvent(QMouseEvent* event)
{
    Relay(event->position().toPoint(), false);
    CBaseWnd::mouseMoveEvent(event);
}

void CConningView::mouseReleaseEvent(QMouseEvent* event)
{
    Relay(event->position().toPoint(), false);
    CBaseWnd::mouseReleaseEvent(event);
}

void CConningView::leaveEvent(QEvent* event)
{
    // No move events arrive once the pointer is outside, so the tooltip must be told separately.
    m_tooltip.MouseLeft();
    CBaseWnd::leaveEvent(event);
}
