/*
 * Keeps the main frame's tab pages, its one or two side-by-side panes and the arranging of the
 * data windows inside them. Two maps, m_tabToPage and m_pageToTab, are kept as inverses of each
 * other, and a tab added or removed is changed in both panes alike. Column 1 exists only while the
 * splitter has two columns, so the loops over both columns skip a null pane. Cascading and tiling
 * take their windows from the active pane; OnCascade and OnTile first offer to save the
 * configuration.
 */
#include "shell/frame/main_frame.h"

#include "channels/channel.h"
#include "channels/ui/base_wnd.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/save_failures.h"
#include "shell/frame/arrange_windows.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "shell/frame/znr_splitter.h"
#include "shell/geometry.h"
#include "shell/scroll_info.h"
#include "shell/system_metrics.h"

#include <vector>

namespace {

// The data windows of a tile run, as the run sees them.
class FrameTileTarget final : public ITileTarget
{
public:
    // The target keeps a reference, not a copy, so the vector has to outlive it. Window numbers
    // index it unchecked, from 0 to GetCount() - 1.
    explicit FrameTileTarget(const std::vector<CChildWnd*>& frames) : m_frames(frames) {}

    int GetCount() const override { return int(m_frames.size()); }
    QRect GetRect(int window) const override { return Frame(window)->geometry(); }
    int GetZoomLevel(int window) const override { return Frame(window)->GetZoomLevel(); }
    void SetZoomLevel(int window, int level) override
    {
        CChildWnd* frame = Frame(window);
        if (CBaseWnd* view = frame->GetView()) {
            view->SetSizeIndex(level);
        }
        frame->FitToView();
    }
    bool IsSizable(int window) const override { return Frame(window)->IsSizable(); }
    void MoveTo(int window, QPoint position) override { Frame(window)->move(position); }
    void Resize(int window, QSize size) override { Frame(window)->resize(size); }

private:
    CChildWnd* Frame(int window) const { return m_frames[std::size_t(window)]; }

    const std::vector<CChildWnd*>& m_frames;
};

} // namespace

// The page takes the lowest free tab: with tabs 0 and 1 in use it goes to tab 2. Returns false,
// with nothing changed, once all kPageCount tabs are taken.
bool CMainFrame::AddPage(int page, const std::string& label)
{
    for (int tab = 0; tab < PAGE_VIEW_DATA::kPageCount; ++tab) {
        if (m_tabToPage.count(tab) == 0) {
            m_tabToPage[tab] = page;
            m_pageToTab[page] = tab;
            for (int column = 0; column < 2; ++column) {
                if (CSubMainView* pane = GetPane(column)) {
                    pane->InsertTab(tab, FromCp1252(label));
                }
            }
            return true;
        }
    }
    return false;
}

// Closes the gap a removed page leaves. With pages 7, 8 and 9 on tabs 0, 1 and 2, removing 8 moves
// 9 to tab 1 and deletes tab 2. An unknown page gives false.
bool CMainFrame::RemovePage(int page)
{
    const auto found = m_pageToTab.find(page);
    if (found == m_pageToTab.end() || m_tabToPage.empty()) {
        return false;
    }
    const int last = m_tabToPage.rbegin()->first;
    // Runs upward, so each entry is copied down before its own place is overwritten. A tab missing
    // from the map would be created here with page 0, so the tabs must stay without gaps.
    for (int tab = found->second + 1; tab <= last; ++tab) {
        m_tabToPage[tab - 1] = m_tabToPage[tab];
        ShiftPageTab(tab);
    }
    m_tabToPage.erase(last);
    DeletePageTab(last);
    // The reverse map stays the reverse of the tabs that remain.
    m_pageToTab.clear();
    for (const auto& [tab, shown] : m_tabToPage) {
        m_pageToTab[shown] = tab;
    }
    return true;
}

void CMainFrame::RemoveAllPages()
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->RemoveAllTabs();
        }
    }
    m_pageToTab.clear();
    m_tabToPage.clear();
}

void CMainFrame::SelectPages(int leftPage, int rightPage)
{
    // A page without a tab leaves its pane's selection as it is; the right page counts only while
    // split.
    if (const int tab = GetPageTab(leftPage); tab >= 0) {
        GetPane(0)->SelectTab(tab);
    }
    if (const int tab = GetPageTab(rightPage); tab >= 0 && IsSplit()) {
        GetPane(1)->SelectTab(tab);
    }
}

int CMainFrame::GetPageTab(int page) const
{
    const auto it = m_pageToTab.find(page);
    return it == m_pageToTab.end() ? -1 : it->second;
}

int CMainFrame::GetTabPage(int tab) const
{
    const auto it = m_tabToPage.find(tab);
    return it == m_tabToPage.end() ? -1 : it->second;
}

