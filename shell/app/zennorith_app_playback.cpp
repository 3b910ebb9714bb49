/*
 * Connects the Playback, View, Settings and module menu commands to the ruler, the event loader,
 * the dialogs and the channels. Each command id gets a handler and an update rule that reads the
 * current state when it is called. The rules are also the handlers' preconditions: several
 * handlers use the loader or the frame without testing it. Commands with a data dialog fill a
 * structure, show the dialog modally and act on the result only after IDOK. Report and text export
 * run on an event loader of their own, with the dispatcher's source values reset before and after.
 */
#include "shell/app/zennorith_app.h"

#include "channels/channel.h"
#include "channels/channel_kinds.h"
#include "core/channel_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/sources.h"
#include "core/vdr_module.h"
#include "dialogs/idialogs.h"
#include "events/dispatcher.h"
#include "events/ireport_channel.h"
#include "events/itext_export_channel.h"
#include "events/src_event.h"
#include "platform/message_box.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/ruler/ruler.h"

#include <QWidget>

namespace {

// The data's start lies this far before the first record, so adding it gives the dialogs a start
// that falls on the first record.
constexpr CTimeValue kOneMillisecond = CTimeValue::FromMilliseconds(int64_t(1));

// A finished run says where its file went; a failed one has named its file and the reason already.
void SayWhereWritten(CMainFrame& frame, bool written, const char* what, const ITextExportChannel& channel)
{
    if (!written) {
        return;
    }
    // What is missing and where to read about it come first: a long path gives way to them.
    std::string saying = std::string(what) + " written to ";
    // With 1 minute left out the text begins "Report incomplete, 1 minute could not be read"; with
    // 0 it stays "Report written to".
    if (const int leftOut = channel.GetMinutesLeftOut(); leftOut > 0) {
        saying = std::string(what) + " incomplete, " + std::to_string(leftOut) +
                 (leftOut == 1 ? " minute" : " minutes") +
                 " could not be read (View > System errors), written to ";
    }
    frame.GetStatusBar()->SetFileMessageText(saying, channel.GetFilePath());
}

// Where Rewind (back) or Forward moves the visible range and the cursor: by the range's width, within
// the data.
struct RulerShift
{
    CTimeValue start;
    CTimeValue end;
    CTimeValue position;
};

// With data from 0 to 100, a visible range of 30 to 50 and the cursor at 45, the width is 20:
// forward gives 50 to 70 with the cursor at 65, back gives 10 to 30 with the cursor at 25. At an
// edge the width is kept and the shift gets shorter: 10 to 30 going back becomes 0 to 20, and a
// cursor at 15 would reach -5 and is clamped to 0.
RulerShift ShiftByWidth(const CRulerModel& model, bool back)
{
    const CTimeValue width = model.GetVisibleEnd() - model.GetVisibleStart();
    RulerShift shift;
    if (back) {
        shift.start = std::max(model.GetVisibleStart() - width, model.GetDataStart());
        shift.end = shift.start + width;
    } else {
        shift.end = std::min(model.GetVisibleEnd() + width, model.GetDataEnd());
        shift.start = shift.end - width;
    }
    const CTimeValue moved = back ? model.GetPosition() - width : model.GetPosition() + width;
    shift.position = std::clamp(moved, shift.start, shift.end);
    return shift;
}

void Shift(CRuler& ruler, bool back)
{
    // The whole shift is worked out before the model changes, because both calls below alter what
    // it is computed from.
    const RulerShift shift = ShiftByWidth(ruler.Model(), back);
    // The range comes before the jump, since the new cursor time lies in the new range and may be
    // outside the old one.
    ruler.SetVisibleRange(shift.start, shift.end, 3);
    ruler.Model().JumpTo(shift.position, 2);
}

// The time playback stands at for a cursor's time: the data's start, 1 ms before the first record,
// stands for the first record.
CTimeValue PlaybackTimeAt(const CRulerModel& model, CTimeValue position)
{
    // With the data's start at 999 ms and the first record at 1000 ms, a cursor at 999 gives 1000,
    // while 1500 stays 1500.
    return std::max(position, CRulerModel::FirstRecordTime(model.GetDataStart()));
}

// Whether the shift moves the range or the time playback stands at.
bool Shifts(const CRulerModel& model, bool back)
{
    // The start alone stands for the range, as a shift keeps the width. Positions are compared as
    // playback times, so a cursor that would only move from the first record to the data's start
    // does not count as a shift, and Rewind is then disabled.
    const RulerShift shift = ShiftByWidth(model, back);
    return shift.start != model.GetVisibleStart() ||
           PlaybackTimeAt(model, shift.position) != PlaybackTimeAt(model, model.GetPosition());
}

// The commands that go to a module by name: the id of the menu, the module, the id it gets.
struct ModuleCommand
{
    int id;
    const char* module;
    int moduleId;
};

// The two ids of a row are the same except in one: menu id 32982 reaches DEMOMAKER as 32971.
constexpr ModuleCommand kModuleCommands[] = {{32700, "RETYPER", 32700},   {32701, "RETYPER", 32701},
                                             {32933, "AZIPOD", 32933},    {32702, "DEMOMAKER", 32702},
                                             {32982, "DEMOMAKER", 32971}, {32972, "DEMOMAKER", 32972}};

} // namespace

