/*
 * Runs the frame around one channel's data window in the manner of a Win32 child window, keeping
 * style bits, caption, borders and system menu by hand on a QWidget. CreateDataWindowFrame makes
 * the frame, then its view, then the menu; from then on m_style, m_exStyle and m_showState decide
 * margins, caption parts, hit testing and painting. System commands go from OnSysCommand through
 * DoCommand, which asks CanDoCommand first, while context-menu items reach the view before
 * OnCommand's own cases. View kind, caption flag and zoom level belong to the channel, so they are
 * read from it each time.
 */
#include "shell/child_wnd.h"

#include "channels/channel.h"
#include "channels/ui/base_wnd.h"
#include "channels/ui/imap_view.h"
#include "channels/ui/itext_view.h"
#include "core/channel_types.h"
#include "core/cmd_ui.h"
#include "core/ievent_loader.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/view_classes.h"
#include "dialogs/idialogs.h"
#include "events/event.h"
#include "instruments/ui/igraph_trace.h"
#include "instruments/ui/igraph_view.h"
#include "instruments/ui/imulty_graph_view.h"
#include "platform/codepage.h"
#include "platform/user_interface.h"
#include "shell/app_resources.h"
#include "shell/arrange_windows.h"
#include "shell/colors.h"
#include "shell/frame_drawing.h"
#include "shell/geometry.h"
#include "shell/main_frame.h"
#include "shell/main_view.h"
#include "shell/sys_command.h"
#include "shell/system_metrics.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// Zoom levels run from 1 to this value; NextZoomLevel clamps to that range and CanDoCommand
// disables the commands at either end.
constexpr int kMaxZoom = 7;
// Pixels. The height of a minimised frame is worked out from the metrics in MinimizedGeometry
// instead.
constexpr int kMinimizedWidth = 160;

// A row of the constant menu tables below. The text is Latin-1 with & before the shortcut letter,
// and may be null only in a separator row, where FillMenu does not read it.
struct MenuEntry
{
    int id;
    const char* text;
};

// The system menu the platform gives a new child window with a system menu; 0 is a separator.
constexpr MenuEntry kPlatformSystemMenu[] = {
    {SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"}, {SC_SIZE, "&Size"},  {SC_MINIMIZE, "Mi&nimize"},
    {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},       {SC_CLOSE, "&Close"}};

// Menu 164.
constexpr MenuEntry kFrameMenu[] = {{CChildWnd::kFullScreenItem, "Full screen"},
                                    {CChildWnd::kCaptionItem, "Caption"},
                                    {CChildWnd::kPropertiesItem, "Properties..."}};

// The frame's own system commands, in their menu order.
constexpr MenuEntry kFrameCommands[] = {{kScZoomUp, "Zoom &up"},         {kScZoomDown, "Zoom &down"},
                                        {kScZoomMax, "Zoom m&ax"},       {kScZoomMin, "Zoom m&in"},
                                        {kScFullScreen, "&Full screen"}, {kScSecondScreen, "&Second screen"},
                                        {kScCaption, "Ca&ption"}};

// The context-menu items the frame carries out through a dialog, and the dialog's number.
constexpr std::pair<int, int> kDialogItems[] = {{CChildWnd::kPropertiesItem, 187},
                                                {CChildWnd::kYAxisRange, 166},
                                                {CChildWnd::kBufferSize, 183},
                                                {CChildWnd::kMapRange, 1379}};

// The graph toolbar's commands, in the order of the data window's update operations.
constexpr int kGraphCommands[] = {32878, 32944, 32941, 32943, 32953, 32951, 32949, 32952};

// The composite display's registry id: its frame is never sized by its borders.
constexpr int kCompositeViewId = 12;

// Shared by all frames: the constructor counts up and the destructor down, and the last frame to
// go frees g_pristineMenu. The next frame created after that builds the menu again.
int g_frameCount = 0;
QMenu* g_pristineMenu = nullptr;

// Appends the rows from first up to, but not including, last. Each action carries its command id,
// which is how FindItem and the update code recognise it later, whatever its text or position.
void FillMenu(QMenu* menu, const MenuEntry* first, const MenuEntry* last)
{
    for (const MenuEntry* entry = first; entry != last; ++entry) {
        if (entry->id == 0) {
            menu->addSeparator();
        } else {
            SetCommandId(menu->addAction(QString::fromLatin1(entry->text)), entry->id);
        }
    }
}

// Separators are passed over because they can carry an id too (kScSeparator). Returns null when
// the menu has no such item, so callers test the result before using it.
QAction* FindItem(const QMenu* menu, int id)
{
    const QList<QAction*> actions = menu->actions();
    const auto it = std::find_if(actions.begin(), actions.end(), [id](const QAction* a) {
        return !a->isSeparator() && GetCommandId(a) == id;
    });
    return it == actions.end() ? nullptr : *it;
}

// removeAction only takes the action off the menu and leaves it alive, so it is deleted as well.
// An id that is not in the menu is ignored.
void RemoveItem(QMenu* menu, int id)
{
    if (QAction* item = FindItem(menu, id)) {
        menu->removeAction(item);
        delete item;
    }
}

// Null while the program's root object does not exist, as for ChannelTypes() below. Callers treat
// that as having no view kinds at all.
IViewClasses* ViewClasses()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetViewClasses() : nullptr;
}

IChannelTypes* ChannelTypes()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetChannelTypes() : nullptr;
}

// The page now shown in the channel's pane, or 0 when there is no channels list to ask.
int ActivePageOf(const CChannel& channel)
{
    IZennorith* root = GetZennorith();
    const IVdbChannelsList* list = root ? root->GetChannelsList() : nullptr;
    return list ? list->GetActivePage(channel.GetPane()) : 0;
}

QColor SysColor(int index)
{
    return GetSysColor(index);
}

} // namespace

// Colour i of a run of n that starts at a and ends at b, both included. With n = 5 and i = 1, a
// channel going from 0 to 200 gives 0 * 3 / 4 + 200 * 1 / 4 = 50. Positions before the run or an
// empty run give a, positions past it give b.
COLORREF BlendColor(COLORREF a, COLORREF b, int n, int i)
{
    if (n <= 0 || i < 0) {
        return a;
    }
    if (i >= n) {
        return b;
    }
    const auto blend = [n, i](unsigned x, unsigned y) {
        // A run of one colour has no steps to divide by, so it takes the middle of the two and the
        // division by n - 1 below never sees zero.
        if (n == 1) {
            return (x + y) / 2;
        }
        const auto steps = unsigned(n - 1);
        return x * (steps - unsigned(i)) / steps + y * unsigned(i) / steps;
    };
    return RGB(int(blend(unsigned(GetRValue(a)), unsigned(GetRValue(b)))),
               int(blend(unsigned(GetGValue(a)), unsigned(GetGValue(b)))),
               int(blend(unsigned(GetBValue(a)), unsigned(GetBValue(b)))));
}

// The desktop becomes the Qt parent and so deletes any frame still alive when it goes itself. The
// view is not made here: a frame without m_view is a valid state that the methods below test for.
CChildWnd::CChildWnd(CMainFrame* mainFrame, CChannel* channel, CMainView* desktop)
    : QWidget(desktop), m_mainFrame(mainFrame), m_channel(channel), m_systemMenu(std::make_unique<QMenu>())
{
    ++g_frameCount;
    setObjectName(QString::number(kControlId));
    // Without tracking, Qt sends move events only while a button is down, and mouseMoveEvent could
    // not change the cursor over the sizing borders.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    m_style = WS_CHILD | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    m_exStyle = WS_EX_CLIENTEDGE;
    // Works already here because m_channel is set in the initialiser list. The styles are written
    // directly, as there is nothing to lay out yet; later changes go through SetStyles.
    if (GetCaptionFlag()) {
        m_style |= WS_CAPTION;
        m_exStyle = (m_exStyle | WS_EX_WINDOWEDGE) & ~unsigned(WS_EX_DLGMODALFRAME);
    }
    // An explicit hide keeps Qt from showing the frame together with its parent. It stays
    // invisible until Show(), SetPlacement() or ShowMaximized().
    hide();
}