// Playback is stopped before the page's channels are reset and is started again only if it was
// running on entry.
void CMainFrame::OnTabSelChange(CSubMainView* pane)
{
    IEventLoader* loader = EventLoader();
    const bool wasPlaying = loader && loader->IsPlaying();
    if (wasPlaying) {
        StopPlayback();
    }
    const int tab = pane->GetSelectedTab();
    const int page = GetTabPage(tab);
    IVdbChannelsList* list = ChannelsList();
    // A tab without a page gives -1 and resets nothing; the same holds for a page the list does
    // not use.
    if (page >= 0 && OpenVdb() && list && list->IsPageUsed(page)) {
        list->ResetPageChannels(page);
    }
    pane->HighlightOnly(tab);
    if (wasPlaying) {
        StartPlayback();
    }
}

void CMainFrame::StopPlayback()
{
    if (IEventLoader* loader = EventLoader()) {
        loader->Stop(false);
    }
    UpdateModeIndicator();
}

void CMainFrame::StartPlayback()
{
    if (IEventLoader* loader = EventLoader()) {
        loader->Play(0);
    }
    UpdateModeIndicator();
}

void CMainFrame::ShiftPageTab(int tab)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->ShiftTab(tab);
        }
    }
}

void CMainFrame::DeletePageTab(int tab)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->DeleteTab(tab);
        }
    }
}

void CMainFrame::ResetPaneIfShowingPage(int page)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->ResetIfShowingPage(page, column);
        }
    }
}

// ---- Panes ----

bool CMainFrame::IsSplit() const
{
    return m_splitter && m_splitter->GetColumnCount() == 2;
}

bool CMainFrame::IsRightPaneActive() const
{
    return IsSplit() && m_activePane == 1;
}

CSubMainView* CMainFrame::GetPane(int column) const
{
    if (!m_splitter || (column == 1 && !IsSplit()) || column < 0 || column > 1) {
        return nullptr;
    }
    return m_splitter->GetPane(column);
}

CMainView* CMainFrame::GetPaneView(int column) const
{
    const CSubMainView* pane = GetPane(column);
    return pane ? pane->GetDesktop() : nullptr;
}

CSubMainView* CMainFrame::ActivePane() const
{
    // Asks IsRightPaneActive rather than m_activePane, so an unsplit frame gives column 0 whatever
    // the index holds.
    return GetPane(IsRightPaneActive() ? 1 : 0);
}

int CMainFrame::GetClientWidth() const
{
    return m_splitter ? m_splitter->width() : 0;
}

// Accepts what GetSplitWidth gives: its 0 for an unsplit frame does nothing here, so the frame
// stays unsplit. A split that already stands keeps its width.
void CMainFrame::SplitAt(int width)
{
    if (width > 0 && !IsSplit()) {
        const SYSTEM_METRICS& metrics = GetSystemMetrics();
        m_splitRect = GetPaneView(0)->rect();
        // A screen 1920 wide with a dialog frame of 3 and a left edge of 0 gives 1920 - 6 + 2 - 0
        // = 1916.
        m_splitRect.setWidth(metrics.screenWidth - 2 * metrics.dialogFrameHeight + 2 - m_splitRect.left());
        m_splitter->SplitColumn(width);
    }
}

int CMainFrame::GetSplitWidth() const
{
    return IsSplit() ? m_splitter->GetFirstColumnWidth() : 0;
}

void CMainFrame::OnSplit()
{
    if (IsSplit()) {
        Unsplit();
        return;
    }
    CMainView* first = GetPaneView(0);
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    m_splitRect = first->rect();
    m_splitRect.setWidth(metrics.screenWidth - 2 * metrics.dialogFrameHeight + 2 - m_splitRect.left());
    m_splitter->SetSplit(true);
    // The channel is remembered rather than its frame, which is asked for again once the pages are
    // rebuilt. Without a channel or a frame, nothing is raised.
    CChildWnd* active = first->GetActiveFrame();
    CChannel* remembered = active ? active->GetChannel() : nullptr;
    IVdbChannelsList* list = ChannelsList();
    if (list) {
        list->RebuildPages();
    }
    OnTabSelChange(GetPane(0));
    // ActivatePage has to run with the right pane active, and index 1 is accepted only after the
    // split. The left pane becomes the active one again below.
    SetActivePaneIndex(1);
    if (list) {
        list->ActivatePage();
    }
    for (int column = 0; column < 2; ++column) {
        CSubMainView* pane = GetPane(column);
        if (pane->HasScrollBar()) {
            // The range is the part of the remembered width the pane cannot show: 1916 less a
            // desktop of 950 leaves 966.
            pane->SetScrollRange(m_splitRect.width() - pane->GetDesktop()->width(), true);
        }
    }
    SetActivePaneIndex(0);
    if (remembered && remembered->GetFrame()) {
        remembered->GetFrame()->RaiseToTop();
    }
    ShowPanes(true);
}

