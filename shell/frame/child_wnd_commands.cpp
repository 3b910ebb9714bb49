/*
 * Decides which frame commands a data window can carry out and runs them, whether they come as
 * system commands, context-menu items or keys. OnSysCommand and OnCommand are the ways in. Zoom,
 * caption, size and full-screen commands pass through DoCommand, which asks CanDoCommand first;
 * their menu states ask the same function, so what is enabled is what acts. Full screen belongs to
 * the main frame, so code that replaces the view or steps between windows leaves it first and may
 * take it up again afterwards.
 */
#include "shell/frame/child_wnd.h"

#include "channels/ch_error.h"
#include "channels/channel.h"
#include "channels/ui/base_wnd.h"
#include "channels/ui/imap_view.h"
#include "channels/ui/itext_view.h"
#include "core/cmd_ui.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "core/view_classes.h"
#include "dialogs/idialogs.h"
#include "instruments/ui/igraph_trace.h"
#include "instruments/ui/igraph_view.h"
#include "instruments/ui/imulty_graph_view.h"
#include "platform/codepage.h"
#include "platform/user_interface.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sys_command.h"
#include "shell/system_metrics.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace {

constexpr int kMaxZoom = 7;

// Menu 164.
constexpr MenuEntry kFrameMenu[] = {{CChildWnd::kFullScreenItem, "Full screen"},
                                    {CChildWnd::kCaptionItem, "Caption"},
                                    {CChildWnd::kPropertiesItem, "Properties..."}};

// The context-menu items the frame carries out through a dialog, and the dialog's number.
constexpr std::pair<int, int> kDialogItems[] = {{CChildWnd::kPropertiesItem, 187},
                                                {CChildWnd::kYAxisRange, 166},
                                                {CChildWnd::kBufferSize, 183},
                                                {CChildWnd::kMapRange, 1379}};

// The graph toolbar's commands, in the order of the data window's update operations.
constexpr int kGraphCommands[] = {32878, 32944, 32941, 32943, 32953, 32951, 32949, 32952};

} // namespace

// The view must exist and support the command, and then the window's state decides. Ids outside
// the switch are refused even when the view supports them, so a new command needs a case here
// before DoCommand will run it.
bool CChildWnd::CanDoCommand(int id) const
{
    if (!m_view || !m_view->SupportsSysCommand(id)) {
        return false;
    }
    // SW_SHOWMINIMIZED is 2 and SW_SHOWMAXIMIZED is 3, so both carry this bit, while
    // SW_SHOWNORMAL, 1, does not.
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
        // As View > Full Screen: full screen shows no pane beside another.
        return !m_mainFrame->IsSplit();
    case kScSecondScreen:
        // As View > Second Screen.
        return m_mainFrame->CanSecondScreen();
    case kScCaption:
        return normal;
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
        return GetCaptionFlag();
    default:
        return false;
    }
}

// Steps are clamped to the range 1 to 7: up from 7 gives min(8, 7) = 7, down from 1 gives max(0,
// 1) = 1. An id that is no zoom command yields the present level.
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

// Carries out one command if CanDoCommand allows it. Branches that change the size the frame needs
// set fit, so that FitToView runs once at the end, before RefreshFrame.
void CChildWnd::DoCommand(int id)
{
    if (!CanDoCommand(id)) {
        return;
    }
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
        ToggleFullScreen();
        break;
    case kScSecondScreen:
        ComeFirst();
        m_mainFrame->SecondScreen(6);
        return;
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
        DoDefaultSysCommand(id);
        break;
    default: {
        const int level = NextZoomLevel(id);
        // Only the four zoom commands get here, since CanDoCommand has refused unknown ids. A
        // level the view cannot take turns into a full-screen toggle.
        if (m_view->CanSetSizeIndex(level)) {
            m_view->SetSizeIndex(level);
            fit = true;
        } else {
            ToggleFullScreen();
        }
        break;
    }
    }
    if (fit) {
        FitToView();
    }
    RefreshFrame();
}

// The main frame's full screen and second screen show the active pane's top data window: the window
// whose command it is comes up first, unless full screen shows one already.
void CChildWnd::ComeFirst()
{
    if (!m_mainFrame->IsFullScreen()) {
        BringUp();
    }
}

// The same main-frame call enters and leaves full screen. ComeFirst must run before it: on
// entering, this window has to be on top to be the one shown.
void CChildWnd::ToggleFullScreen()
{
    ComeFirst();
    m_mainFrame->SetFullScreen(6);
}