// Returns null, with nothing left behind, when the channel's pane has no desktop or the view
// cannot be made. The frame it returns is active and on top of its siblings but still hidden; the
// caller shows it.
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
    // Must exist before RebuildSystemMenu, because BuildSystemMenu copies it into the frame's own
    // menu. It is made once and then shared by later frames.
    if (!g_pristineMenu) {
        g_pristineMenu = new QMenu();
        QMenu platformMenu;
        FillMenu(&platformMenu, std::begin(kPlatformSystemMenu), std::end(kPlatformSystemMenu));
        CopyMenuItems(g_pristineMenu, &platformMenu, true);
    }
    if (!frame->RebuildSystemMenu(viewKind)) {
        // The destructor cleans up the half-made frame. m_counted is still false, so the main
        // frame is not told of the loss of a window it never heard of.
        delete frame;
        return nullptr;
    }
    unsigned style = frame->m_style;
    unsigned exStyle = frame->m_exStyle;
    frame->ApplyFrameStyles(style, exStyle);
    frame->SetStyles(style, exStyle);
    frame->FitToView();
    mainFrame->OnDataWindowCreated();
    // Set only after the main frame has been told, so that each OnDataWindowCreated is matched by
    // one OnDataWindowDestroyed, from Destroy() or from the destructor.
    frame->m_counted = true;

    // Steps on from the position this frame was given, not from where it is now, and only after
    // success, so a failed creation does not use up a place in the cascade.
    desktop->SetNextWindowPos(page, NextCascadePosition(position, GetSystemMetrics().captionHeight));
    style = frame->m_style;
    exStyle = frame->m_exStyle;
    frame->ApplyFrameStyles(style, exStyle);
    frame->SetStyles(style, exStyle);
    frame->raise();
    frame->Activate();
    return frame;
}

// Reached either from Destroy(), which has then done the reporting and set m_destroyed, or
// straight from Qt when the parent goes. The second way makes up for the skipped steps but leaves
// out ClearActiveFrame: while QWidget's destructor deletes its children, the CMainView part of the
// parent is already gone.
CChildWnd::~CChildWnd()
{
    if (!m_destroyed) {
        // Gone with its desktop, or never made whole: what the frame's own destruction would have done.
        m_destroyed = true;
        // Comes before the view is destroyed below, while the channel's window still exists to
        // take the state from.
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
    // The last use of the channel, made once its window no longer exists.
    if (m_channel) {
        m_channel->CloseWindowRef();
    }
    if (--g_frameCount == 0) {
        delete g_pristineMenu;
        g_pristineMenu = nullptr;
    }
}

// The range test stands before the calls that take the kind, so any integer may be passed,
// including -1 for no view. A kind is offered only when the channel's type supports it and a
// factory for it is registered.
bool CChildWnd::IsKindOffered(const CChannel& channel, int kind)
{
    const IViewClasses* views = ViewClasses();
    const IChannelTypes* types = ChannelTypes();
    return views && types && kind >= 0 && kind < views->GetCount() &&
           types->SupportsView(channel.GetTypeKey(), kind) && views->HasViewFactory(kind);
}

const QMenu* CChildWnd::GetPristineMenu()
{
    return g_pristineMenu;
}

// Null when the parent is missing or is not a CMainView, which is why the geometry and activation
// code has a fallback for having no desktop.
CMainView* CChildWnd::GetDesktop() const
{
    return qobject_cast<CMainView*>(parentWidget());
}

bool CChildWnd::GetCaptionFlag() const
{
    return m_channel && m_channel->GetCaptionFlag();
}

// A frame without a channel counts as being at the lowest level, 1.
int CChildWnd::GetZoomLevel() const
{
    return m_channel ? m_channel->GetPageState().sizeIndex : 1;
}

// ---- Creation, styles and the system menu ----

bool CChildWnd::RebuildSystemMenu(int kind)
{
    // Makes a view of this kind, puts it into m_view and builds the menu to match. The former
    // m_view is overwritten, not deleted: ChangeViewClass keeps its own pointer to it. On false,
    // m_view and the page's view kind are as they were before.
    IViewClasses* views = ViewClasses();
    if (!m_channel || !views || kind < 0 || kind >= views->GetCount()) {
        return false;
    }
    PAGE_VIEW_DATA& page = m_channel->GetPageState();
    const int previous = page.viewKind;
    // Written before CreateView so that the page already names the new kind while the window is
    // being made. The old value is put back if that fails.
    page.viewKind = kind;
    QWidget* made = nullptr;
    CBaseWnd* view = nullptr;
    if (views->CreateView(m_channel, kind, this, made)) {
        view = qobject_cast<CBaseWnd*>(made);
        // The factory made a widget, but not a CBaseWnd. The frame cannot drive it, so it is
        // deleted and the call counts as failed.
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
    m_view = view;
    view->show();
    BuildSystemMenu();
    return true;
}

// Changes only the two values passed in; the caller hands them to SetStyles to take effect. Needs
// m_view to be set for the composite display to be recognised, since without a view the sizing
// border is switched on.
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
    const int kind = m_view ? m_view->GetViewClassIndex() : -1;
    if (views && kind >= 0 && kind < views->GetCount() && views->GetId(kind) == kCompositeViewId) {
        style &= ~unsigned(WS_THICKFRAME);
    } else {
        style |= WS_THICKFRAME;
    }
    // Both edges end up on whatever the branches above chose, so the extended style of a frame
    // without caption differs from that of a captioned one just by WS_EX_DLGMODALFRAME.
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

// After the constructor, every style change passes through here. Margins, caption parts and the
// view's rectangle are all derived from the two style words, so setting a member directly would
// leave the layout and hit testing on the old styles.
void CChildWnd::SetStyles(unsigned style, unsigned exStyle)
{
    m_style = style;
    m_exStyle = exStyle;
    // The client area follows the styles at once, as the window system recomputes it.
    LayoutCaption();
    LayoutView();
    update();
}

// Needs m_view and g_pristineMenu. Starts from the platform's items, drops those the view does not
// support, then adds the frame's own commands before Close and the view kinds after it.
void CChildWnd::BuildSystemMenu()
{
    QMenu* menu = m_systemMenu.get();
    CopyMenuItems(menu, g_pristineMenu, true);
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
    // Taken after the removals, as they shift the positions. The platform menu ends in a separator
    // and Close, so the last but one item is that separator; a null here makes insertAction append
    // instead.
    QAction* before = items.size() >= 2 ? items[items.size() - 2] : nullptr;
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    // Separators added by the frame get an id of their own, which FindItem and
    // UpdateSystemMenuStates pass over by testing isSeparator() first.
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
            // View kinds get ids 16 apart because OnSysCommand clears the low four bits of a
            // command. The current kind is checked and disabled, so it cannot be chosen again.
            SetCommandId(item, ViewClassCommand(kind));
            item->setCheckable(true);
            item->setChecked(kind == current);
            item->setEnabled(kind != current);
        }
    }
}

// Refreshes the items in place from the present state without adding or removing any; after a
// change of view BuildSystemMenu has to run instead. RefreshFrame calls this after each command
// and before the menu opens.
void CChildWnd::UpdateSystemMenuStates()
{
    const int current = m_view ? m_view->GetViewClassIndex() : -1;
    for (QAction* item : m_systemMenu->actions()) {
        const int id = GetCommandId(item);
        if (item->isSeparator() || id == kScSecondScreen) {
            continue;
        }
        if (id == SC_SIZE || id == SC_MOVE) {
            item->setEnabled(IsMinimizedOrMaximized());
        } else if (id == kScZoomUp || id == kScZoomMax || id == kScZoomDown || id == kScZoomMin ||
                   id == kScCaption || id == kScFullScreen || id == SC_MINIMIZE || id == SC_MAXIMIZE) {
            item->setEnabled(CanDoCommand(id));
        } else if (id >= kScViewClass && id < SC_SIZE) {
            // Undoes ViewClassCommand: an id 48 above kScViewClass is kind 3. The upper limit
            // SC_SIZE keeps the platform's own commands from being read as view kinds.
            const int kind = (id - kScViewClass) / 16;
            item->setEnabled(CanChangeViewClass(kind));
            item->setCheckable(true);
            item->setChecked(kind == current);
        }
        // These two are switches, so besides being enabled or not they show a check mark for the
        // current state of the caption and of full screen.
        if (id == kScCaption || id == kScFullScreen) {
            item->setCheckable(true);
            item->setChecked(id == kScCaption ? GetCaptionFlag() : m_mainFrame->IsFullScreen());
        }
    }
}

// Setting the unchanged styles again looks idle, but SetStyles also lays out caption and view and
// repaints, which is needed after the show state or the view has changed.
void CChildWnd::RefreshFrame()
{
    UpdateSystemMenuStates();
    SetStyles(m_style, m_exStyle);
}

// ---- Sizes ----

