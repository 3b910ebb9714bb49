/*
 * Handles what reaches the main frame from its ruler, status bar, audio errors and menus, and
 * turns it into calls on the event loader, the channels, the graph views and the child windows. A
 * ruler gesture suspends the loader at its start, and the position or range that ends it moves the
 * loader's time, then resumes or restarts playback. Menu popups are rebuilt just before they show,
 * and the stored id of a popup's first item is how the next opening recognises which popup it is.
 * The items built here lead back through OnCommand, which sorts ids by range, so the fill methods
 * and OnCommand must agree on how an id is made.
 */
#include "shell/frame/main_frame.h"

#include "channels/ch_error.h"
#include "channels/channel.h"
#include "core/channel_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/view_classes.h"
#include "events/event.h"
#include "instruments/ui/igraph_view.h"
#include "platform/codepage.h"
#include "platform/directory_listing.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_view.h"
#include "shell/frame/menus.h"
#include "shell/frame/sub_main_view.h"
#include "shell/ruler/ruler.h"
#include "shell/ruler/ruler_struct.h"

#include "channels/ui/base_wnd.h"

#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <memory>

namespace {

constexpr unsigned kLeftDoubleClick = 0x203;
constexpr unsigned kRightDoubleClick = 0x206;
constexpr int kModePane = 4;
constexpr int kErrorPane = 5;
constexpr int kResetCommand = 3;

} // namespace

int CMainFrame::OnRulerNotify(const CRulerStruct& data)
{
    if (!OpenVdb()) {
        return 0;
    }
    // The action comes first because it may move the loader's time, which is read back below for
    // the time field.
    const int result = ActOnRuler(data);
    // Whatever the ruler did, the time field says where playback goes on from; only a marker being
    // dragged shows the time it is dragged to.
    if (data.GetCode() != RULER_NOTIFY_DRAG) {
        if (IEventLoader* loader = EventLoader()) {
            m_ruler->ShowTimeText(loader->GetTimeB());
        }
    }
    return result;
}

// Returns 0 for each code it knows, even when there is no loader or channel list to act on, and -1
// for an unknown code.
int CMainFrame::ActOnRuler(const CRulerStruct& data)
{
    IEventLoader* loader = EventLoader();
    switch (data.GetCode()) {
    case RULER_NOTIFY_DRAG:
        if (IVdbChannelsList* list = ChannelsList()) {
            // While the marker is dragged just the static channel follows it; the loader's time
            // stays put until the position is set.
            if (CChannel* graph = list->GetStaticChannel()) {
                graph->JumpTo(data.GetTime());
            }
        }
        return 0;
    case RULER_NOTIFY_POSITION:
        OnRulerPositionSet(data.GetTime());
        return 0;
    case RULER_NOTIFY_BEGIN:
    case RULER_NOTIFY_RANGE_BEGIN:
        if (loader) {
            // This suspension is what the later position or range notification looks for with
            // IsSuspended to decide whether playback must be started again.
            loader->Suspend(true);
        }
        return 0;
    case RULER_NOTIFY_SCROLLING:
        return 0;
    case RULER_NOTIFY_RANGE:
        OnRulerRangeChanged(data);
        return 0;
    case RULER_NOTIFY_FOLLOW: {
        const CRuler* ruler = data.GetRuler() ? data.GetRuler() : m_ruler;
        // The graphs get the same ranges as after a range change, but the loader and the channels
        // are left alone, so following does not disturb playback.
        SetGraphRanges(data.GetRangeStart() - CTimeValue::FromMilliseconds(int64_t(1)), data.GetRangeEnd(),
                       ruler->GetPosition(), ruler->Model().GetSelectionStart(),
                       ruler->Model().GetSelectionEnd());
        return 0;
    }
    default:
        return -1;
    }
}

// Times after the first record pass through unchanged; a marker on the very start of the data is
// lifted to the first record's time.
CTimeValue CMainFrame::PlaybackTimeOf(CTimeValue rulerTime) const
{
    // The ruler's data opens 1 ms before the first record, where the playback clock cannot stand.
    return std::max(rulerTime, CRulerModel::FirstRecordTime(m_ruler->Model().GetDataStart()));
}

void CMainFrame::OnRulerPositionSet(CTimeValue time)
{
    IVdbChannelsList* list = ChannelsList();
    IEventLoader* loader = EventLoader();
    const CTimeValue playbackTime = PlaybackTimeOf(time);
    // A marker let go where it stood moves nothing: playback goes on, and no window starts over.
    if (loader && loader->GetTimeB() == playbackTime) {
        if (loader->IsSuspended()) {
            loader->Suspend(false);
        }
        return;
    }
    if (list) {
        // Channels get the ruler's own time, while the loader gets the clamped one.
        list->SendJump(time);
    }
    if (loader) {
        loader->SetCurrentTime(playbackTime);
        loader->ClearStepFlag();
    }
    // A loader that is not suspended is merely repositioned; Stop and Play are kept for the one
    // that the start of the gesture suspended.
    const bool restart = loader && loader->IsSuspended();
    if (restart) {
        loader->Stop(false);
    }
    if (list) {
        list->SendJump(time);
        // The reset goes out between Stop and Play, so the channels get it before playback starts
        // again from the new time.
        list->SendCommand(kResetCommand);
    }
    if (restart) {
        loader->Play(0);
    }
}