void CChildWnd::DoDefaultSysCommand(int command)
{
    switch (command) {
    case SC_MINIMIZE:
        // Only a normal rectangle is saved. Minimizing a maximized window would otherwise record
        // the maximized rectangle as the normal one.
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
    // The window system keeps the low four bits of a system command for itself, so they are masked
    // off: 0xF122 becomes 0xF120, SC_RESTORE.
    const int id = command & 0xFFF0;
    const IViewClasses* views = ViewClasses();
    const int count = views ? views->GetCount() : 0;
    if (id >= kScViewClass && id < ViewClassCommand(count)) {
        // View-class commands lie 16 apart, which keeps them clear of the mask above: kScViewClass
        // + 48 gives 48 / 16 = kind 3.
        const int kind = (id - kScViewClass) / 16;
        if (CanChangeViewClass(kind)) {
            IEventLoader* loader = EventLoader();
            // The event loader is suspended while the view is replaced, and resumed whether or not
            // the change succeeds.
            if (loader) {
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
        CMainFrame* mainFrame = m_mainFrame;
        const bool fullScreen = mainFrame->IsFullScreen();
        if (fullScreen) {
            mainFrame->SetFullScreen(6);
        }
        MoveToNextWindow(id == SC_NEXTWINDOW);
        if (fullScreen) {
            // Full screen returns only if the window now first allows it; otherwise the step ends
            // with full screen off.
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

// Steps among the desktop's data windows, listed top first. With A, B, C from the top, next lowers
// A and raises B, giving B, C, A; previous raises C, giving C, A, B.
void CChildWnd::MoveToNextWindow(bool next)
{
    CMainView* desktop = GetDesktop();
    const std::vector<CChildWnd*> windows = desktop ? desktop->DataWindows() : std::vector<CChildWnd*>();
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
    // Without a view, the kind stored in the channel's page state counts as the current one and is
    // refused.
    const int current = m_view ? m_view->GetViewClassIndex() : m_channel->GetPageState().viewKind;
    return kind != current;
}

// Replaces the view by one of another kind and returns whether that happened. Full screen is left,
// the old view is detached from the channel, and RebuildSystemMenu makes the change. On success
// m_view has to point to the new window by then, since it is still used after old is deleted.
bool CChildWnd::ChangeViewClass(int kind)
{
    if (!CanChangeViewClass(kind)) {
        return false;
    }
    CBaseWnd* old = m_view;
    if (old) {
        old->setUpdatesEnabled(false);
        old->setEnabled(false);
    }
    setEnabled(false);
    const bool wasFullScreen = m_mainFrame->IsFullScreen();
    if (wasFullScreen) {
        m_mainFrame->SetFullScreen(6);
    }
    bool changed = false;
    if (!old) {
        changed = RebuildSystemMenu(kind);
    } else if (m_channel) {
        // Detaching comes before the rebuild, so a failed rebuild has to attach old again, or the
        // channel would be left without its view.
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
        FitToView();
        m_view->update();
        // The user works with the replaced window: it becomes the active frame where it lies.
        Activate();
    }
    // Asked after the change, so it is the new view that must support full screen.
    if (wasFullScreen && CanDoCommand(kScFullScreen)) {
        m_mainFrame->SetFullScreen(6);
    }
    const IViewClasses* views = ViewClasses();
    const int family = views && m_view ? views->GetKind(m_view->GetViewClassIndex()) : 0;
    // After a change, full screen stays only for picture, graph and text classes; for another
    // family it is left again, even if it was taken up just above.
    if (changed && family != VIEW_KIND_PICTURE && family != VIEW_KIND_GRAPH && family != VIEW_KIND_TEXT &&
        m_mainFrame->IsFullScreen()) {
        m_mainFrame->SetFullScreen(6);
    }
    return changed;
}

// The choice is stored in the channel's page state, unlike the temporary caption of
// BeginFullScreen, which calls ApplyCaption directly.
void CChildWnd::ShowCaption(bool show)
{
    if (!m_channel) {
        return;
    }
    m_channel->GetPageState().captionShown = show;
    ApplyCaption(show);
}

void CChildWnd::BeginFullScreen()
{
    // The placement is taken first, since ApplyCaption below resizes the window.
    m_outsideFullScreen = GetPlacement();
    if (m_channel && !GetCaptionFlag()) {
        // Remembers that the caption was added here, so that EndFullScreen takes it away only from
        // a window that had none.
        m_fullScreenCaption = true;
        ApplyCaption(true);
    }
}

void CChildWnd::EndFullScreen()
{
    m_outsideFullScreen.reset();
    if (m_fullScreenCaption) {
        m_fullScreenCaption = false;
        ApplyCaption(false);
    }
}

// The styles come from ApplyFrameStyles; show only decides the height. For a view that supports
// SC_SIZE, a caption of 20 turns a calculated height of 200 into 220 when shown and 180 when
// hidden. Other views keep the size CalcFrameSize gives.
void CChildWnd::ApplyCaption(bool show)
{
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

void CChildWnd::SetFullScreenLook(bool full)
{
    m_fullScreenLook = full;
    unsigned style = m_style;
    // Full screen hides the caption without touching the stored flag, so leaving it brings the
    // caption back only where the flag asks for it.
    if (full || !GetCaptionFlag()) {
        style &= ~unsigned(WS_CAPTION);
    } else {
        style |= WS_CAPTION;
    }
    if (m_view && m_view->SupportsSysCommand(SC_SIZE)) {
        style = full ? style & ~unsigned(WS_THICKFRAME) : style | WS_THICKFRAME;
    }
    unsigned exStyle = m_exStyle;
    if (full) {
        exStyle &= ~unsigned(WS_EX_CLIENTEDGE);
        // A window without a caption trades its window edge for a dialog frame. Leaving full
        // screen undoes that only when the caption flag is set.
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
    // The check mark follows the caption flag even where the command is disabled, as in a
    // minimized window.
    state.SetCheck(GetCaptionFlag());
    state.Enable(CanDoCommand(kScCaption));
}

// Looks the id up in kGraphCommands and calls the view's update at the same index: 32944 is at
// index 1, so OnUpdateDefaultMode runs. The two arrays have to keep the same length and order. For
// another id, state is left as it came.
void CChildWnd::OnUpdateGraphCommand(int id, CCmdUI& state) const
{
    if (!m_view) {
        return;
    }
    using Update = void (CBaseWnd::*)(CCmdUI&);
    constexpr Update kUpdates[] = {&CBaseWnd::OnUpdateLegend,
                                   &CBaseWnd::OnUpdateDefaultMode,
                                   &CBaseWnd::OnUpdateMeasureMode,
                                   &CBaseWnd::OnUpdateZoom,
                                   &CBaseWnd::OnUpdateLayers,
                                   &CBaseWnd::OnUpdateActualSize,
                                   &CBaseWnd::OnUpdateVerticalActualSize,
                                   &CBaseWnd::OnUpdateGraphSetup};
    const auto it = std::find(std::begin(kGraphCommands), std::end(kGraphCommands), id);
    if (it != std::end(kGraphCommands)) {
        (m_view->*kUpdates[it - std::begin(kGraphCommands)])(state);
    }
}

void CChildWnd::OnCommand(int id)
{
    // The view handles the command first, and this window may be destroyed on the way; the guarded
    // pointer then turns null and no member is touched again.
    const QPointer<CChildWnd> alive(this);
    if (m_view) {
        m_view->OnCommand(id);
    }
    if (!alive) {
        return;
    }
    if (id >= kFirstViewClassItem && id < kFirstViewCommand) {
        // FillFrameMenu numbers these items by kind, so kFirstViewClassItem + 3 gives kind 3 here.
        const int kind = id - kFirstViewClassItem;
        const int current = m_view ? m_view->GetViewClassIndex() : -1;
        if (kind != current) {
            ChangeViewClass(kind);
        }
        return;
    }
    switch (id) {
    case kFullScreenItem:
        // Sent through OnSysCommand so that the checks of CanDoCommand apply here as well.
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
        if (dialogs->YAxeRange(range) == IDOK) {
            graph->ExtendRange(range.low, range.high);
            m_view->repaint();
        }
    }
}

void CChildWnd::ClearBuffer()
{
    // A null view fails both casts, so nothing happens. Only a CChError channel has its lines
    // cleared; for other text views just the scroll position is reset.
    if (auto* text = dynamic_cast<ITextView*>(m_view)) {
        text->ResetScroll();
        if (auto* errors = dynamic_cast<CChError*>(m_channel)) {
            errors->ClearLines();
        }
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
        // The dialog changes this local copy, and only IDOK hands the new value to the view.
        DlgBuffSizeData size{"Strings buffer size", text->GetBufferSize()};
        if (dialogs->BuffSize(size) == IDOK) {
            text->SetBufferSize(size.value);
        }
    } else if (auto* graph = dynamic_cast<IGraphView*>(m_view)) {
        DlgBuffSizeData size{"Graph values buffer size", graph->GetCurrentSource()};
        if (dialogs->BuffSize(size) == IDOK) {
            graph->SetCurrentSource(size.value);
        }
    }
}

// Adds the frame's items, sets their states, then adds one item for each view class the channel
// offers. Only a null menu gives false; a missing channel or class table just leaves the class
// items out.
bool CChildWnd::FillFrameMenu(QMenu* menu, bool)
{
    if (!menu) {
        return false;
    }
    QMenu frameMenu;
    AppendMenuEntries(&frameMenu, std::begin(kFrameMenu), std::end(kFrameMenu));
    CopyMenuItems(menu, &frameMenu, true);
    // Each is offered where the frame command it stands for acts, as in the system menu.
    if (QAction* caption = FindCommandItem(menu, kCaptionItem)) {
        caption->setCheckable(true);
        caption->setChecked(GetCaptionFlag());
        caption->setEnabled(CanDoCommand(kScCaption));
    }
    if (QAction* fullScreen = FindCommandItem(menu, kFullScreenItem)) {
        fullScreen->setCheckable(true);
        fullScreen->setChecked(m_mainFrame->IsFullScreen());
        fullScreen->setEnabled(CanDoCommand(kScFullScreen));
    }
    if (QAction* properties = FindCommandItem(menu, kPropertiesItem)) {
        properties->setEnabled(m_channel && m_channel->CanEditProperties());
    }
    if (!menu->isEmpty()) {
        menu->addSeparator();
    }
    const IViewClasses* views = ViewClasses();
    const int current = m_view ? m_view->GetViewClassIndex() : -1;
    for (int kind = 0; m_channel && views && kind < views->GetCount(); ++kind) {
        if (IsKindOffered(*m_channel, kind)) {
            QAction* item = menu->addAction(FromCp1252(views->GetCaption(kind)));
            SetCommandId(item, kFirstViewClassItem + kind);
            item->setCheckable(true);
            item->setChecked(kind == current);
            item->setEnabled(kind != current);
        }
    }
    return true;
}

// The main frame supplies the base menu, then frame and view add to it in that order. Without a
// view, or if either step refuses, the result is null and no menu opens.
std::unique_ptr<QMenu> CChildWnd::BuildContextMenu()
{
    std::unique_ptr<QMenu> menu = m_mainFrame->BuildContextMenu(1);
    if (!m_view || !FillFrameMenu(menu.get(), true) || !m_view->BuildContextMenu(menu.get(), true)) {
        return nullptr;
    }
    // The items the frame carries out through a dialog act only where the program has it.
    for (const auto& [item, dialog] : kDialogItems) {
        // Runs once the menu is complete, so items added by the view are found too. It only
        // disables: an item that is already disabled stays so.
        if (QAction* action = FindCommandItem(menu.get(), item); action && !HasDialog(dialog)) {
            action->setEnabled(false);
        }
    }
    return menu;
}

void CChildWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // The keys' menu is the active window's: the main window opens it.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    QWidget* under = childAt(event->pos());
    // Only a press over the view or something inside it opens the menu; the frame's own caption
    // and borders do not.
    if (!m_view || !under || (under != m_view && !m_view->isAncestorOf(under))) {
        return;
    }
    ShowContextMenu(event->globalPos());
}

void CChildWnd::ShowContextMenu(QPoint at)
{
    const std::unique_ptr<QMenu> menu = BuildContextMenu();
    if (!menu) {
        return;
    }
    // exec runs its own event loop, in which this window may be destroyed, so alive is checked
    // before OnCommand is called.
    const QPointer<CChildWnd> alive(this);
    const QAction* chosen = menu->exec(at);
    if (alive && chosen && GetCommandId(chosen) != 0) {
        OnCommand(GetCommandId(chosen));
    }
}

// Gives screen coordinates: the view's top-left corner, or the frame's own when there is no
// visible view.
QPoint CChildWnd::KeyMenuPlace() const
{
    return m_view && m_view->isVisible() ? m_view->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
}