int CChildWnd::FrameWidth() const
{
    // A sizable frame has the thick border's width and any other the dialog border's. HitTest,
    // LayoutCaption and ClientMargins use the same value, which keeps the painted border and the
    // sizing zone together.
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
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // plain non-zero test would take a frame with just a border for a captioned one.
    return (m_style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics().captionHeight : 0;
}

// Left, top, right and bottom space outside the client area. With a frame of 4, an edge of 2 and a
// caption of 18 pixels the result is 6, 24, 6, 6: the caption adds to the top only.
QMargins CChildWnd::ClientMargins() const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    const bool bordered = IsSizable() || CaptionHeight() > 0 || (m_exStyle & WS_EX_DLGMODALFRAME) != 0;
    const bool edged = (m_exStyle & WS_EX_CLIENTEDGE) != 0;
    const int x = (bordered ? FrameWidth() : 0) + (edged ? metrics.edgeWidth : 0);
    const int y = (bordered ? FrameHeight() : 0) + (edged ? metrics.edgeHeight : 0);
    return {x, y + CaptionHeight(), x, y};
}

// In the frame's own coordinates. Empty when minimised, and never of negative size: a frame
// smaller than its margins gives width or height 0.
QRect CChildWnd::GetClientRect() const
{
    if (IsMinimized()) {
        return {};
    }
    const QRect client = rect().marginsRemoved(ClientMargins());
    return QRect(client.topLeft(), client.size().expandedTo(QSize(0, 0)));
}

// Size that gives the view its preferred size. A view of 200 x 100 with a frame of 4, an edge of 2
// and a caption of 18 needs 212 x 130. The edge is counted without looking at m_exStyle, in step
// with ApplyFrameStyles, which switches it on for every frame.
QSize CChildWnd::CalcFrameSize() const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    const QSize preferred = m_view ? m_view->GetPreferredSize() : QSize(0, 0);
    return {preferred.width() + 2 * (FrameWidth() + metrics.edgeWidth),
            preferred.height() + 2 * (FrameHeight() + metrics.edgeHeight) + CaptionHeight()};
}

// Gives the frame the size its view prefers. A minimised or maximised frame keeps its size, as
// that comes from the desktop, and only has its view placed again.
void CChildWnd::FitToView()
{
    if (IsMinimizedOrMaximized()) {
        LayoutView();
        return;
    }
    resize(CalcFrameSize());
    if (m_view) {
        // Placed here directly because Qt holds back the resize event of a hidden widget until it
        // is shown, so resizeEvent cannot be relied on to do it.
        m_view->setGeometry(QRect(GetClientRect().topLeft(), m_view->GetPreferredSize()));
    }
}

// Fills the client area with the view. A minimised frame hides its view, and the next layout in
// another state shows it again, so m_showState must be set before this is called.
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