void CMainFrame::OnRulerRangeChanged(const CRulerStruct& data)
{
    const CRuler* ruler = data.GetRuler() ? data.GetRuler() : m_ruler;
    // The visible start is moved back 1 ms: a range starting at 5.000 s is shown to the graphs as
    // starting at 4.999 s. The graphs are updated before the loader is checked, so they follow
    // even without one.
    SetGraphRanges(data.GetRangeStart() - CTimeValue::FromMilliseconds(int64_t(1)), data.GetRangeEnd(),
                   ruler->GetPosition(), ruler->Model().GetSelectionStart(),
                   ruler->Model().GetSelectionEnd());
    IEventLoader* loader = EventLoader();
    if (!loader) {
        return;
    }
    // A false result ends the gesture by lifting the suspension, with no reset of the channels and
    // no restart.
    if (!loader->SetCurrentTime(PlaybackTimeOf(ruler->GetPosition()))) {
        loader->Suspend(false);
        return;
    }
    loader->ClearStepFlag();
    IVdbChannelsList* list = ChannelsList();
    const bool restart = loader->IsSuspended();
    if (restart) {
        loader->Stop(false);
    }
    if (list) {
        list->SendCommand(kResetCommand);
    }
    if (restart) {
        loader->Play(0);
    }
}

// The ruler's position arrives as the unnamed third argument and is ignored. Both callers here
// pass the ruler model's selection start and end as the last two arguments.
void CMainFrame::SetGraphRanges(CTimeValue visibleStart, CTimeValue visibleEnd, CTimeValue,
                                CTimeValue firstMajorTick, CTimeValue majorStep)
{
    // Passing false starts the walk over the child frames and true continues it; frames whose view
    // is missing or is no graph fail the cast and are skipped.
    for (CChildWnd* frame = NextFrameChild(false); frame; frame = NextFrameChild(true)) {
        if (auto* graph = dynamic_cast<IGraphView*>(frame->GetView())) {
            graph->IsInRange(visibleStart, visibleEnd, firstMajorTick, majorStep);
        }
    }
}

int CMainFrame::OnStatusBarNotify(const SB_NOTIFY_DATA& data)
{
    if (data.pane < 1) {
        return 0;
    }
    if (data.pane == kErrorPane && data.message == kLeftDoubleClick) {
        IVdbChannelsList* list = ChannelsList();
        // The cast also covers a missing list or channel, since casting a null pointer yields null
        // and nothing is shown.
        if (auto* errors = dynamic_cast<CChError*>(list ? list->GetErrorChannel() : nullptr)) {
            errors->ShowErrors();
        }
        m_statusBar->repaint();
        return 0;
    }
    IEventLoader* loader = EventLoader();
    if (data.pane != kModePane || !loader ||
        (data.message != kLeftDoubleClick && data.message != kRightDoubleClick)) {
        return 0;
    }
    const int mode = loader->GetMode();
    const bool playing = loader->IsPlaying();
    if (data.message == kLeftDoubleClick) {
        // A left double click toggles start and stop in normal and fast/slow mode; in step mode it
        // does nothing.
        if (mode == IEventLoader::kModeNormal || mode == IEventLoader::kModeFastSlow) {
            m_commands->ExecuteIfEnabled(playing ? kStopCommand : kStartCommand);
        }
        return 0;
    }
    // A right double click cycles normal, fast/slow, step and back to normal. Any other mode gives
    // 0, and then playback is not even stopped.
    const int next = mode == IEventLoader::kModeNormal     ? kFastSlowModeCommand
                     : mode == IEventLoader::kModeFastSlow ? kStepModeCommand
                     : mode == IEventLoader::kModeStep     ? kNormalModeCommand
                                                           : 0;
    if (next != 0) {
        if (playing) {
            // Stopping comes before the mode change, so a switch made during playback issues two
            // commands.
            m_commands->ExecuteIfEnabled(kStopCommand);
        }
        m_commands->ExecuteIfEnabled(next);
    }
    return 0;
}

void CMainFrame::ReportAudioError(const std::string& text)
{
    // The queued call runs later in the thread this frame lives in, so the caller may be on
    // another thread. The text is captured by value because the caller's string may be gone by
    // then.
    QMetaObject::invokeMethod(
        this, [this, text] { OnAudioErrorText(text); }, Qt::QueuedConnection);
}