void CZennorithApp::RegisterPlaybackCommands(CCommandMap& commands)
{
    // These small lambdas look the state up at each call instead of keeping pointers, since the
    // VDB, the loader and the channel list can be absent or change after registration. The stored
    // handlers and rules copy the lambdas, because they run long after this function has returned.
    const auto open = [this] {
        const IVdb* vdb = m_root->GetVdb();
        return vdb && vdb->IsOpen();
    };
    const auto loader = [this] { return m_root->GetEventLoader(); };
    const auto playing = [loader] { return loader() && loader()->IsPlaying(); };
    const auto mode = [loader] { return loader() ? loader()->GetMode() : 0; };
    const auto findReady = [this] { return IsFindDialogReady(); };
    const auto channels = [this] {
        const IVdbChannelsList* list = m_root->GetChannelsList();
        return list && list->GetCount() > 0;
    };
    const auto ruler = [this] { return &m_mainFrame->GetRuler()->Model(); };
    // The common condition of Rewind, Forward, step back, play, the mode commands and the report:
    // an open VDB, no running playback and no visible Find dialog.
    const auto stopped = [open, playing, findReady] { return open() && !playing() && findReady(); };
    // Wraps a plain yes-or-no condition as an update rule, for commands that have no check mark.
    const auto rule = [](auto condition) {
        return [condition](CCmdUI& state) { state.Enable(condition()); };
    };
    const auto updateMode = [this] { m_mainFrame->UpdateModeIndicator(); };

    commands.SetHandler(
        32778, [this] { Rewind(); }, rule([stopped, ruler] { return stopped() && Shifts(*ruler(), true); }));
    commands.SetHandler(
        32777, [this] { Forward(); },
        rule([stopped, ruler] { return stopped() && Shifts(*ruler(), false); }));
    // Before the first record there is nothing to step back to.
    commands.SetHandler(
        32774,
        [loader, updateMode] {
            // The argument 1 asks for the step back; command 32776 passes 0 to play forward.
            loader()->Play(1);
            updateMode();
        },
        rule([stopped, mode, loader, ruler] {
            return stopped() && mode() == IEventLoader::kModeStep &&
                   loader()->GetTimeB() > CRulerModel::FirstRecordTime(ruler()->GetDataStart());
        }));
    commands.SetHandler(
        32776,
        [loader, updateMode] {
            loader()->Play(0);
            updateMode();
        },
        // At the recording's end there is nothing left to play.
        rule([stopped, ruler] { return stopped() && ruler()->GetPosition() < ruler()->GetDataEnd(); }));
    commands.SetHandler(
        32779,
        [loader, updateMode] {
            loader()->Stop(false);
            updateMode();
        },
        rule([open, playing] { return open() && playing(); }));
    // Registers one item of the mode choice. The current mode is checked and disabled, so its
    // settings are changed through command 32859 instead. A dialog number of 0 means that the mode
    // needs no dialog, as for the normal mode.
    const auto modeCommand = [&](int id, int which, std::function<void()> run, bool needsChannels,
                                 int dialog) {
        // The outer lambda may capture by reference, because it is called only while this function
        // runs. The rule it stores captures by copy, because it is called later.
        commands.SetHandler(id, std::move(run), [=](CCmdUI& state) {
            state.SetCheck(mode() == which);
            state.Enable(stopped() && mode() != which && (!needsChannels || channels()) &&
                         (dialog == 0 || HasDialog(dialog)));
        });
    };
    modeCommand(
        32782, IEventLoader::kModeFastSlow, [this] { SetFastSlowMode(); }, false, 198);
    modeCommand(
        32781, IEventLoader::kModeNormal,
        [loader] { loader()->SetMode(IEventLoader::kModeNormal, nullptr, 0.0); }, false, 0);
    modeCommand(
        32853, IEventLoader::kModeStep, [this] { SetStepMode(); }, true, 197);
    commands.SetHandler(
        32935, [this] { PlayToFile(); },
        rule([stopped, channels] { return stopped() && channels() && HasDialog(253) && HasDialog(243); }));
    // For commands that need an open VDB as well as their dialog; the next helper asks for the
    // dialog alone.
    const auto openWith = [open](int dialog) {
        return [open, dialog](CCmdUI& state) { state.Enable(open() && HasDialog(dialog)); };
    };
    const auto with = [](int dialog) { return [dialog](CCmdUI& state) { state.Enable(HasDialog(dialog)); }; };
    commands.SetHandler(
        32957, [this] { ExportEventsAsText(); }, openWith(262));
    commands.SetHandler(
        32959, [this] { ExportUnsupportedAsText(); }, openWith(258));
    commands.SetHandler(
        32794, [this] { SetPlaybackTime(); }, openWith(192));
    commands.SetHandler(
        32857, [this] { SetVisibleInterval(); }, openWith(193));
    commands.SetHandler(
        32793,
        [this] {
            if (m_findDialog) {
                // One command both shows and hides the dialog: isHidden() is true exactly when it
                // should become visible.
                m_findDialog->setVisible(m_findDialog->isHidden());
            }
        },
        [this, open, playing, channels](CCmdUI& state) {
            state.SetCheck(m_findDialog && !m_findDialog->isHidden());
            // Does not use the common stopped condition, which is false while the Find dialog is
            // visible: with it the command could show the dialog but never hide it again.
            state.Enable(m_findDialog && open() && !playing() && channels());
        });
    commands.SetHandler(
        32859,
        [this, loader] {
            const int current = loader()->GetMode();
            if (current != IEventLoader::kModeFastSlow && current != IEventLoader::kModeStep) {
                return;
            }
            // Playback stops before the dialog opens, so after a cancel the mode is as it was but
            // nothing is playing. In the normal mode the handler has returned above and playback
            // goes on.
            StopPlayback();
            current == IEventLoader::kModeFastSlow ? SetFastSlowMode() : SetStepMode();
        },
        rule([open, mode] {
            // A mode that is neither of the two also picks 197 here; the last test of the
            // condition then disables the command.
            const int dialog = mode() == IEventLoader::kModeFastSlow ? 198 : 197;
            return open() && HasDialog(dialog) &&
                   (mode() == IEventLoader::kModeFastSlow || mode() == IEventLoader::kModeStep);
        }));
    // Takes a pointer to an IDialogs method, so that dialogs without data share one handler. The
    // dialogs are fetched when the command runs, not when it is registered, and without them the
    // command does nothing.
    const auto modal = [](int (IDialogs::*show)()) {
        return [show] {
            if (IDialogs* dialogs = GetDialogs()) {
                (dialogs->*show)();
            }
        };
    };
    commands.SetHandler(32976, modal(&IDialogs::Pages), openWith(345));
    commands.SetHandler(32829, modal(&IDialogs::Windows), openWith(1380));
    commands.SetHandler(32856, modal(&IDialogs::SourceProp), openWith(191));
    commands.SetHandler(32958, modal(&IDialogs::CteateChTextMsg), openWith(260));
    commands.SetHandler(32955, modal(&IDialogs::EstSource), with(256));
    commands.SetHandler(32960, modal(&IDialogs::RevList), with(263));
    commands.SetHandler(57664, modal(&IDialogs::About), with(100));
    commands.SetHandler(
        57670, [] {}, [](CCmdUI& state) { state.Enable(false); });
    commands.SetHandler(
        32966, [this] { CreateChannel(); }, openWith(305));
    commands.SetHandler(
        32967, [this] { DeleteChannels(); }, openWith(306));
    // The recorder's description file, read-only, as the other configuration files.
    const auto exportDescription = [this] { return m_mainFrame->FindConfigFile("vdrexport.txt"); };
    // The file is looked up again for the rule and for the handler, because the list of
    // configuration files changes with the VDB. A negative index means that the file is not in the
    // list.
    commands.SetHandler(
        32925, [this, exportDescription] { m_mainFrame->OpenConfigFile(exportDescription()); },
        rule([open, exportDescription] { return open() && exportDescription() >= 0; }));

    const auto staticChannel = [this]() -> CChannel* {
        IVdbChannelsList* list = m_root->GetChannelsList();
        return list ? list->GetStaticChannel() : nullptr;
    };
    commands.SetHandler(
        32854, [this] { ToggleStaticGraphWindow(); },
        [this, open, channels, findReady, staticChannel](CCmdUI& state) {
            const CChannel* graph = staticChannel();
            state.SetCheck(graph && graph->IsWindowOpen());
            // Besides an open VDB with channels, this needs the Find dialog hidden and the left
            // pane active. Playback is not tested, so the command stays available while it runs.
            state.Enable(open() && channels() && findReady() && HasDialog(228) &&
                         !m_mainFrame->IsRightPaneActive());
        });
    const auto errorChannel = [this]() -> CChannel* {
        IVdbChannelsList* list = m_root->GetChannelsList();
        return list ? list->GetErrorChannel() : nullptr;
    };
    commands.SetHandler(
        32912,
        [errorChannel] {
            if (CChannel* errors = errorChannel()) {
                errors->ShowWindow(!errors->IsWindowOpen());
            }
        },
        [open, errorChannel](CCmdUI& state) {
            const CChannel* errors = errorChannel();
            state.SetCheck(errors && errors->IsWindowOpen());
            state.Enable(open());
        });
    // The flag is captured by reference and outlives this function because it is a member of the
    // application. These are the two flags whose addresses the picture view holds, so a toggle
    // needs no further call to it.
    const auto toggle = [&commands](int id, bool& flag) {
        commands.SetHandler(
            id, [&flag] { flag = !flag; },
            [&flag](CCmdUI& state) {
                state.Enable(true);
                state.SetCheck(flag);
            });
    };
    toggle(32922, m_shrinkToFit);
    toggle(32923, m_enlargeToFit);
}