// Limits for the frame's outer size and the corner of a maximised frame. The view states its
// limits for the client area, so the non-client part is added to each. In full-screen look the
// defaults of MinMaxInfo apply and the view's limits are not asked for.
CChildWnd::MinMaxInfo CChildWnd::GetMinMaxInfo() const
{
    MinMaxInfo info;
    if (m_fullScreenLook) {
        return info;
    }
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    info.maxPosition = QPoint(-metrics.frameWidth, -metrics.frameHeight);
    if (!m_view) {
        return info;
    }
    // Measured from the frame as it stands rather than from the metrics. With 30 pixels of border
    // and caption, a view of fixed height 60 gets 90 as both minimum and maximum, so dragging
    // cannot change it.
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

// Lets the borders fall outside the desktop. With a frame of 4 on a desktop of 800 x 600, the
// corner is at (-4, -4) and the size 808 x 608, so the inside of the border meets the desktop's
// edges.
QRect CChildWnd::MaximizedGeometry() const
{
    const CMainView* desktop = GetDesktop();
    const QSize area = desktop ? desktop->size() : size();
    const QPoint at = GetMinMaxInfo().maxPosition;
    return {at, area + QSize(-2 * at.x(), -2 * at.y())};
}

// A bar in the desktop's lower left corner, just high enough for caption and borders. On a desktop
// 600 high, with a caption of 18 and a frame of 4, it is 26 high and starts at y = 574.
QRect CChildWnd::MinimizedGeometry() const
{
    const CMainView* desktop = GetDesktop();
    const int height = GetSystemMetrics().captionHeight + 2 * FrameHeight();
    return {0, (desktop ? desktop->height() : height) - height, kMinimizedWidth, height};
}

void CChildWnd::ShowMaximized()
{
    // Remembers the geometry only when leaving the normal state. Going from minimised to maximised
    // would otherwise store the little bar as the place to restore to.
    if (!IsMinimizedOrMaximized()) {
        m_normalGeometry = geometry();
    }
    m_showState = SW_SHOWMAXIMIZED;
    setGeometry(MaximizedGeometry());
    LayoutCaption();
    LayoutView();
    show();
}

// Goes back to m_normalGeometry from either state. Without the early return a normal frame would
// jump to whatever geometry was last remembered.
void CChildWnd::ShowRestored()
{
    if (!IsMinimizedOrMaximized()) {
        return;
    }
    m_showState = SW_SHOWNORMAL;
    setGeometry(m_normalGeometry);
    LayoutCaption();
    LayoutView();
}

void CChildWnd::resizeEvent(QResizeEvent* event)
{
    LayoutCaption();
    LayoutView();
    QWidget::resizeEvent(event);
}

// ---- IChildFrame ----

void CChildWnd::Destroy()
{
    // A second call does nothing, and the flag also tells the destructor that the steps here are
    // done. They happen while the view and the desktop are still whole.
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    if (m_counted) {
        m_mainFrame->OnDataWindowDestroyed();
    }
    if (CMainView* desktop = GetDesktop()) {
        // The desktop must drop its pointer before the frame is deleted, because IsActiveFrame and
        // Activate go through it for the other frames.
        desktop->ClearActiveFrame(this);
    }
    if (m_channel) {
        m_channel->SaveViewState();
    }
    // The frame must have been made with new, and callers may not touch it after this call.
    delete this;
}

// Hands an event on to the view. JUMP goes to graph windows only; other commands reach a view of
// any kind. The frame keeps no hold on the event.
void CChildWnd::PassToView(CEvent* event)
{
    if (!m_view || !event) {
        return;
    }
    if (event->command == JUMP && !dynamic_cast<IGraphView*>(m_view)) {
        return;
    }
    m_view->OnEvent(event);
}

WindowPlacement CChildWnd::GetPlacement() const
{
    // Reports where the frame goes when restored, not its minimised or maximised rectangle, so
    // that SetPlacement can bring back both that place and the state.
    const QRect normal = IsMinimizedOrMaximized() ? m_normalGeometry : geometry();
    WindowPlacement placement;
    placement.length = 44;
    placement.showCmd = m_showState;
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    placement.left = normal.left();
    placement.top = normal.top();
    // Left plus width, since the placement's right and bottom lie one past the last pixel, while
    // QRect::right() is the last pixel itself. A frame at 10 with width 100 gives 110, not 109.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    return placement;
}

void CChildWnd::SetPlacement(const WindowPlacement& placement)
{
    const QRect normal = ToQRect({placement.left, placement.top, placement.right, placement.bottom});
    // Back to normal first, so that ShowMaximized or the minimising below stores the given
    // rectangle as the one to restore, whatever state the frame was in before.
    m_showState = SW_SHOWNORMAL;
    setGeometry(normal);
    m_normalGeometry = normal;
    if (placement.showCmd == SW_SHOWMAXIMIZED) {
        ShowMaximized();
    } else if (placement.showCmd == SW_SHOWMINIMIZED) {
        // Goes round CanDoCommand on purpose of the saved state: a placement is applied even where
        // the user could not give the command.
        DoDefaultSysCommand(SC_MINIMIZE);
    }
    // 0 is SW_HIDE: such a placement sets the geometry without making a hidden frame visible.
    if (placement.showCmd != 0) {
        show();
    }
}

void CChildWnd::Show()
{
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

// ---- Commands ----

bool CChildWnd::CanDoCommand(int id) const
{
    // The view has a veto on each command. What remains below are the frame's own conditions, and
    // an id not listed there is refused.
    if (!m_view || !m_view->SupportsSysCommand(id)) {
        return false;
    }
    // Bit 2 is set in SW_SHOWMINIMIZED (2) and SW_SHOWMAXIMIZED (3) but not in SW_SHOWNORMAL (1),
    // so one test covers both. Zooming and switching the caption need the normal state.
    const bool normal = (m_showState & 2) == 0;
    const IViewClasses* views = ViewClasses();
    const int kind = m_view->GetViewClassIndex();
    const bool zoomable = normal && views && kind >= 0 && kind < views->GetCount() && !views->HasNoZoom(kind);
    const int level = GetZoomLevel();
    switch (id) {
    case kScZoomUp:
    case kScZoomMax:
        return level < kMaxZoom && zoomable;
    case kScZoomDown:
    case kScZoomMin:
        return level > 1 && zoomable;
    case kScFullScreen:
    case kScSecondScreen:
        return true;
    case kScCaption:
        return normal;
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
        // Minimising, maximising and restoring depend on the caption flag, not on the current show
        // state.
        return GetCaptionFlag();
    default:
        return false;
    }
}

// Stays within 1 to kMaxZoom: zooming up from 7 gives 7, down from 1 gives 1. Any other command
// keeps the level.
int CChildWnd::NextZoomLevel(int id) const
{
    const int level = GetZoomLevel();
    switch (id) {
    case kScZoomUp:
        return std::min(level + 1, kMaxZoom);
    case kScZoomDown:
        return std::max(level - 1, 1);
    case kScZoomMax:
        return kMaxZoom;
    case kScZoomMin:
        return 1;
    default:
        return level;
    }
}

// Carries out one command if it is allowed now and otherwise does nothing. Menus, caption buttons
// and keys all end here, so none of them has to check for itself.
void CChildWnd::DoCommand(int id)
{
    if (!CanDoCommand(id)) {
        return;
    }
    // Set by commands that change the size the view wants or the frame's surroundings. Fitting
    // comes after the change and before RefreshFrame, which lays out with the new size.
    bool fit = false;
    switch (id) {
    case kScCaption:
        ShowCaption(!GetCaptionFlag());
        fit = true;
        break;
    case SC_RESTORE:
        DoDefaultSysCommand(SC_RESTORE);
        fit = true;
        break;
    case kScFullScreen:
        m_mainFrame->SetFullScreen(6);
        break;
    case kScSecondScreen:
        m_mainFrame->SecondScreen(6);
        // Leaves at once, without the refresh the other commands end with.
        return;
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
        DoDefaultSysCommand(id);
        break;
    default: {
        const int level = NextZoomLevel(id);
        // The four zoom commands arrive here. When the view cannot take the new level, the request
        // goes to the main frame's full-screen switch instead and the level stays.
        if (m_view->CanSetSizeIndex(level)) {
            m_view->SetSizeIndex(level);
            fit = true;
        } else {
            m_mainFrame->SetFullScreen(6);
        }
        break;
    }
    }
    if (fit) {
        FitToView();
    }
    RefreshFrame();
}

// Changes the show state without asking CanDoCommand, so it serves both DoCommand, which has
// asked, and SetPlacement, which must not. Restoring a normal frame has no effect.
void CChildWnd::DoDefaultSysCommand(int command)
{
    switch (command) {
    case SC_MINIMIZE:
        if (!IsMinimizedOrMaximized()) {
            m_normalGeometry = geometry();
        }
        m_showState = SW_SHOWMINIMIZED;
        setGeometry(MinimizedGeometry());
        LayoutCaption();
        LayoutView();
        break;
    case SC_MAXIMIZE:
        ShowMaximized();
        break;
    case SC_RESTORE:
        ShowRestored();
        break;
    default:
        break;
    }
}

void CChildWnd::OnSysCommand(int command)
{
    // Win32 keeps the low four bits of a system command for its own use, so they are cleared
    // before comparing. The frame's command ids must therefore be multiples of 16.
    const int id = command & 0xFFF0;
    const IViewClasses* views = ViewClasses();
    const int count = views ? views->GetCount() : 0;
    // The upper limit is the command one past the last registered kind, so with no registry the
    // range is empty and nothing is taken for a view kind.
    if (id >= kScViewClass && id < ViewClassCommand(count)) {
        const int kind = (id - kScViewClass) / 16;
        if (CanChangeViewClass(kind)) {
            IEventLoader* loader = EventLoader();
            if (loader) {
                // Event loading is suspended while one view is replaced by another. It is resumed
                // whether or not the change succeeded, since the result is not looked at.
                loader->Suspend(true);
            }
            ChangeViewClass(kind);
            if (loader) {
                loader->Suspend(false);
            }
        }
        return;
    }
    switch (id) {
    case kScZoomUp:
    case kScZoomDown:
    case kScZoomMax:
    case kScZoomMin:
    case kScFullScreen:
    case kScCaption:
    case kScSecondScreen:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
        DoCommand(id);
        break;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: {
        // Full screen is left before the order of the windows changes. Afterwards it is entered
        // again only if the frame that NextFrameChild returns supports it; otherwise the program
        // stays out of full screen.
        CMainFrame* mainFrame = m_mainFrame;
        const bool fullScreen = mainFrame->IsFullScreen();
        if (fullScreen) {
            mainFrame->SetFullScreen(6);
        }
        MoveToNextWindow(id == SC_NEXTWINDOW);
        if (fullScreen) {
            CChildWnd* first = mainFrame->NextFrameChild(false);
            if (first && first->CanDoCommand(kScFullScreen)) {
                mainFrame->SetFullScreen(6);
            }
        }
        break;
    }
    case SC_CLOSE:
        // The frame is gone afterwards.
        Destroy();
        break;
    default:
        break;
    }
}

void CChildWnd::MoveToNextWindow(bool next)
{
    CMainView* desktop = GetDesktop();
    const std::vector<CChildWnd*> windows = desktop ? desktop->DataWindows() : std::vector<CChildWnd*>();
    // With fewer than two windows there is nothing to step to.
    if (windows.size() < 2) {
        return;
    }
    // As the window system steps through child windows: the top one goes to the bottom and the
    // next comes up, or the bottom one comes up.
    CChildWnd* chosen = next ? windows[1] : windows.back();
    if (next) {
        windows.front()->lower();
    }
    chosen->raise();
    chosen->Activate();
}

void CChildWnd::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+F6 and Ctrl+Shift+F6 step through the data windows, as the platform's keys for it.
    if (event->key() == Qt::Key_F6 && (event->modifiers() & Qt::ControlModifier)) {
        // The event is not passed on to QWidget, so the stepping keys do not travel further up to
        // the parent.
        OnSysCommand((event->modifiers() & Qt::ShiftModifier) ? SC_PREVWINDOW : SC_NEXTWINDOW);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CChildWnd::CanChangeViewClass(int kind) const
{
    if (!m_channel || !IsKindOffered(*m_channel, kind)) {
        return false;
    }
    // Without a view, the kind stored in the page counts as the current one.
    const int current = m_view ? m_view->GetViewClassIndex() : m_channel->GetPageState().viewKind;
    return kind != current;
}

// Replaces the view by one of another kind and keeps the old one if that fails. Order matters:
// full screen is left first, the old view is detached before the new one is made, and the frame is
// enabled again before full screen comes back. Returns whether the view was changed.
bool CChildWnd::ChangeViewClass(int kind)
{
    if (!CanChangeViewClass(kind)) {
        return false;
    }
    CBaseWnd* old = m_view;
    // The old view takes no input and draws nothing while it is being replaced. If the change
    // fails it is still m_view, and the common part below switches it on again.
    if (old) {
        old->setUpdatesEnabled(false);
        old->setEnabled(false);
    }
    setEnabled(false);
    // Kept because the call that follows changes what IsFullScreen() answers, and the end of the
    // method must know how it began.
    const bool wasFullScreen = m_mainFrame->IsFullScreen();
    if (wasFullScreen) {
        m_mainFrame->SetFullScreen(6);
    }
    bool changed = false;
    if (!old) {
        changed = RebuildSystemMenu(kind);
    } else if (m_channel) {
        // Detached first and attached again on failure. RebuildSystemMenu assigns m_view only when
        // it succeeds, so after a failure m_view still points to old and nothing else needs
        // undoing.
        m_channel->DetachView(old);
        changed = RebuildSystemMenu(kind);
        if (changed) {
            // Its own destruction must not tell the channel again.
            old->ForgetChannel();
            delete old;
        } else {
            m_channel->AttachView(old);
        }
    }
    // Every way out leaves frame and window enabled and drawing.
    RefreshFrame();
    setEnabled(true);
    if (m_view) {
        m_view->setUpdatesEnabled(true);
        m_view->setEnabled(true);
    }
    if (changed) {
        // Only now, with the styles refreshed, does the frame take the size the new view prefers.
        FitToView();
        m_view->update();
    }
    // The new view may not support full screen, in which case the program stays in normal view.
    if (wasFullScreen && CanDoCommand(kScFullScreen)) {
        m_mainFrame->SetFullScreen(6);
    }
    const IViewClasses* views = ViewClasses();
    const int family = views && m_view ? views->GetKind(m_view->GetViewClassIndex()) : 0;
    // Of the view families only pictures, graphs and texts remain in full screen after a change. A
    // view of another family leaves it again, even if it supports the command.
    if (changed && family != VIEW_KIND_PICTURE && family != VIEW_KIND_GRAPH && family != VIEW_KIND_TEXT &&
        m_mainFrame->IsFullScreen()) {
        m_mainFrame->SetFullScreen(6);
    }
    return changed;
}

void CChildWnd::ShowCaption(bool show)
{
    if (!m_channel) {
        return;
    }
    // Stored first, because ApplyFrameStyles asks the channel for the caption flag and would
    // otherwise work with the old setting.
    m_channel->GetPageState().captionShown = show;
    unsigned style = m_style;
    unsigned exStyle = m_exStyle;
    ApplyFrameStyles(style, exStyle);
    SetStyles(style, exStyle);
    QSize size = CalcFrameSize();
    if (m_view && m_view->SupportsSysCommand(SC_SIZE)) {
        const int caption = GetSystemMetrics().captionHeight;
        size.rheight() += show ? caption : -caption;
    }
    resize(size);
}

// Strips or restores the frame for full screen. The channel's caption flag is only read here, so
// leaving full screen brings the caption back just where it was shown before. GetMinMaxInfo drops
// the view's size limits while m_fullScreenLook is set.
void CChildWnd::SetFullScreenLook(bool full)
{
    m_fullScreenLook = full;
    unsigned style = m_style;
    if (full || !GetCaptionFlag()) {
        style &= ~unsigned(WS_CAPTION);
    } else {
        style |= WS_CAPTION;
    }
    // The sizing border is touched only for views that can be sized; others keep the border style
    // they have.
    if (m_view && m_view->SupportsSysCommand(SC_SIZE)) {
        style = full ? style & ~unsigned(WS_THICKFRAME) : style | WS_THICKFRAME;
    }
    unsigned exStyle = m_exStyle;
    if (full) {
        exStyle &= ~unsigned(WS_EX_CLIENTEDGE);
        if (!GetCaptionFlag()) {
            exStyle = (exStyle & ~unsigned(WS_EX_WINDOWEDGE)) | WS_EX_DLGMODALFRAME;
        }
    } else {
        exStyle |= WS_EX_CLIENTEDGE;
        if (GetCaptionFlag()) {
            exStyle = (exStyle | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE) & ~unsigned(WS_EX_DLGMODALFRAME);
        }
    }
    SetStyles(style, exStyle);
    if (m_view) {
        // Told last, when the view already has its new rectangle.
        m_view->OnCaptionModeChanged(full);
    }
}

void CChildWnd::OnUpdateZoomDown(CCmdUI& state) const
{
    state.Enable(CanDoCommand(kScZoomDown));
}

void CChildWnd::OnUpdateZoomUp(CCmdUI& state) const
{
    state.Enable(CanDoCommand(kScZoomUp));
}

void CChildWnd::OnUpdateCaption(CCmdUI& state) const
{
    // The check mark shows the channel's setting, even while full screen hides the caption.
    state.SetCheck(GetCaptionFlag());
    state.Enable(CanDoCommand(kScCaption));
}

void CChildWnd::OnUpdateGraphCommand(int id, CCmdUI& state) const
{
    if (!m_view) {
        return;
    }
    using Update = void (CBaseWnd::*)(CCmdUI&);
    // Runs parallel to kGraphCommands: command 32941 stands third there, so it calls the third
    // entry, OnUpdateMeasureMode. A command added to one list needs its partner at the same place
    // in the other. The view's methods are called through member pointers.
    constexpr Update kUpdates[] = {&CBaseWnd::OnUpdateLegend,
                                   &CBaseWnd::OnUpdateDefaultMode,
                                   &CBaseWnd::OnUpdateMeasureMode,
                                   &CBaseWnd::OnUpdateZoom,
                                   &CBaseWnd::OnUpdateLayers,
                                   &CBaseWnd::OnUpdateActualSize,
                                   &CBaseWnd::OnUpdateVerticalActualSize,
                                   &CBaseWnd::OnUpdateGraphSetup};
    const auto it = std::find(std::begin(kGraphCommands), std::end(kGraphCommands), id);
    // An id that is not a graph command leaves the state as it came.
    if (it != std::end(kGraphCommands)) {
        (m_view->*kUpdates[it - std::begin(kGraphCommands)])(state);
    }
}

void CChildWnd::OnCommand(int id)
{
    // The view's handler may close this frame. QPointer turns null when that happens, and the
    // members must not be touched then.
    const QPointer<CChildWnd> alive(this);
    if (m_view) {
        // The view sees every command before the frame does, including those the frame carries out
        // itself below.
        m_view->OnCommand(id);
    }
    if (!alive) {
        return;
    }
    if (id >= kFirstViewClassItem && id < kFirstViewCommand) {
        // Context-menu ids of view kinds follow each other without gaps, unlike the system menu's,
        // which are 16 apart. The item for kind 3 is kFirstViewClassItem + 3.
        const int kind = id - kFirstViewClassItem;
        const int current = m_view ? m_view->GetViewClassIndex() : -1;
        if (kind != current) {
            ChangeViewClass(kind);
        }
        return;
    }
    switch (id) {
    case kFullScreenItem:
        // Goes by way of the system command, so the same CanDoCommand check applies as for the
        // system menu.
        OnSysCommand(kScFullScreen);
        break;
    case kCaptionItem:
        OnSysCommand(kScCaption);
        break;
    case kPropertiesItem:
        if (m_channel) {
            m_channel->EditProperties();
        }
        break;
    case kYAxisRange:
        YAxisRange();
        break;
    case kClearBuffer:
        ClearBuffer();
        break;
    case kBufferSize:
        BufferSize();
        break;
    case kMapRange:
        // The cast is null for any view that is not a map, and also without a view, so the command
        // then does nothing.
        if (auto* map = dynamic_cast<IMapView*>(m_view)) {
            map->OnRange();
        }
        break;
    default:
        break;
    }
}

void CChildWnd::YAxisRange()
{
    IDialogs* dialogs = GetDialogs();
    if (!dialogs || !m_view) {
        return;
    }
    // A multi-trace graph window is a graph window as well: it is asked first.
    if (auto* multi = dynamic_cast<IMultyGraphView*>(m_view)) {
        IGraphTrace* trace = multi->FindTrace(multi->GetCurrentTraceKey());
        // The window may have no current trace, and then there is no range to edit.
        if (!trace) {
            return;
        }
        DlgYAxeRangeData range;
        range.low = trace->GetMax();
        range.high = trace->GetMin();
        if (dialogs->YAxeRange(range) == IDOK) {
            trace->SetScale(range.low, range.high);
            m_view->RecalcLayout();
            multi->SetAxisFromTrace(trace);
            m_view->repaint();
        }
    } else if (auto* graph = dynamic_cast<IGraphView*>(m_view)) {
        DlgYAxeRangeData range;
        range.low = graph->MinRef();
        range.high = graph->MaxRef();
        // The dialog works on its own copy, so cancelling leaves the graph's range as it was.
        if (dialogs->YAxeRange(range) == IDOK) {
            graph->ExtendRange(range.low, range.high);
            m_view->repaint();
        }
    }
}

void CChildWnd::ClearBuffer()
{
    // Text windows and graph windows each have their own way of doing this, and for other kinds
    // the command has no effect.
    if (auto* text = dynamic_cast<ITextView*>(m_view)) {
        text->ResetScroll();
    } else if (auto* graph = dynamic_cast<IGraphView*>(m_view)) {
        graph->ClearTraceBuffer();
    }
}

void CChildWnd::BufferSize()
{
    IDialogs* dialogs = GetDialogs();
    if (!dialogs) {
        return;
    }
    if (auto* text = dynamic_cast<ITextView*>(m_view)) {
        DlgBuffSizeData size{"Strings buffer size", text->GetBufferSize()};
        if (dialogs->BuffSize(size) == IDOK) {
            text->SetBufferSize(size.value);
        }
    } else if (auto* graph = dynamic_cast<IGraphView*>(m_view)) {
        // For a graph window the number shown in the dialog is read and written through
        // GetCurrentSource and SetCurrentSource.
        DlgBuffSizeData size{"Graph values buffer size", graph->GetCurrentSource()};
        if (dialogs->BuffSize(size) == IDOK) {
            graph->SetCurrentSource(size.value);
        }
    }
}

// Adds the frame's items and the list of view kinds to a context menu. False only for a null menu,
// which BuildContextMenu takes as a reason to show none.
bool CChildWnd::FillFrameMenu(QMenu* menu, bool)
{
    if (!menu) {
        return false;
    }
    QMenu frameMenu;
    FillMenu(&frameMenu, std::begin(kFrameMenu), std::end(kFrameMenu));
    CopyMenuItems(menu, &frameMenu, true);
    // Items are looked up by id in the target menu, because the states must be set on the items
    // that will be shown, not on those of the temporary frameMenu.
    if (QAction* caption = FindItem(menu, kCaptionItem)) {
        caption->setCheckable(true);
        caption->setChecked(GetCaptionFlag());
    }
    if (QAction* fullScreen = FindItem(menu, kFullScreenItem)) {
        fullScreen->setCheckable(true);
        fullScreen->setChecked(m_mainFrame->IsFullScreen());
    }
    if (QAction* properties = FindItem(menu, kPropertiesItem)) {
        properties->setEnabled(m_channel && m_channel->CanEditProperties());
    }
    if (!menu->isEmpty()) {
        // Sets the view kinds apart from the items above, but does not open an otherwise empty
        // menu with a line.
        menu->addSeparator();
    }
    const IViewClasses* views = ViewClasses();
    const int current = m_view ? m_view->GetViewClassIndex() : -1;
    for (int kind = 0; m_channel && views && kind < views->GetCount(); ++kind) {
        if (IsKindOffered(*m_channel, kind)) {
            QAction* item = menu->addAction(FromCp1252(views->GetCaption(kind)));
            // OnCommand subtracts the same base to get the kind back. As in the system menu, the
            // current kind is checked and cannot be chosen.
            SetCommandId(item, kFirstViewClassItem + kind);
            item->setCheckable(true);
            item->setChecked(kind == current);
            item->setEnabled(kind != current);
        }
    }
    return true;
}

// The main frame supplies the menu, the frame fills in its items and the view adds its own last.
// If any of these steps cannot be done, the result is null and no menu appears.
std::unique_ptr<QMenu> CChildWnd::BuildContextMenu()
{
    std::unique_ptr<QMenu> menu = m_mainFrame->BuildContextMenu(1);
    if (!m_view || !FillFrameMenu(menu.get(), true) || !m_view->BuildContextMenu(menu.get(), true)) {
        return nullptr;
    }
    // The items the frame carries out through a dialog act only where the program has it.
    for (const auto& [item, dialog] : kDialogItems) {
        if (QAction* action = FindItem(menu.get(), item); action && !HasDialog(dialog)) {
            action->setEnabled(false);
        }
    }
    return menu;
}

void CChildWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a click on the view or on a widget inside it opens the menu; the caption and the
    // borders do not.
    QWidget* under = childAt(event->pos());
    if (!m_view || !under || (under != m_view && !m_view->isAncestorOf(under))) {
        return;
    }
    const std::unique_ptr<QMenu> menu = BuildContextMenu();
    if (!menu) {
        return;
    }
    // exec runs its own event loop, in which the frame can be destroyed. The menu is held by this
    // method, so chosen stays valid either way, but the frame has to be checked before use.
    const QPointer<CChildWnd> alive(this);
    const QAction* chosen = menu->exec(event->globalPos());
    if (alive && chosen && GetCommandId(chosen) != 0) {
        OnCommand(GetCommandId(chosen));
    }
}

// ---- Caption and border ----

void CChildWnd::LayoutCaption()
{
    // Works out where the caption's parts lie; DrawCaption, HitTest and the button tracking only
    // read the result. Must run again after any change of width or style.
    const int fw = FrameWidth();
    const int fh = FrameHeight();
    const int caption = CaptionHeight();
    // Half-open edges, as the window system kept them.
    const int left = fw;
    const int right = width() - fw;
    const int top = fh;
    const int bottom = top + caption;
    m_captionRect = QRect(left, top, right - left, caption);
    // Cleared first, so that a part which no longer fits has no bit and an empty rectangle, and
    // can be neither drawn nor hit.
    m_presentParts = 0;
    m_parts.fill(QRect());
    // A frame without caption has height 0 and stops here as well, leaving no parts.
    if (bottom - top < 16 || right - left < 16) {
        return;
    }
    int textLeft = left;
    int textRight = right;
    if (kEnabledParts & 0x80) {
        m_presentParts |= 0x80;
        // A 16 x 16 square, centred vertically. The text can then begin 19 pixels from the left
        // edge: 2 before the icon, its 16, and 1 after it.
        m_parts[kPartIcon] = QRect(left + 2, top + (caption - 16) / 2, 16, 16);
        textLeft = left + 2 + 16 + 1;
    }
    const int button = caption - 4;
    // Buttons are squares 4 pixels lower than the caption, with 2 pixels between them. With a
    // caption of 18 and 100 pixels of room, a button is 14 wide and (100 - 20) / 16 = 5 fit.
    const int maxButtons = std::min(7, (right - left - 20) / (button + 2));
    int placed = 0;
    // Places wanted buttons from right to left without gaps for absent ones. With right = 200 and
    // a width of 14, the first covers 184 to 198 and the second 168 to 182. Each one moves the
    // text's right limit along.
    const auto place = [&](unsigned bit, bool wanted, int index) {
        if (!(kEnabledParts & bit) || !wanted || placed >= maxButtons) {
            return;
        }
        const int buttonRight = right - 2 - placed * (button + 2);
        m_parts[std::size_t(index)] = QRect(buttonRight - button, top + 2, button, caption - 4);
        textRight = buttonRight - button - 1;
        m_presentParts |= bit;
        ++placed;
    };
    // The order decides both the position and who is left out when space is short: close comes
    // first and stands furthest to the right.
    place(0x1, true, kPartClose);
    place(0x4, (m_style & WS_MAXIMIZEBOX) != 0, kPartMaximize);
    place(0x2, (m_style & WS_MINIMIZEBOX) != 0, kPartMinimize);
    place(0x40, (m_exStyle & WS_EX_CONTEXTHELP) != 0, kPartHelp);
    // The title is dropped when no more than 16 pixels are left for it between icon and buttons.
    if ((kEnabledParts & 0x100) && textLeft + 16 < textRight) {
        m_presentParts |= 0x100;
        m_parts[kPartText] = QRect(textLeft + 1, top + 1, textRight - textLeft - 2, caption - 2);
    }
}

// Turns a point in the frame's coordinates into a Win32 hit code. Parts are asked before the
// caption because they lie inside its rectangle, and corners before edges because an edge test
// alone would swallow them.
int CChildWnd::HitTest(QPoint point) const
{
    // In these states the whole caption answers as one, so its buttons cannot be pressed and a
    // double click anywhere on it restores the frame.
    if (IsMinimizedOrMaximized()) {
        return m_captionRect.contains(point) ? HTCAPTION : HTNOWHERE;
    }
    struct PartHit
    {
        int index;
        unsigned bit;
        int hit;
    };
    constexpr PartHit kParts[] = {{kPartClose, 0x1, HTCLOSE},
                                  {kPartMinimize, 0x2, HTMINBUTTON},
                                  {kPartMaximize, 0x4, HTMAXBUTTON},
                                  {4, 0x10, kHitButton5},
                                  {5, 0x20, kHitButton6},
                                  {3, 0x8, kHitButton4},
                                  {kPartHelp, 0x40, HTHELP},
                                  {kPartIcon, 0x80, HTSYSMENU}};
    for (const PartHit& part : kParts) {
        if ((m_presentParts & part.bit) && m_parts[std::size_t(part.index)].contains(point)) {
            return part.hit;
        }
    }
    if (m_captionRect.contains(point)) {
        return HTCAPTION;
    }
    // Without a sizing border the edges do not react.
    if (!IsSizable()) {
        return HTNOWHERE;
    }
    const int fw = FrameWidth();
    const int fh = FrameHeight();
    const int x = point.x();
    const int y = point.y();
    const int w = width();
    const int h = height();
    // A corner is only as large as the border is thick. On a frame 200 wide with a border of 4, x
    // from 0 to 3 is the left side and x from 196 on the right.
    if (x < fw && y < fh) {
        return HTTOPLEFT;
    }
    if (x < fw && y >= h - fh) {
        return HTBOTTOMLEFT;
    }
    if (x >= w - fw && y >= h - fh) {
        return HTBOTTOMRIGHT;
    }
    if (x >= w - fw && y < fh) {
        return HTTOPRIGHT;
    }
    if (x < fw) {
        return HTLEFT;
    }
    if (x >= w - fw) {
        return HTRIGHT;
    }
    if (y < fh) {
        return HTTOP;
    }
    if (y >= h - fh) {
        return HTBOTTOM;
    }
    return HTNOWHERE;
}

// False leaves shape untouched, and the caller then keeps the cursor it has.
bool CChildWnd::CursorForHit(int hit, Qt::CursorShape& shape)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        shape = Qt::SizeHorCursor;
        return true;
    case HTTOP:
    case HTBOTTOM:
        shape = Qt::SizeVerCursor;
        return true;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        shape = Qt::SizeFDiagCursor;
        return true;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        shape = Qt::SizeBDiagCursor;
        return true;
    default:
        // HTNOWHERE is 0 and so falls into the first range: away from the borders the arrow comes
        // back after a sizing cursor.
        if ((hit >= HTERROR && hit <= HTMAXBUTTON) || (hit >= 18 && hit <= HTHELP)) {
            shape = Qt::ArrowCursor;
            return true;
        }
        return false;
    }
}