void CMainFrame::OnAudioErrorText(const std::string& text)
{
    IVdbChannelsList* list = ChannelsList();
    CChannel* errors = list ? list->GetErrorChannel() : nullptr;
    IEventLoader* loader = EventLoader();
    // Without an error channel or a loader to supply the time stamp, the text is dropped.
    if (!errors || !loader) {
        return;
    }
    const std::unique_ptr<CEvent> event(CEvent::CEventCommand(loader->GetTimeB(), 0));
    // The size counts the terminating null, so "abc" is passed as 4 bytes.
    event->SetValueBytes(text.c_str(), uint32_t(text.size() + 1));
    event->SetText(uint32_t(text.size() + 1), text.c_str(), text.c_str());
    errors->ProcessEvent(event.get());
}

bool CMainFrame::OnCommand(int id)
{
    const auto command = unsigned(id);
    if (command >= unsigned(kFirstViewClassCommand) && command <= unsigned(kLastViewClassCommand)) {
        if (CMainView* desktop = GetPaneView(IsRightPaneActive() ? 1 : 0)) {
            if (CChildWnd* frame = desktop->GetActiveFrame()) {
                frame->OnCommand(id);
            }
        }
        // The id counts as handled even if no frame was active to receive it.
        return true;
    }
    if (command >= unsigned(kFirstConfigFileCommand) && command <= unsigned(kLastConfigFileCommand)) {
        OpenConfigFile(id - kFirstConfigFileCommand);
        return true;
    }
    return m_commands->Execute(id);
}

// Hooks the menus that exist when it is called, two levels deep. A second call would connect them
// again and run each handler twice.
void CMainFrame::ConnectPopups()
{
    for (QAction* top : menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu) {
            continue;
        }
        // The index is captured now, so top menus inserted or removed afterwards would make it
        // stale.
        connect(menu, &QMenu::aboutToShow, this,
                [this, menu, index = int(menuBar()->actions().indexOf(top))] {
                    OnInitMenuPopup(menu, index, false);
                });
        const QList<QAction*> items = menu->actions();
        for (int position = 0; position < items.size(); ++position) {
            if (QMenu* popup = items[position]->menu()) {
                // Here the number passed is the place within the parent menu, not in the menu bar;
                // OnInitMenuPopup receives both kinds through the same parameter.
                connect(popup, &QMenu::aboutToShow, this,
                        [this, popup, position] { OnInitMenuPopup(popup, position, false); });
                const QList<QAction*> held = popup->actions();
                // The popup is recognised by the placeholder still in it, so this must run before
                // the recent list is first filled.
                if (!held.isEmpty() && GetCommandId(held.front()) == kRecentVdbPlaceholder) {
                    // Qt opens no submenu that holds nothing, so an empty list would never be
                    // rebuilt from its own popup: it is rebuilt whenever its menu opens.
                    connect(menu, &QMenu::aboutToShow, this, [this, popup] { FillRecentVdbMenu(popup); });
                }
            }
        }
    }
}

void CMainFrame::OnInitMenuPopup(QMenu* popup, int index, bool systemMenu)
{
    if (!popup || systemMenu) {
        return;
    }
    const bool open = OpenVdb() != nullptr;
    const QList<QAction*> bar = menuBar()->isHidden() ? QList<QAction*>() : menuBar()->actions();
    // Index, menu pointer and caption must all match, because a submenu's position can equal the
    // index of a top menu.
    if (index >= 0 && index < bar.size() && bar[index]->menu() == popup && bar[index]->text() == "&View") {
        const QList<QAction*> items = popup->actions();
        if (items.size() > kConfigFilesPosition) {
            items[kViewClassPosition]->setEnabled(open && GetActiveDataWindow() != nullptr);
            items[kConfigFilesPosition]->setEnabled(open && !m_configFiles.empty());
        }
        return;
    }
    // A popup that a rebuild left empty is rebuilt again the next time.
    const QList<QAction*> items = popup->actions();
    const int firstId = items.isEmpty() ? 0 : GetCommandId(items.front());
    // An empty popup has no first id to compare, so it matches only while the stored id is still
    // the placeholder, which the fill methods put back before adding items.
    const auto holds = [&items, firstId](int stored, int placeholder) {
        return firstId == stored || (items.isEmpty() && stored == placeholder);
    };
    // Empty popups at these two positions belong to the view class and config file lists, and so
    // must not be taken for an empty recent list.
    const bool dynamicPlace = index == kViewClassPosition || index == kConfigFilesPosition;
    if (holds(m_firstViewClassId, kViewClassPlaceholder) && index == kViewClassPosition && open) {
        FillViewClassMenu(popup);
    } else if (holds(m_firstConfigFileId, kConfigFilePlaceholder) && index == kConfigFilesPosition && open) {
        FillConfigFileMenu(popup);
    } else if (firstId == m_firstRecentVdbId ||
               (items.isEmpty() && !dynamicPlace && m_firstRecentVdbId == kRecentVdbPlaceholder)) {
        FillRecentVdbMenu(popup);
    }
}

