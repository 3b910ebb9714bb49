/*
 * Builds and runs the frame around one data window on a desktop page: its border and caption, its
 * system menu, its size and its normal, maximized or minimized state. CreateDataWindowFrame makes
 * the frame and then, through RebuildSystemMenu, the data window inside it, and fits the frame to
 * the size that window prefers. Window style bits held in two fields decide the margins, and the
 * margins decide where the data window lies, so a style change goes through SetStyles, which lays
 * everything out again. Frames share one untouched copy of the platform menu, which lives as long
 * as there are frames.
 */
#include "shell/frame/child_wnd.h"

#include "channels/channel.h"
#include "channels/ui/base_wnd.h"
#include "core/channel_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/view_classes.h"
#include "events/event.h"
#include "instruments/ui/igraph_view.h"
#include "platform/codepage.h"
#include "platform/user_interface.h"
#include "shell/frame/arrange_windows.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sys_command.h"
#include "shell/geometry.h"
#include "shell/system_metrics.h"

#include <QMenu>
#include <algorithm>
#include <utility>

namespace {

// Width in pixels of a minimized frame; MinimizedGeometry works out its height from the caption
// and the border.
constexpr int kMinimizedWidth = 160;

// The system menu the platform gives a new child window with a system menu; 0 is a separator.
constexpr MenuEntry kPlatformSystemMenu[] = {
    {SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"}, {SC_SIZE, "&Size"},  {SC_MINIMIZE, "Mi&nimize"},
    {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},       {SC_CLOSE, "&Close"}};

// The frame's own system commands, in their menu order.
constexpr MenuEntry kFrameCommands[] = {{kScZoomUp, "Zoom &up"},         {kScZoomDown, "Zoom &down"},
                                        {kScZoomMax, "Zoom m&ax"},       {kScZoomMin, "Zoom m&in"},
                                        {kScFullScreen, "&Full screen"}, {kScSecondScreen, "&Second screen"},
                                        {kScCaption, "Ca&ption"}};

// The composite display's registry id: its frame is never sized by its borders.
constexpr int kCompositeViewId = 12;

// Frames alive, counted in the constructor and the destructor. The one that brings it to 0 deletes
// g_pristineMenu.
int g_frameCount = 0;
// Made by the first CreateDataWindowFrame and copied by BuildSystemMenu for each menu. It has no
// parent, so the last frame has to delete it.
QMenu* g_pristineMenu = nullptr;

// removeAction only takes the item out of the menu, so the item is deleted as well. An id that is
// not in the menu is ignored.
void RemoveItem(QMenu* menu, int id)
{
    if (QAction* item = FindCommandItem(menu, id)) {
        menu->removeAction(item);
        delete item;
    }
}

IChannelTypes* ChannelTypes()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetChannelTypes() : nullptr;
}

// Falls back to page 0 when there is no channels list to ask.
int ActivePageOf(const CChannel& channel)
{
    IZennorith* root = GetZennorith();
    const IVdbChannelsList* list = root ? root->GetChannelsList() : nullptr;
    return list ? list->GetActivePage(channel.GetPane()) : 0;
}

} // namespace

IViewClasses* CChildWnd::ViewClasses()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetViewClasses() : nullptr;
}

// The desktop becomes the Qt parent and so deletes the frame if it goes first; the destructor
// allows for that. GetCaptionFlag reads m_channel, which the initializer list has set by then. The
// frame stays hidden until its data window is made and fitted.
CChildWnd::CChildWnd(CMainFrame* mainFrame, CChannel* channel, CMainView* desktop)
    : QWidget(desktop), m_mainFrame(mainFrame), m_channel(channel), m_systemMenu(std::make_unique<QMenu>())
{
    ++g_frameCount;
    setObjectName(QString::number(kControlId));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Its items show what the frame can do at the time it opens, as the menu bar's do.
    connect(m_systemMenu.get(), &QMenu::aboutToShow, this, &CChildWnd::UpdateSystemMenuStates);
    m_style = WS_CHILD | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    m_exStyle = WS_EX_CLIENTEDGE;
    if (GetCaptionFlag()) {
        m_style |= WS_CAPTION;
        m_exStyle = (m_exStyle | WS_EX_WINDOWEDGE) & ~unsigned(WS_EX_DLGMODALFRAME);
    }
    hide();
}