// Measured in the system's title font, the one DrawCaption paints the title with.
QSize CChildWnd::GetCaptionTextExtent() const
{
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return metrics.size(Qt::TextSingleLine, windowTitle());
}

bool CChildWnd::IsActiveFrame() const
{
    const CMainView* desktop = GetDesktop();
    return desktop && desktop->GetActiveFrame() == this;
}

// Makes this the desktop's active frame and recolours both frames concerned. Does nothing when it
// is active already. It does not raise the frame or move the focus.
void CChildWnd::Activate()
{
    CMainView* desktop = GetDesktop();
    if (!m_channel || !desktop || desktop->GetActiveFrame() == this) {
        return;
    }
    CChildWnd* previous = desktop->GetActiveFrame();
    // Set before either frame is redrawn, as the colours are chosen by asking the desktop which
    // frame is active.
    desktop->SetActiveFrame(this);
    if (previous) {
        previous->RedrawNonClient();
    }
    RedrawNonClient();
}

// The colour behind the view comes from the page's settings for the view's family. Without a view
// or a registry the family is 0, which leads to the text background.
COLORREF CChildWnd::PageBackground() const
{
    if (!m_channel) {
        return GetSysColorRef(COLOR_WINDOW);
    }
    const ViewSettings& settings = m_channel->GetPageState().settings;
    const IViewClasses* views = ViewClasses();
    const int kind = m_view ? m_view->GetViewClassIndex() : -1;
    switch (views && kind >= 0 && kind < views->GetCount() ? views->GetKind(kind) : 0) {
    case VIEW_KIND_GRAPH:
    case VIEW_KIND_MULTI_GRAPH:
        return settings.graph.background;
    case VIEW_KIND_VALUE:
    case VIEW_KIND_SWITCH:
        return settings.digit.background;
    default:
        return settings.text.background;
    }
}

void CChildWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_view) {
        painter.fillRect(GetClientRect(), ToQColor(PageBackground()));
    }
    if (!m_channel) {
        return;
    }
    DrawBorder(painter);
    DrawCaption(painter);
    const int caption = CaptionHeight();
    // Colours the caption's lowest row; with a frame of 4 and a caption of 18 that is row 21. It
    // is also drawn on a caption too small for DrawCaption, which gives up below 16 pixels.
    if (caption > 0 && !IsMinimized()) {
        const int y = FrameHeight() + caption - 1;
        const QColor colour = SysColor(IsActiveFrame() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        painter.fillRect(QRect(FrameWidth(), y, width() - 2 * FrameWidth(), 1), colour);
    }
}

// Paints everything between the outer edge and the client area except the caption: as shaded rings
// where the border is equally thick on all sides, otherwise as four plain bars.
void CChildWnd::DrawBorder(QPainter& painter) const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    const int w = width();
    const int h = height();
    const QRect client = GetClientRect();
    const int c = GetCaptionFlag() ? metrics.captionHeight : 0;
    // Border thickness across and down, without the caption. A minimised frame has an empty client
    // area, so at 160 x 26 with a caption of 18 they are 80 and 4: they differ, and the plain bars
    // cover the whole frame.
    const int bx = (w - client.width()) / 2;
    const int by = (h - client.height() - c) / 2;
    const COLORREF border = GetSysColorRef(IsActiveFrame() ? COLOR_ACTIVECAPTION : COLOR_INACTIVEBORDER);
    if (bx != by) {
        const QColor colour = ToQColor(border);
        painter.fillRect(QRect(0, 0, w, by), colour);
        painter.fillRect(QRect(0, 0, bx, h), colour);
        painter.fillRect(QRect(0, h - by, w, by), colour);
        painter.fillRect(QRect(w - bx, 0, bx, h), colour);
        return;
    }
    const int fw = FrameWidth();
    // The number of one-pixel rings. With a frame of 4, an edge of 2 and both edge styles set
    // there are 4 - 0 + 2 = 6, the same as the side margin from ClientMargins.
    const int n = fw - ((m_exStyle & WS_EX_WINDOWEDGE) ? 0 : metrics.edgeWidth) +
                  ((m_exStyle & WS_EX_CLIENTEDGE) ? metrics.edgeWidth : 0);
    // Dark is half of the border colour and light lies halfway to white: a channel of 100 gives 50
    // and 255 - 155 / 2 = 178.
    const COLORREF dark = RGB(GetRValue(border) / 2, GetGValue(border) / 2, GetBValue(border) / 2);
    const COLORREF light = RGB(255 - (255 - GetRValue(border)) / 2, 255 - (255 - GetGValue(border)) / 2,
                               255 - (255 - GetBValue(border)) / 2);
    for (int j = 0; j < n; ++j) {
        // The two sides run in opposite directions: the outermost ring is light at top left and
        // dark at bottom right, the innermost the reverse. The border thus looks raised outside
        // and sunken towards the client area.
        const QColor topLeft = ToQColor(BlendColor(light, dark, n, j));
        const QColor bottomRight = ToQColor(BlendColor(dark, light, n, j));
        const QRect ring =
            c == 0 || j < fw ? QRect(j, j, w - 2 * j, h - 2 * j) : QRect(j, c + j, w - 2 * j, h - c - 2 * j);
        if (ring.width() > 0 && ring.height() > 0) {
            Draw3dRect(painter, ring, topLeft, bottomRight);
        }
    }
}