void CMainFrame::FillRecentVdbMenu(QMenu* popup)
{
    // Resetting the id first lets a list that stays empty be recognised at its next opening.
    m_firstRecentVdbId = kRecentVdbPlaceholder;
    if (m_fillRecentVdbMenu) {
        m_fillRecentVdbMenu(popup, m_firstRecentVdbId);
    }
    // An empty list opens nothing.
    popup->menuAction()->setEnabled(!popup->isEmpty());
}

void CMainFrame::FillViewClassMenu(QMenu* popup)
{
    popup->clear();
    m_firstViewClassId = kViewClassPlaceholder;
    CChildWnd* frame = GetActiveDataWindow();
    IZennorith* root = GetZennorith();
    const IViewClasses* views = root ? root->GetViewClasses() : nullptr;
    CChannel* channel = frame ? frame->GetChannel() : nullptr;
    if (!channel || !views) {
        return;
    }
    // With no view the value is -1, which equals no kind, so every offered kind stays enabled.
    const int current = frame->GetView() ? frame->GetView()->GetViewClassIndex() : -1;
    for (int kind = 0; kind < views->GetCount(); ++kind) {
        if (!CChildWnd::IsKindOffered(*channel, kind)) {
            continue;
        }
        // Ids follow the kind, not the place in the menu: if kinds 0 and 2 are offered, their ids
        // are the first command plus 0 and plus 2.
        const int id = kFirstViewClassCommand + kind;
        QAction* item = popup->addAction(FromCp1252(views->GetCaption(kind)));
        SetCommandId(item, id);
        item->setCheckable(kind == current);
        item->setChecked(kind == current);
        // The current kind is shown checked but disabled, so it cannot be chosen again.
        item->setEnabled(kind != current);
        connect(item, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // The first item need not be kind 0, so its actual id is stored for the comparison in
        // OnInitMenuPopup.
        if (popup->actions().size() == 1) {
            m_firstViewClassId = id;
        }
    }
}

void CMainFrame::FillConfigFileMenu(QMenu* popup)
{
    popup->clear();
    m_firstConfigFileId = kConfigFilePlaceholder;
    for (int m = 0; m < int(m_configFiles.size()); ++m) {
        // The id carries the index into m_configFiles: the third file gets the first command plus
        // 2, and OnCommand subtracts the base again.
        const int id = kFirstConfigFileCommand + m;
        QAction* item = popup->addAction(FromCp1252(m_configFiles[std::size_t(m)].name));
        SetCommandId(item, id);
        connect(item, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    if (!m_configFiles.empty()) {
        m_firstConfigFileId = kFirstConfigFileCommand;
    }
}

void CMainFrame::OpenConfigFile(int index)
{
    // A menu built earlier can still send an index after the list was emptied or shortened, hence
    // the range check.
    if (index < 0 || index >= int(m_configFiles.size())) {
        return;
    }
    CFGFILE_DATA& entry = m_configFiles[std::size_t(index)];
    const IVdb* vdb = OpenVdb();
    if (entry.name.empty() || !vdb || vdb->GetSecondDirectoryPath().empty()) {
        return;
    }
    // Each entry has one viewer at most; choosing the file again brings the existing window to the
    // front without reloading it.
    if (entry.viewer) {
        entry.viewer->show();
        entry.viewer->raise();
        entry.viewer->activateWindow();
        return;
    }
    // The viewer never writes: the recorder's files are left exactly as they are.
    entry.viewer = new CConfigFileViewer(entry.name, this);
    // The path and name are joined with nothing between them, so the directory path has to end in
    // its separator.
    entry.viewer->Load(vdb->GetSecondDirectoryPath() + entry.name);
    entry.viewer->show();
}

// Compares without regard to case and returns the first match, so "SETUP.CFG" finds "setup.cfg";
// -1 means not found.
int CMainFrame::FindConfigFile(const std::string& name) const
{
    for (std::size_t m = 0; m < m_configFiles.size(); ++m) {
        if (LowerCase(m_configFiles[m].name) == LowerCase(name)) {
            return int(m);
        }
    }
    return -1;
}

void CMainFrame::CloseConfigFiles()
{
    for (CFGFILE_DATA& entry : m_configFiles) {
        // The viewers are children of this frame and would outlive their entries, so they are
        // deleted before the list is cleared. Deleting a null pointer is harmless for files never
        // opened.
        delete entry.viewer.data();
    }
    m_configFiles.clear();
}