void CZennorithApp::RegisterModuleCommands(CCommandMap& commands)
{
    for (const ModuleCommand& command : kModuleCommands) {
        commands.SetHandler(
            command.id,
            [this, command] {
                // The module is looked up by name at each use, so a command whose module is absent
                // does nothing.
                if (IVdrModule* module = m_root->FindModule(command.module)) {
                    module->OnCommand(command.moduleId);
                }
            },
            [this, command](CCmdUI& state) {
                // Disabled first, so the item stays off when the module is missing or its own
                // update does not enable it.
                state.Enable(false);
                if (IVdrModule* module = m_root->FindModule(command.module)) {
                    module->OnUpdateCommandUI(command.moduleId, state);
                }
            });
    }
}

void CZennorithApp::Rewind()
{
    Shift(*m_mainFrame->GetRuler(), true);
}

void CZennorithApp::Forward()
{
    Shift(*m_mainFrame->GetRuler(), false);
}

void CZennorithApp::SetPlaybackTime()
{
    IDialogs* dialogs = GetDialogs();
    CRuler* ruler = m_mainFrame->GetRuler();
    DlgTimePosData data{ruler->Model().GetDataStart(), ruler->Model().GetDataEnd(), ruler->GetPosition(), {}};
    // The dialog starts at the cursor's time, so confirming it unchanged jumps to where the cursor
    // already is.
    data.time = data.position;
    if (dialogs && dialogs->TimePos(data) == IDOK) {
        ruler->Model().JumpTo(data.time, 2);
    }
}