void CChildWnd::DrawCaption(QPainter& painter) const
{
    if (m_captionRect.height() < 16 || m_captionRect.width() < 16) {
        return;
    }
    const bool active = IsActiveFrame();
    painter.fillRect(m_captionRect, SysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (m_presentParts & 0x1) {
        // Drawn as pressed only while the mouse is held and over the button; UpdatePressedLook
        // keeps that flag.
        DrawCaptionCloseButton(painter, m_parts[kPartClose], m_pressedLook && m_pressedPart == kPartClose,
                               palette());
    }
    if (m_presentParts & 0x80) {
        const QPixmap icon = windowIcon().isNull() ? LoadAppIcon(kIconResource) : windowIcon().pixmap(16, 16);
        if (!icon.isNull()) {
            const QRect area = m_parts[kPartIcon];
            // The centre of a 16-pixel QRect lies 7 pixels from its corner, so taking 7 away puts
            // the icon exactly on its part.
            painter.drawPixmap(QRect(area.center() - QPoint(7, 7), QSize(16, 16)), icon);
        }
    }
    if (m_presentParts & 0x100) {
        painter.save();
        painter.setFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        painter.setPen(SysColor(COLOR_CAPTIONTEXT));
        // A title longer than its part is cut off there instead of running under the buttons.
        // Font, pen and clipping are put back by restore().
        painter.setClipRect(m_parts[kPartText]);
        painter.drawText(m_parts[kPartText], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         windowTitle());
        painter.restore();
    }
}

// ---- Mouse ----

void CChildWnd::ActivatePane()
{
    // Makes the channel's pane the main frame's active one before the frame itself is activated
    // inside it.
    if (m_channel) {
        m_mainFrame->SetActivePaneIndex(m_channel->GetPane());
    }
}

// Any press on the frame activates it, whatever was hit. Only a frame in the normal state then
// starts a move, a button press or a sizing, and at most one of them, which mouseMoveEvent and
// mouseReleaseEvent carry on.
void CChildWnd::OnNcLeftButtonDown(int hit, QPoint screenPoint)
{
    ActivatePane();
    raise();
    Activate();
    if (IsMinimizedOrMaximized()) {
        return;
    }
    switch (hit) {
    case HTCAPTION:
        m_mainFrame->setFocus();
        BeginTrack(screenPoint);
        break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTHELP:
        BeginTrack(screenPoint);
        break;
    case HTSYSMENU:
    case HTCLOSE:
        BeginButtonTrack(hit);
        break;
    default:
        // The eight border codes follow each other from HTLEFT to HTBOTTOMRIGHT. The starting
        // point and geometry are kept, so each later move is reckoned from them and rounding or
        // clamping does not add up.
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
            m_sizing = hit;
            m_anchorPoint = screenPoint;
            m_anchorGeometry = geometry();
        }
        break;
    }
}