// Returns null when the channel's pane has no desktop or when no data window of the kind can be
// made. Otherwise the desktop owns the frame, which comes back raised and activated.
CChildWnd* CChildWnd::CreateDataWindowFrame(CMainFrame* mainFrame, CChannel* channel, int viewKind)
{
    CMainView* desktop = mainFrame && channel ? mainFrame->GetPaneView(channel->GetPane()) : nullptr;
    if (!desktop) {
        return nullptr;
    }
    auto* frame = new CChildWnd(mainFrame, channel, desktop);
    const int page = ActivePageOf(*channel);
    const QPoint position = desktop->GetNextWindowPos(page);
    // The real size comes from the data window below.
    frame->setGeometry(position.x(), position.y(), std::max(0, 220 - position.x()),
                       std::max(0, 220 - position.y()));
    // Has to be there before RebuildSystemMenu, which copies it into the frame's own menu.
    if (!g_pristineMenu) {
        g_pristineMenu = new QMenu();
        QMenu platformMenu;
        AppendMenuEntries(&platformMenu, std::begin(kPlatformSystemMenu), std::end(kPlatformSystemMenu));
        CopyMenuItems(g_pristineMenu, &platformMenu, true);
    }
    // RebuildSystemMenu has put the former view kind back by now, so the destructor saves the
    // state with that kind. m_counted is still false, so the main frame is not told of the end of
    // a window it never counted.
    if (!frame->RebuildSystemMenu(viewKind)) {
        delete frame;
        return nullptr;
    }
    // ApplyFrameStyles changes these copies only. SetStyles then stores both values together and
    // lays out once, before FitToView measures the border.
    unsigned style = frame->m_style;
    unsigned exStyle = frame->m_exStyle;
    frame->ApplyFrameStyles(style, exStyle);
    frame->SetStyles(style, exStyle);
    frame->FitToView();
    mainFrame->OnDataWindowCreated();
    // From here on the end of the frame has to be reported to the main frame, by Destroy or by the
    // destructor.
    frame->m_counted = true;
    frame->m_fitIntoPage = true;

    // With a caption height of 20, (40, 40) is followed by (60, 60), and (300, 300) by (0, 0),
    // because 320 is past the limit of 300.
    desktop->SetNextWindowPos(page, NextCascadePosition(position, GetSystemMetrics().captionHeight));
    style = frame->m_style;
    exStyle = frame->m_exStyle;
    frame->ApplyFrameStyles(style, exStyle);
    frame->SetStyles(style, exStyle);
    frame->raise();
    frame->Activate();
    return frame;
}

// Reached in two ways: from Destroy, which has already reported and saved and has set m_destroyed,
// or by a plain delete, from the desktop or from a failed creation, where that work is done here.
CChildWnd::~CChildWnd()
{
    if (!m_destroyed) {
        // Gone with its desktop, or never made whole: what the frame's own destruction would have done.
        m_destroyed = true;
        if (m_channel) {
            m_channel->SaveViewState();
        }
        if (m_counted) {
            m_mainFrame->OnDataWindowDestroyed();
        }
    }
    // The data window goes while its frame is whole, and lets go of its channel while it is whole.
    if (m_view) {
        m_view->Destroy();
    }
    delete m_view;
    m_view = nullptr;
    // Comes after the view is deleted, since the view may use the channel until its end.
    if (m_channel) {
        m_channel->CloseWindowRef();
    }
    if (--g_frameCount == 0) {
        delete g_pristineMenu;
        g_pristineMenu = nullptr;
    }
}