void CZennorithApp::SetVisibleInterval()
{
    IDialogs* dialogs = GetDialogs();
    CRuler* ruler = m_mainFrame->GetRuler();
    const CRulerModel& model = ruler->Model();
    // The dialog shows the recording's start as its first record, as every dialog does.
    const CTimeValue firstRecord = CRulerModel::FirstRecordTime(model.GetDataStart());
    const CTimeValue shownStart = model.ShownTime(model.GetVisibleStart());
    DlgTimeRangeData data{firstRecord,           model.GetDataEnd(), shownStart,
                          model.GetVisibleEnd(), shownStart,         model.GetVisibleEnd()};
    if (!dialogs || dialogs->TimeRange(data) != IDOK) {
        return;
    }
    // Undoes the substitution made for the dialog. With the data's start at 999 ms the dialog
    // shows 1000 ms; when 1000 is chosen the range begins at 999 again, so the ruler shows the
    // recording from its real start.
    if (data.rangeStart == firstRecord) {
        data.rangeStart = model.GetDataStart();
    }
    // The cursor as it stood: the ruler keeps it inside the range it shows.
    const CTimeValue position = ruler->GetPosition();
    ruler->SetVisibleRange(data.rangeStart, data.rangeEnd, 3);
    // A cursor inside the new range is left alone. One before it goes to the range's start, and
    // one after it goes to 0.7 of the way through: for a range of 100 to 200 that is 170.
    if (position < data.rangeStart) {
        ruler->Model().JumpTo(data.rangeStart, 2);
    } else if (position > data.rangeEnd) {
        ruler->Model().JumpTo(TimeValueInterpolate(data.rangeStart, data.rangeEnd, 0.7), 2);
    }
}