void CMainFrame::Unsplit()
{
    if (!IsSplit()) {
        return;
    }
    // The first pane is scrolled back to its left end while the split still stands. The active
    // index returns to 0 afterwards, since column 1 is gone.
    if (CSubMainView* first = GetPane(0); first->HasScrollBar()) {
        first->OnHScroll(SB_LEFT, 0);
    }
    m_splitter->SetSplit(false);
    m_activePane = 0;
}

void CMainFrame::SetActivePaneIndex(int index)
{
    if (index == 0 || (index == 1 && IsSplit())) {
        m_activePane = index;
        RequestCommandUpdate();
    }
}

void CMainFrame::ActivatePaneOf(CSubMainView* pane)
{
    for (int column = 0; column < 2; ++column) {
        // A null pane is ruled out first, because GetPane gives null for column 1 while unsplit
        // and the two would match.
        if (pane && GetPane(column) == pane) {
            m_activePane = column;
            RequestCommandUpdate();
        }
    }
}

void CMainFrame::ShowPanes(bool show)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->ShowTabs(show);
        }
    }
}

void CMainFrame::ShowPanesFullScreen(bool full)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->SetFullScreenLayout(full);
        }
    }
}

IChildFrame* CMainFrame::CreateDataWindowFrame(CChannel* channel, int viewKind)
{
    return CChildWnd::CreateDataWindowFrame(this, channel, viewKind);
}

// ---- Arranging ----

bool CMainFrame::AskToSaveBeforeArranging()
{
    // A store left to another program is only read: there is nothing to ask about.
    if (const IZennorith* root = GetZennorith(); root && root->IsStoreLeft()) {
        return true;
    }
    const int answer = AppMessageBox("Save current VDB configuration before arranging windows?",
                                     MessageIcon::Question, MessageButtons::YesNoCancel);
    // Only Cancel stops the arranging. No goes on without saving, and a failed save is reported
    // and then goes on as well.
    if (answer == IDCANCEL) {
        return false;
    }
    if (answer == IDYES) {
        CSaveFailures failures;
        if (IVdb* vdb = OpenVdb(); vdb && !vdb->SaveConfiguration({})) {
            const std::string files = failures.Take();
            AppMessageBox("Error when saving VDB configuration" + (files.empty() ? "" : "\n\n" + files),
                          MessageIcon::Error);
        }
    }
    return true;
}

void CMainFrame::OnCascade()
{
    if (AskToSaveBeforeArranging()) {
        CascadeDataWindows();
    }
}

void CMainFrame::OnTile()
{
    if (AskToSaveBeforeArranging()) {
        TileDataWindows(true);
    }
}

// Minimized and maximized frames are left out and so stay as they are. The result is empty without
// a pane, which makes cascading and tiling return false.
std::vector<CChildWnd*> CMainFrame::ArrangedWindows() const
{
    std::vector<CChildWnd*> frames;
    if (CSubMainView* pane = ActivePane()) {
        for (CChildWnd* frame : pane->GetDesktop()->DataWindows()) {
            if (!frame->IsMinimizedOrMaximized()) {
                frames.push_back(frame);
            }
        }
    }
    return frames;
}

bool CMainFrame::CascadeDataWindows()
{
    const std::vector<CChildWnd*> frames = ArrangedWindows();
    if (frames.empty()) {
        return false;
    }
    QPoint position(0, 0);
    // Walked from the back, so the first window of the list is raised last and ends on top.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        (*it)->move(position);
        (*it)->show();
        (*it)->raise();
        position = NextCascadePosition(position, GetSystemMetrics().captionHeight);
    }
    return true;
}

bool CMainFrame::TileDataWindows(bool removeCaptions)
{
    const std::vector<CChildWnd*> frames = ArrangedWindows();
    if (frames.empty()) {
        return false;
    }
    for (CChildWnd* frame : frames) {
        frame->hide();
    }
    // Captions go before the tiling, because FitToView adapts the frame and the target reports
    // each frame's geometry as it stands when asked.
    if (removeCaptions) {
        for (CChildWnd* frame : frames) {
            if (frame->GetCaptionFlag()) {
                frame->ShowCaption(false);
                frame->FitToView();
            }
        }
    }
    FrameTileTarget target(frames);
    TileWindows(target, QRect(QPoint(0, 0), ActivePane()->GetDesktop()->size()));
    repaint();
    for (CChildWnd* frame : frames) {
        frame->show();
    }
    return true;
}