// The range is checked before the kind is used as an index. A kind is offered when the channel's
// type supports it and the registry has a factory for it.
bool CChildWnd::IsKindOffered(const CChannel& channel, int kind)
{
    const IViewClasses* views = ViewClasses();
    const IChannelTypes* types = ChannelTypes();
    return views && types && kind >= 0 && kind < views->GetCount() &&
           types->SupportsView(channel.GetTypeKey(), kind) && views->HasViewFactory(kind);
}

// Null while no frame exists. The pointer must not be kept past the last frame, which deletes the
// menu.
const QMenu* CChildWnd::GetPristineMenu()
{
    return g_pristineMenu;
}

CMainView* CChildWnd::GetDesktop() const
{
    return qobject_cast<CMainView*>(parentWidget());
}

// The channel's own flag decides, unless m_fullScreenCaption forces the caption on.
bool CChildWnd::GetCaptionFlag() const
{
    return m_fullScreenCaption || (m_channel && m_channel->GetCaptionFlag());
}

int CChildWnd::GetZoomLevel() const
{
    return m_channel ? m_channel->GetPageState().sizeIndex : 1;
}

// ---- Creation, styles and the system menu ----

bool CChildWnd::RebuildSystemMenu(int kind)
{
    // Makes the data window first and the menu after it, because the menu depends on what the
    // window supports. m_view is overwritten without deleting what it held, so a caller that
    // changes the view has to deal with the former one first.
    IViewClasses* views = ViewClasses();
    if (!m_channel || !views || kind < 0 || kind >= views->GetCount()) {
        return false;
    }
    // The page state carries the new kind while the view is being made and gets the previous one
    // back if none comes of it.
    PAGE_VIEW_DATA& page = m_channel->GetPageState();
    const int previous = page.viewKind;
    page.viewKind = kind;
    QWidget* made = nullptr;
    CBaseWnd* view = nullptr;
    if (views->CreateView(m_channel, kind, this, made)) {
        // A widget that is not a CBaseWnd cannot serve as the data window: it is deleted and the
        // call fails as if nothing had been made.
        view = qobject_cast<CBaseWnd*>(made);
        if (!view) {
            delete made;
        }
    }
    if (!view) {
        page.viewKind = previous;
        return false;
    }
    view->SetViewClassIndex(kind);
    view->Create();
    // Windows that lay themselves out when asked for their size do it now; the frame fits them later.
    view->GetPreferredSize();
    // Set before the next calls, as FittedViewRect and BuildSystemMenu both read it.
    m_view = view;
    // Shown where the frame will fit it: a window shown at another size lays itself out for that size,
    // and a frame that lays it out again from inside that first size change goes unheard.
    view->setGeometry(FittedViewRect());
    view->show();
    BuildSystemMenu();
    // A window made while stopped starts empty: it shows the recording at the playback time.
    if (IEventLoader* loader = EventLoader()) {
        loader->ShowCurrentState(m_channel);
    }
    return true;
}

// Works on the caller's values and leaves the frame's fields alone. The last statement sets both
// edge bits whatever the branch, so what the caption decides in the end is WS_CAPTION and
// WS_EX_DLGMODALFRAME.
void CChildWnd::ApplyFrameStyles(unsigned& style, unsigned& exStyle) const
{
    if (GetCaptionFlag()) {
        style |= WS_CAPTION;
        exStyle = (exStyle | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE) & ~unsigned(WS_EX_DLGMODALFRAME);
    } else {
        style &= ~unsigned(WS_CAPTION);
        exStyle = (exStyle & ~unsigned(WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)) | WS_EX_DLGMODALFRAME;
    }
    const IViewClasses* views = ViewClasses();
    // Without a view the kind is -1, which fails the range check, and the frame gets the sizing
    // border.
    const int kind = m_view ? m_view->GetViewClassIndex() : -1;
    if (views && kind >= 0 && kind < views->GetCount() && views->GetId(kind) == kCompositeViewId) {
        style &= ~unsigned(WS_THICKFRAME);
    } else {
        style |= WS_THICKFRAME;
    }
    exStyle |= WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
}