void CZennorithApp::SetFastSlowMode()
{
    IDialogs* dialogs = GetDialogs();
    IEventLoader* loader = m_root->GetEventLoader();
    if (!dialogs || !loader) {
        return;
    }
    // The loader reports a percentage, while the dialog and SetMode use a factor: 250 becomes 2.5.
    DlgFastModeFactorData data{double(loader->GetFactorPercent()) / 100.0};
    if (dialogs->FastModeFactor(data) == IDOK) {
        loader->SetMode(IEventLoader::kModeFastSlow, nullptr, data.factor);
    }
}

void CZennorithApp::SetStepMode()
{
    IDialogs* dialogs = GetDialogs();
    IEventLoader* loader = m_root->GetEventLoader();
    if (!dialogs || !loader) {
        return;
    }
    DlgStepModeStartData data;
    // The dialog opens with the way of stepping now in use: 1 steps by a source, 0 by a number of
    // seconds.
    data.choice = loader->GetStepSource() ? 1 : 0;
    data.stepSeconds = loader->GetStepSeconds();
    // Proposes the first event of the active data window's channel as the source; without such a
    // window, or when its channel has no events, nothing is proposed.
    if (const CChildWnd* active = m_mainFrame->GetActiveDataWindow()) {
        if (const CChannel* channel = active->GetChannel(); channel && !channel->GetEvents().empty()) {
            data.initialSource = channel->GetEvents().front();
        }
    }
    if (dialogs->StepModeStart(data) != IDOK) {
        return;
    }
    // Choice 1 without a selected source falls through to stepping by seconds at the end.
    if (data.choice == 1 && data.selectedSource) {
        loader->SetMode(IEventLoader::kModeStep, data.selectedSource, 0.0);
        const int activePane = m_mainFrame->IsRightPaneActive() ? 1 : 0;
        for (ISourceChannel* bound : data.selectedSource->Channels()) {
            auto* channel = dynamic_cast<CChannel*>(bound);
            if (!channel) {
                break;
            }
            // Opens closed windows only in the pane that is active now, so the pane the user is
            // not working in stays as it is.
            if (!channel->IsWindowOpen() && channel->GetPane() == activePane) {
                channel->ShowWindow(true);
            }
        }
        return;
    }
    // Without a source the last argument is the step in seconds; the call with a source passes 0.0
    // there.
    loader->SetMode(IEventLoader::kModeStep, nullptr, double(data.stepSeconds));
}