// Refused while minimised, maximised or in full screen, where the position is not the user's to
// choose. On success TrackTo follows the mouse until EndTrack.
bool CChildWnd::BeginTrack(QPoint screenPoint)
{
    if (IsMinimizedOrMaximized() || m_mainFrame->IsFullScreen()) {
        return false;
    }
    m_moving = true;
    m_anchorPoint = screenPoint;
    m_anchorGeometry = geometry();
    return true;
}

void CChildWnd::TrackTo(QPoint screenPoint)
{
    if (m_moving) {
        // Reckoned from the start of the drag. A frame at (50, 40) pressed at (200, 100) and
        // dragged to (230, 90) goes to (80, 30).
        move(m_anchorGeometry.topLeft() + (screenPoint - m_anchorPoint));
    }
}

void CChildWnd::EndTrack(QPoint screenPoint)
{
    // Takes in the release point as well, which may differ from the last move event.
    TrackTo(screenPoint);
    m_moving = false;
}

// Starts holding down a caption part. Nothing is carried out yet; that waits for
// OnButtonTrackRelease, so the user can still slide off the part and let go.
bool CChildWnd::BeginButtonTrack(int hit)
{
    if (IsMinimizedOrMaximized() || m_mainFrame->IsFullScreen()) {
        return false;
    }
    struct Press
    {
        int hit;
        unsigned bit;
        int index;
    };
    constexpr Press kPresses[] = {{HTSYSMENU, 0x80, kPartIcon},
                                  {HTMINBUTTON, 0x2, kPartMinimize},
                                  {HTMAXBUTTON, 0x4, kPartMaximize},
                                  {HTCLOSE, 0x1, kPartClose},
                                  {HTHELP, 0x40, kPartHelp},
                                  {kHitButton5, 0x10, 4},
                                  {kHitButton6, 0x20, 5},
                                  {kHitButton4, 0x8, 3}};
    const auto it = std::find_if(std::begin(kPresses), std::end(kPresses),
                                 [hit](const Press& press) { return press.hit == hit; });
    if (it == std::end(kPresses)) {
        // A hit code that is not a caption part ends any tracking that was still on.
        m_buttonTracking = false;
        return false;
    }
    m_buttonTracking = true;
    m_pressedBit = it->bit;
    m_pressedPart = it->index;
    m_pressedLook = true;
    update(m_parts[std::size_t(m_pressedPart)]);
    return true;
}

void CChildWnd::UpdatePressedLook(QPoint point)
{
    int over = -1;
    // Parts that are not laid out have an empty rectangle, which contains no point, so they cannot
    // be found here.
    for (int part = 0; part < kPartCount; ++part) {
        if (m_parts[std::size_t(part)].contains(point)) {
            over = part;
            break;
        }
    }
    const bool pressed = over == m_pressedPart;
    // Repaints only when the mouse crosses the edge of the pressed part, and then only that part.
    if (pressed != m_pressedLook) {
        m_pressedLook = pressed;
        update(m_parts[std::size_t(m_pressedPart)]);
    }
}

void CChildWnd::OnButtonTrackRelease(QPoint point)
{
    // Brings the look up to date with the release point. Part and look are then copied, because
    // the tracking state is cleared before any command can run.
    UpdatePressedLook(point);
    const bool released = m_pressedLook;
    const int part = m_pressedPart;
    m_pressedLook = false;
    m_buttonTracking = false;
    m_pressedBit = 0;
    m_pressedPart = 0;
    update();
    if (!released) {
        return;
    }
    // Posted instead of called, since closing deletes the frame, which must not happen inside its
    // own mouse handler. Naming this as the context cancels the command if the frame is gone by
    // then.
    const auto post = [this](int command) {
        QTimer::singleShot(0, this, [this, command] { OnSysCommand(command); });
    };
    switch (part) {
    case kPartClose:
        post(SC_CLOSE);
        break;
    case kPartMinimize:
        post(SC_MINIMIZE);
        break;
    case kPartMaximize:
        post(SC_MAXIMIZE);
        break;
    case kPartIcon:
        // The menu's states are brought up to date just before it opens.
        RefreshFrame();
        TrackButtonMenu(this, false, true);
        break;
    default:
        break;
    }
}

void CChildWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    OnNcLeftButtonDown(HitTest(event->position().toPoint()), event->globalPosition().toPoint());
}

void CChildWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QPoint screen = event->globalPosition().toPoint();
    // Moving, pressing a button and sizing exclude each other. When none is going on, the move
    // only chooses the cursor.
    if (m_moving) {
        TrackTo(screen);
    } else if (m_buttonTracking) {
        UpdatePressedLook(point);
    } else if (m_sizing != HTNOWHERE) {
        const QPoint delta = screen - m_anchorPoint;
        QRect sized = m_anchorGeometry;
        const MinMaxInfo limits = GetMinMaxInfo();
        // The limits are for the outer size, as GetMinMaxInfo has already added borders and
        // caption. std::clamp needs each minimum to be no greater than its maximum.
        const auto clampWidth = [&](int w) {
            return std::clamp(w, limits.minTrackSize.width(), limits.maxTrackSize.width());
        };
        const auto clampHeight = [&](int h) {
            return std::clamp(h, limits.minTrackSize.height(), limits.maxTrackSize.height());
        };
        if (m_sizing == HTLEFT || m_sizing == HTTOPLEFT || m_sizing == HTBOTTOMLEFT) {
            // Dragging the left edge keeps the right one in place. From left 100 and width 200, a
            // drag of 30 to the right gives width 170 and left 299 + 1 - 170 = 130. The + 1 is
            // there because right() is the last pixel inside. The top edge works alike.
            sized.setLeft(sized.right() + 1 - clampWidth(m_anchorGeometry.width() - delta.x()));
        }
        if (m_sizing == HTRIGHT || m_sizing == HTTOPRIGHT || m_sizing == HTBOTTOMRIGHT) {
            sized.setWidth(clampWidth(m_anchorGeometry.width() + delta.x()));
        }
        if (m_sizing == HTTOP || m_sizing == HTTOPLEFT || m_sizing == HTTOPRIGHT) {
            sized.setTop(sized.bottom() + 1 - clampHeight(m_anchorGeometry.height() - delta.y()));
        }
        if (m_sizing == HTBOTTOM || m_sizing == HTBOTTOMLEFT || m_sizing == HTBOTTOMRIGHT) {
            sized.setHeight(clampHeight(m_anchorGeometry.height() + delta.y()));
        }
        // One call for both directions, so a corner drag causes a single resize and layout.
        setGeometry(sized);
    } else if (Qt::CursorShape shape; CursorForHit(HitTest(point), shape)) {
        setCursor(shape);
    }
    QWidget::mouseMoveEvent(event);
}

void CChildWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_moving) {
            EndTrack(event->globalPosition().toPoint());
        } else if (m_buttonTracking) {
            OnButtonTrackRelease(event->position().toPoint());
            // m_sizing needs no reset on this path, because a press starts either a button or a
            // sizing, never both.
            return;
        }
        m_sizing = HTNOWHERE;
    }
    QWidget::mouseReleaseEvent(event);
}

void CChildWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a minimised or maximised frame comes back by a double click on its caption.
    if (event->button() == Qt::LeftButton && IsMinimizedOrMaximized() &&
        HitTest(event->position().toPoint()) == HTCAPTION) {
        // DoCommand still has its say, so restoring also needs the view's support and the caption
        // flag.
        OnSysCommand(SC_RESTORE);
    }
}

// The frame has no use for the keyboard focus itself and hands it on to its view.
void CChildWnd::focusInEvent(QFocusEvent* event)
{
    if (m_view) {
        m_view->setFocus();
    }
    QWidget::focusInEvent(event);
}