void CChildWnd::SetStyle(unsigned style)
{
    SetStyles(style, m_exStyle);
}

void CChildWnd::SetExStyle(unsigned exStyle)
{
    SetStyles(m_style, exStyle);
}

// Both fields are stored before the layout, because ClientMargins reads them both. Calling it with
// the present values is a plain new layout and repaint, which RefreshFrame relies on.
void CChildWnd::SetStyles(unsigned style, unsigned exStyle)
{
    m_style = style;
    m_exStyle = exStyle;
    // The client area follows the styles at once, as the window system recomputes it.
    LayoutCaption();
    LayoutView();
    update();
}

// Starts again from the untouched platform menu, so items removed for one view are back for the
// next. Needs m_view, m_channel and g_pristineMenu.
void CChildWnd::BuildSystemMenu()
{
    QMenu* menu = m_systemMenu.get();
    CopyMenuItems(menu, g_pristineMenu, true);
    // Support for sizing decides the menu item and the sizing border together, so the two agree.
    if (m_view->SupportsSysCommand(SC_SIZE)) {
        SetStyle(m_style | WS_THICKFRAME);
    } else {
        RemoveItem(menu, SC_SIZE);
        SetStyle(m_style & ~unsigned(WS_THICKFRAME));
    }
    if (!m_view->SupportsSysCommand(SC_MINIMIZE)) {
        RemoveItem(menu, SC_MINIMIZE);
    }
    if (!m_view->SupportsSysCommand(SC_MAXIMIZE)) {
        RemoveItem(menu, SC_MAXIMIZE);
    }
    // Before the platform's separator and Close.
    const QList<QAction*> items = menu->actions();
    // The last but one item is the platform's separator: items[5] of the full seven, items[4] once
    // Size is removed. What is inserted before it keeps its order, and a null `before` would
    // append instead.
    QAction* before = items.size() >= 2 ? items[items.size() - 2] : nullptr;
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    SetCommandId(separator, kScSeparator);
    menu->insertAction(before, separator);
    for (const MenuEntry& entry : kFrameCommands) {
        if (m_view->SupportsSysCommand(entry.id)) {
            auto* item = new QAction(QString::fromLatin1(entry.text), menu);
            SetCommandId(item, entry.id);
            menu->insertAction(before, item);
        }
    }
    SetCommandId(menu->addSeparator(), kScSeparator);
    const IViewClasses* views = ViewClasses();
    const int current = m_view->GetViewClassIndex();
    for (int kind = 0; views && kind < views->GetCount(); ++kind) {
        if (IsKindOffered(*m_channel, kind)) {
            QAction* item = menu->addAction(FromCp1252(views->GetCaption(kind)));
            // UpdateSystemMenuStates turns this id back into the kind by dividing its distance
            // from kScViewClass by 16, so the two have to change together.
            SetCommandId(item, ViewClassCommand(kind));
            item->setCheckable(true);
            item->setChecked(kind == current);
            item->setEnabled(kind != current);
        }
    }
}

void CChildWnd::UpdateSystemMenuStates()
{
    const int current = m_view ? m_view->GetViewClassIndex() : -1;
    for (QAction* item : m_systemMenu->actions()) {
        const int id = GetCommandId(item);
        if (item->isSeparator()) {
            continue;
        }
        if (id == SC_SIZE || id == SC_MOVE) {
            item->setEnabled(IsMinimizedOrMaximized());
        } else if (id == kScZoomUp || id == kScZoomMax || id == kScZoomDown || id == kScZoomMin ||
                   id == kScCaption || id == kScFullScreen || id == kScSecondScreen || id == SC_MINIMIZE ||
                   id == SC_MAXIMIZE) {
            item->setEnabled(CanDoCommand(id));
        } else if (id >= kScViewClass && id < SC_SIZE) {
            // The ids are 16 apart: kScViewClass + 32 gives kind 2.
            const int kind = (id - kScViewClass) / 16;
            item->setEnabled(CanChangeViewClass(kind));
            item->setCheckable(true);
            item->setChecked(kind == current);
        }
        if (id == kScCaption || id == kScFullScreen) {
            item->setCheckable(true);
            item->setChecked(id == kScCaption ? GetCaptionFlag() : m_mainFrame->IsFullScreen());
        }
    }
}