void CZennorithApp::ToggleStaticGraphWindow()
{
    IVdbChannelsList* list = m_root->GetChannelsList();
    CChannel* graph = list ? list->GetStaticChannel() : nullptr;
    if (!graph) {
        return;
    }
    // A range that is still loaded may belong to a window on another page, so the user is asked
    // before ClearPages. An answer other than Yes leaves the loaded range and the window
    // untouched.
    if (auto* loaded = dynamic_cast<IStaticGraphChannel*>(graph); loaded && loaded->IsRangeLoaded()) {
        if (AppMessageBox("Graph window on other page will be closed.\nContinue?", MessageIcon::Question,
                          MessageButtons::YesNo) != IDYES) {
            return;
        }
        loaded->ClearPages();
    }
    if (graph->IsWindowOpen()) {
        CloseStaticGraphWindow();
    } else {
        OpenStaticGraphWindow();
    }
}

void CZennorithApp::CloseStaticGraphWindow()
{
    IVdbChannelsList* list = m_root->GetChannelsList();
    CChannel* graph = list ? list->GetStaticChannel() : nullptr;
    if (!graph) {
        return;
    }
    graph->ShowWindow(false);
    if (auto* loaded = dynamic_cast<IStaticGraphChannel*>(graph)) {
        loaded->ClearCurrent();
    }
}

// False means that the graph could not be offered or its range could not be loaded. Cancelling the
// dialog counts as handled and returns true.
bool CZennorithApp::OpenStaticGraphWindow()
{
    IDialogs* dialogs = GetDialogs();
    IVdbChannelsList* list = m_root->GetChannelsList();
    CChannel* graph = list ? list->GetStaticChannel() : nullptr;
    auto* loader = dynamic_cast<IStaticGraphChannel*>(graph);
    if (!dialogs || !loader) {
        return false;
    }
    const CRulerModel& model = m_mainFrame->GetRuler()->Model();
    DlgRangeData data{model.GetDataStart() + kOneMillisecond, model.GetDataEnd(),
                      model.GetVisibleStart() + kOneMillisecond, model.GetVisibleEnd(), graph->GetEvents()};
    if (dialogs->StaticModeStart(data) != IDOK) {
        return true;
    }
    // The chosen events have to be on the channel before LoadRange is called on that same channel.
    graph->SetEvents(data.events);
    // The graph loads the range the user chose.
    m_mainFrame->SetWaitCursor(true);
    const bool loaded = loader->LoadRange(data.rangeStart, data.rangeEnd);
    m_mainFrame->SetWaitCursor(false);
    // The window opens only when the call succeeded and the channel also reports a loaded range.
    if (!loaded || !loader->IsRangeLoaded()) {
        return false;
    }
    graph->ShowWindow(true);
    return true;
}