void CChildWnd::RefreshFrame()
{
    UpdateSystemMenuStates();
    SetStyles(m_style, m_exStyle);
}

// ---- Sizes ----

int CChildWnd::FrameWidth() const
{
    // The border is as thick as the style says: the sizing border where the frame is sizable, the
    // dialog border otherwise. FrameHeight follows the same rule.
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    return IsSizable() ? metrics.frameWidth : metrics.dialogFrameWidth;
}

int CChildWnd::FrameHeight() const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    return IsSizable() ? metrics.frameHeight : metrics.dialogFrameHeight;
}

int CChildWnd::CaptionHeight() const
{
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared;
    // one of them alone is no caption.
    return (m_style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics().captionHeight : 0;
}

// With a border of 4, an edge of 2 and a caption of 20 the margins are 6 at the left, right and
// bottom and 26 at the top.
QMargins CChildWnd::ClientMargins() const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    const bool bordered = IsSizable() || CaptionHeight() > 0 || (m_exStyle & WS_EX_DLGMODALFRAME) != 0;
    const bool edged = (m_exStyle & WS_EX_CLIENTEDGE) != 0;
    const int x = (bordered ? FrameWidth() : 0) + (edged ? metrics.edgeWidth : 0);
    const int y = (bordered ? FrameHeight() : 0) + (edged ? metrics.edgeHeight : 0);
    return {x, y + CaptionHeight(), x, y};
}

QRect CChildWnd::GetClientRect() const
{
    if (IsMinimized()) {
        return {};
    }
    const QRect client = rect().marginsRemoved(ClientMargins());
    // A frame smaller than its margins would give a negative size: 8 wide less 6 on each side is
    // -4, which becomes 0.
    return QRect(client.topLeft(), client.size().expandedTo(QSize(0, 0)));
}

// The reverse of ClientMargins: with a border of 4, an edge of 2 and a caption of 20, a preferred
// 200 by 100 gives 212 by 132. Border and edge are added without a look at the styles, which
// agrees with ClientMargins as long as the styles come from ApplyFrameStyles.
QSize CChildWnd::CalcFrameSize() const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    const QSize preferred = m_view ? m_view->GetPreferredSize() : QSize(0, 0);
    return {preferred.width() + 2 * (FrameWidth() + metrics.edgeWidth),
            preferred.height() + 2 * (FrameHeight() + metrics.edgeHeight) + CaptionHeight()};
}

void CChildWnd::FitToView()
{
    // A minimized or maximized frame keeps its size, and only the view is laid out within it.
    if (IsMinimizedOrMaximized()) {
        LayoutView();
        return;
    }
    resize(CalcFrameSize());
    if (m_view) {
        // In a visible frame resize() has already run resizeEvent, which gave the view the whole
        // client area; this sets its preferred size.
        m_view->setGeometry(FittedViewRect());
    }
}

// The preferred size is used even where the client area is still smaller, as during creation, when
// the frame has only its provisional size.
QRect CChildWnd::FittedViewRect() const
{
    const QRect client = GetClientRect();
    if (!m_view || IsMinimizedOrMaximized()) {
        return client;
    }
    return {client.topLeft(), m_view->GetPreferredSize()};
}

// The margins are set anew at each call, since styles may have changed. A minimized frame hides
// its view, and the next layout in another state shows it again.
void CChildWnd::LayoutView()
{
    setContentsMargins(ClientMargins());
    if (!m_view) {
        return;
    }
    if (IsMinimized()) {
        m_view->hide();
        return;
    }
    m_view->setGeometry(GetClientRect());
    m_view->show();
}

CChildWnd::MinMaxInfo CChildWnd::GetMinMaxInfo() const
{
    MinMaxInfo info;
    if (m_fullScreenLook) {
        return info;
    }
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    // Negative, so that the borders of a maximized frame lie outside the desktop.
    info.maxPosition = QPoint(-metrics.frameWidth, -metrics.frameHeight);
    if (!m_view) {
        return info;
    }
    // The view's limits are for its own area, and this difference turns them into limits for the
    // frame: a fixed height of 100 with 32 of border and caption makes both limits 132. A fixed
    // extent takes precedence over the view's minimum and maximum.
    const QSize nonClient = size() - GetClientRect().size();
    if (m_view->HasFixedHeight()) {
        info.minTrackSize.setHeight(m_view->GetFixedHeight() + nonClient.height());
        info.maxTrackSize.setHeight(m_view->GetFixedHeight() + nonClient.height());
    } else {
        if (m_view->HasMaxHeight()) {
            info.maxTrackSize.setHeight(m_view->GetMaxHeight() + nonClient.height());
        }
        if (m_view->HasMinHeight()) {
            info.minTrackSize.setHeight(m_view->GetMinHeight() + nonClient.height());
        }
    }
    if (m_view->HasFixedWidth()) {
        info.minTrackSize.setWidth(m_view->GetFixedWidth() + nonClient.width());
        info.maxTrackSize.setWidth(m_view->GetFixedWidth() + nonClient.width());
    } else {
        if (m_view->HasMaxWidth()) {
            info.maxTrackSize.setWidth(m_view->GetMaxWidth() + nonClient.width());
        }
        if (m_view->HasMinWidth()) {
            info.minTrackSize.setWidth(m_view->GetMinWidth() + nonClient.width());
        }
    }
    return info;
}

QSize CChildWnd::BoundedSize(QSize size) const
{
    const MinMaxInfo limits = GetMinMaxInfo();
    // The maximum is applied last, so it wins if the two limits contradict each other.
    return size.expandedTo(limits.minTrackSize).boundedTo(limits.maxTrackSize);
}

QRect CChildWnd::MaximizedGeometry() const
{
    const CMainView* desktop = GetDesktop();
    const QSize area = desktop ? desktop->size() : size();
    const QPoint at = GetMinMaxInfo().maxPosition;
    // With a border of 4 on a desktop of 800 by 600 the frame lies at (-4, -4) and measures 808 by
    // 608, one border beyond each side.
    return {at, area + QSize(-2 * at.x(), -2 * at.y())};
}

// A bar in the lower left corner: with a caption of 20 and a border of 4 it is 28 high and starts
// at 572 on a desktop 600 high.
QRect CChildWnd::MinimizedGeometry() const
{
    const CMainView* desktop = GetDesktop();
    const int height = GetSystemMetrics().captionHeight + 2 * FrameHeight();
    return {0, (desktop ? desktop->height() : height) - height, kMinimizedWidth, height};
}

void CChildWnd::ShowMaximized()
{
    // Only a normal frame's geometry is kept. Coming from the minimized state, this would
    // otherwise store the bar as the place to restore to.
    if (!IsMinimizedOrMaximized()) {
        m_normalGeometry = geometry();
    }
    m_showState = SW_SHOWMAXIMIZED;
    setGeometry(MaximizedGeometry());
    LayoutCaption();
    LayoutView();
    show();
}

void CChildWnd::ShowRestored()
{
    if (!IsMinimizedOrMaximized()) {
        return;
    }
    // Set before setGeometry, because the layout that a size change sets off asks for the state.
    m_showState = SW_SHOWNORMAL;
    setGeometry(m_normalGeometry);
    LayoutCaption();
    LayoutView();
}