// Two dialogs come in turn: the first takes the range, the events, the file name and the step, the
// second the events' formatting and the report mode. True means that the run took place, even if
// no file was written; false means a cancelled dialog or a missing dialog set, report channel or
// loader.
bool CZennorithApp::PlayToFile()
{
    IDialogs* dialogs = GetDialogs();
    IVdbChannelsList* list = m_root->GetChannelsList();
    CChannel* log = list ? list->GetLogChannel() : nullptr;
    auto* report = dynamic_cast<IReportChannel*>(log);
    if (!dialogs || !report) {
        return false;
    }
    auto* settings = dynamic_cast<IReportSettings*>(log);
    // A log channel without report settings still works: the dialogs start from default values,
    // and the choices are not kept for the next report.
    ReportSettings kept = settings ? settings->GetReportSettings() : ReportSettings{};
    const CRulerModel& model = m_mainFrame->GetRuler()->Model();
    DlgReportModeStartData start;
    // Assigns only the DlgRangeData base of the structure; the report's own fields are filled one
    // by one below.
    static_cast<DlgRangeData&>(start) = {model.GetDataStart() + kOneMillisecond, model.GetDataEnd(),
                                         model.GetVisibleStart() + kOneMillisecond, model.GetVisibleEnd(),
                                         log->GetEvents()};
    start.fileName = kept.fileName;
    start.useLocale = kept.useLocale;
    start.stepSeconds = kept.stepSeconds;
    if (dialogs->ReportModeStart(start) != IDOK) {
        return false;
    }
    // What the first dialog chose stays with the channel, also when the second is cancelled.
    log->SetEvents(start.events);
    kept.fileName = start.fileName;
    kept.useLocale = start.useLocale;
    kept.stepSeconds = start.stepSeconds;
    if (settings) {
        settings->SetReportSettings(kept);
    }
    DlgReportModeContinueData formatting{start.events, kept.reportMode};
    if (dialogs->ReportModeContinue(formatting) != IDOK) {
        return false;
    }
    // The second dialog began with the first one's events, so its list replaces the one stored
    // above.
    log->SetEvents(formatting.events);
    kept.reportMode = formatting.reportMode;
    if (settings) {
        settings->SetReportSettings(kept);
    }
    // A loader made for this run, apart from the root's loader that playback uses; it is destroyed
    // when the function returns.
    std::unique_ptr<IEventLoader> loader = CreateEventLoader(m_root.get(), m_root->GetVdb());
    if (!loader) {
        return false;
    }
    loader->Init();
    m_mainFrame->SetWaitCursor(true);
    CDispatcher* dispatcher = m_root->GetDispatcher();
    if (dispatcher) {
        // The report must not begin with source values left by playback, and the reset after the
        // run keeps the report's values from reaching playback.
        dispatcher->ResetSourceValues();
    }
    const bool written = loader->PlayToFile(start.rangeStart, start.rangeEnd, report);
    if (dispatcher) {
        dispatcher->ResetSourceValues();
    }
    m_mainFrame->SetWaitCursor(false);
    SayWhereWritten(*m_mainFrame, written, "Report", *report);
    return true;
}