void CChildWnd::resizeEvent(QResizeEvent* event)
{
    LayoutCaption();
    LayoutView();
    // A data window that paints at once while it is laid out (a text window does) has the desktop
    // painted before Qt has noted the frame's new extent: what the old frame covered still counts as
    // covered then and keeps its pixels. The desktop paints that area again.
    if (QWidget* desktop = parentWidget(); desktop && isVisible()) {
        // Only the uncovered part is repainted: a frame going from 300 to 200 wide leaves a strip
        // of 100, and one that only grows leaves nothing.
        desktop->update(QRegion(QRect(pos(), event->oldSize())) - geometry());
    }
    QWidget::resizeEvent(event);
}

// ---- IChildFrame ----

void CChildWnd::Destroy()
{
    if (m_destroyed) {
        return;
    }
    // Stops a second call and tells the destructor that reporting and saving are done here. The
    // frame deletes itself at the end, so callers must not use it afterwards.
    m_destroyed = true;
    if (m_counted) {
        m_mainFrame->OnDataWindowDestroyed();
    }
    if (CMainView* desktop = GetDesktop()) {
        desktop->ClearActiveFrame(this);
    }
    if (m_channel) {
        m_channel->SaveViewState();
    }
    delete this;
}

void CChildWnd::PassToView(CEvent* event)
{
    if (!m_view || !event) {
        return;
    }
    // A JUMP event goes only to views that implement IGraphView; other events reach any view.
    if (event->command == JUMP && !dynamic_cast<IGraphView*>(m_view)) {
        return;
    }
    m_view->OnEvent(event);
}

WindowPlacement CChildWnd::GetPlacement() const
{
    // While this is set, the placement from outside full screen is reported instead of the present
    // geometry.
    if (m_outsideFullScreen) {
        return *m_outsideFullScreen;
    }
    const QRect normal = IsMinimizedOrMaximized() ? m_normalGeometry : geometry();
    WindowPlacement placement;
    placement.length = 44;
    placement.showCmd = m_showState;
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    placement.left = normal.left();
    placement.top = normal.top();
    // One past the last column: left 10 and width 200 give 210, where QRect::right() would give
    // 209. SetPlacement reads it back with ToQRect.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    return placement;
}

void CChildWnd::SetPlacement(const WindowPlacement& placement)
{
    // A window with a given place keeps it: the next Show does not shrink it into the page.
    m_fitIntoPage = false;
    QRect normal = ToQRect({placement.left, placement.top, placement.right, placement.bottom});
    // The size is the user's where the border sizes the frame, within what the window allows now.
    normal.setSize(IsSizable() ? BoundedSize(normal.size()) : CalcFrameSize());
    // The normal state and geometry come first, so that ShowMaximized takes this rectangle as the
    // one to restore to.
    m_showState = SW_SHOWNORMAL;
    setGeometry(normal);
    m_normalGeometry = normal;
    LayoutView();
    if (placement.showCmd == SW_SHOWMAXIMIZED) {
        ShowMaximized();
    } else if (placement.showCmd == SW_SHOWMINIMIZED) {
        DoDefaultSysCommand(SC_MINIMIZE);
    }
    if (placement.showCmd != 0) {
        show();
    }
}

void CChildWnd::Show()
{
    // A new window without a place of its own opens whole in its page: a page smaller than the window, as
    // on a small screen, makes it smaller, clear of the page tabs below.
    const QWidget* page = parentWidget();
    // exchange runs first and clears the flag even if a later condition fails, so the fitting is
    // considered at the first Show only.
    if (std::exchange(m_fitIntoPage, false) && !IsMinimizedOrMaximized() && page && page->isVisible() &&
        !page->rect().isEmpty()) {
        setGeometry(FittedWithin(geometry(), page->rect()));
    }
    show();
    update();
}

void CChildWnd::SetTitle(const std::string& title)
{
    setWindowTitle(FromCp1252(title));
    LayoutCaption();
    update();
}

void CChildWnd::RaiseToTop()
{
    raise();
}