namespace {

// The mirror of TakeExportSettings: a new option has to be added to both, or the dialog shows it
// without storing it or the other way round. Some names differ between the sides: separator is
// separatorKind, replaceCommas is splitFields and dateTime is dateTimeColumns.
void ShowExportSettings(const ExportSettings& settings, DlgExportData& data)
{
    const ExportOptions& options = settings.options;
    data.fileName = settings.fileName;
    data.filterOn = options.filterOn;
    data.filterText = options.filterText;
    data.useLocale = options.useLocale;
    data.channelColumns = options.channelColumns;
    data.separator = options.separatorKind;
    data.replaceCommas = options.splitFields;
    data.dateTime = options.dateTimeColumns;
    data.dollar = options.addDollar;
    data.checksum = options.addChecksum;
    data.timeOffset = options.timeOffsetColumn;
}

// Carries the file name and the options back. The range and the events are not part of the
// settings; ExportAsText takes them from the dialog's data itself.
void TakeExportSettings(const DlgExportData& data, ExportSettings& settings)
{
    ExportOptions& options = settings.options;
    settings.fileName = data.fileName;
    options.filterOn = data.filterOn;
    options.filterText = data.filterText;
    options.useLocale = data.useLocale;
    options.channelColumns = data.channelColumns;
    options.separatorKind = data.separator;
    options.splitFields = data.replaceCommas;
    options.dateTimeColumns = data.dateTime;
    options.addDollar = data.dollar;
    options.addChecksum = data.checksum;
    options.timeOffsetColumn = data.timeOffset;
}

// Shared by the two text exports, which differ only in their channel and in the dialog, given as a
// pointer to a method. The events and settings are stored as soon as the dialog is confirmed, so
// they are kept even when no loader can be made or the export fails.
void ExportAsText(IZennorith* root, CMainFrame* frame, CChannel* channel,
                  int (IDialogs::*show)(DlgExportData&))
{
    IDialogs* dialogs = GetDialogs();
    // The cast of a null channel gives null, so a missing channel ends here, before it is used.
    auto* exporter = dynamic_cast<ITextExportChannel*>(channel);
    if (!dialogs || !exporter) {
        return;
    }
    const CRulerModel& model = frame->GetRuler()->Model();
    DlgExportData data;
    static_cast<DlgRangeData&>(data) = {model.GetDataStart() + kOneMillisecond, model.GetDataEnd(),
                                        model.GetVisibleStart() + kOneMillisecond, model.GetVisibleEnd(),
                                        channel->GetEvents()};
    auto* settings = dynamic_cast<IExportSettings*>(channel);
    ExportSettings kept = settings ? settings->GetExportSettings() : ExportSettings{};
    ShowExportSettings(kept, data);
    if ((dialogs->*show)(data) != IDOK) {
        return;
    }
    channel->SetEvents(data.events);
    if (settings) {
        // Writes over the settings read before the dialog rather than over fresh ones, so a field
        // the dialog does not carry keeps its value.
        TakeExportSettings(data, kept);
        settings->SetExportSettings(kept);
    }
    std::unique_ptr<IEventLoader> loader = CreateEventLoader(root, root->GetVdb());
    if (!loader) {
        return;
    }
    loader->Init();
    frame->SetWaitCursor(true);
    CDispatcher* dispatcher = root->GetDispatcher();
    if (dispatcher) {
        dispatcher->ResetSourceValues();
    }
    const bool written = loader->ExportAsText(data.rangeStart, data.rangeEnd, exporter);
    if (dispatcher) {
        dispatcher->ResetSourceValues();
    }
    frame->SetWaitCursor(false);
    SayWhereWritten(*frame, written, "Export", *exporter);
}

} // namespace

void CZennorithApp::ExportEventsAsText()
{
    IVdbChannelsList* list = m_root->GetChannelsList();
    ExportAsText(m_root.get(), m_mainFrame.get(), list ? list->GetExpNmeaChannel() : nullptr,
                 &IDialogs::ExportNmea2);
}

void CZennorithApp::ExportUnsupportedAsText()
{
    IVdbChannelsList* list = m_root->GetChannelsList();
    ExportAsText(m_root.get(), m_mainFrame.get(), list ? list->GetExpUnsupChannel() : nullptr,
                 &IDialogs::ExportMessage);
}

void CZennorithApp::CreateChannel()
{
    IDialogs* dialogs = GetDialogs();
    IVdbChannelsList* list = m_root->GetChannelsList();
    const IChannelTypes* types = m_root->GetChannelTypes();
    DlgCreateChannelData data;
    // The dialog call stands last in the condition, so the user is not asked for a channel that
    // could not be created for want of a list or types.
    if (!dialogs || !list || !types || dialogs->CreateChannel(data) != IDOK) {
        return;
    }
    // The new channel is given the addresses of the chosen sources, not the source objects the
    // dialog returned.
    SOURCES addresses;
    for (const CESrc* source : data.events) {
        addresses.AddTail(source->GetAddress());
    }
    // The dialog's one name serves for both text arguments. When no channel is created the result
    // is null, and nothing is marked as handmade.
    if (CChannel* channel = list->CreateChannel(types->GetName(data.channelType), addresses, data.name,
                                                data.name, {}, {}, nullptr, 0, 0)) {
        channel->SetHandmade();
    }
}

void CZennorithApp::DeleteChannels()
{
    IDialogs* dialogs = GetDialogs();
    IVdbChannelsList* list = m_root->GetChannelsList();
    DlgDeleteChannelData data;
    if (!dialogs || !list || dialogs->DeleteChannel(data) != IDOK) {
        return;
    }
    // Runs over the dialog's own selection, not over the channel list, which changes with each
    // removal.
    for (CChannel* channel : data.channels) {
        list->RemoveChannel(channel);
    }
}
