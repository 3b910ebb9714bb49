// The gallery's openers of the report, page, data-window and hand-made channel dialogs, over the
// gallery's open VDB.
#include "core/ivdb_channels_list.h"
#include "dialog_gallery.h"
#include "dialogs/playback/dlg_report_mode_continue.h"
#include "dialogs/playback/dlg_report_mode_start.h"
#include "dialogs/playback/dlg_reporting.h"
#include "dialogs/windows/dlg_create_channel.h"
#include "dialogs/windows/dlg_cteate_ch_text_msg.h"
#include "dialogs/windows/dlg_delete_channel.h"
#include "dialogs/windows/dlg_page_new.h"
#include "dialogs/windows/dlg_pages.h"
#include "dialogs/windows/dlg_windows.h"
#include "dialogs/windows/dlg_wnd_edit.h"
#include "events/dispatcher.h"
#include "gallery_store.h"
#include "root/zennorith.h"

#include <vector>

namespace {

// The first event sources of the open VDB, for the report's columns.
std::vector<CESrc*> FirstSources(CZennorith& root, std::size_t count)
{
    // The result can be shorter than count, or empty, because the search stops when the event
    // types run out as well as when enough sources are found.
    std::vector<CESrc*> sources;
    CDispatcher* dispatcher = root.GetDispatcher();
    // The dispatcher is tested first in the condition, so without one the body never runs and the
    // empty list is returned. Type numbers are tried from 1 upwards.
    for (int type = 1; dispatcher && sources.size() < count && type < root.GetEventTypes()->GetCount();
         ++type) {
        std::vector<CESrc*> ofType;
        dispatcher->CollectSourcesOfType(type, ofType);
        // At most one source is taken from a type, so the report's columns come from different
        // types. With count 2, if type 1 has no sources and types 2 and 3 have some, the result is
        // the first source of type 2 and the first of type 3.
        if (!ofType.empty()) {
            sources.push_back(ofType.front());
        }
    }
    return sources;
}

} // namespace

// The openers run later than this function. They keep a reference to root, which must outlive
// them, but only copies of the session times, so the store is not needed once this returns.
void AddPlaybackPagesOpeners(GalleryOpeners& all, CZennorith& root, const GalleryStore& store)
{
    std::map<int, Opener>& openers = all.modal;
    const std::vector<VdrSessionData>& sessions = store.Sessions();
    const CTimeValue start = sessions.empty() ? CTimeValue() : sessions.front().start;
    const CTimeValue end = sessions.empty() ? CTimeValue() : sessions.back().end;
    openers[253] = [&root, start, end] {
        CDlgReportModeStart dialog(start, end, start, end);
        // The sources are looked up when the dialog is opened, not when the opener is registered.
        dialog.m_events = FirstSources(root, 2);
        dialog.m_fileName = "/tmp/report.txt";
        return dialog.DoModal();
    };
    openers[305] = [] { return CDlgCreateChannel().DoModal(); };
    openers[241] = [] {
        CDlgReporting dialog;
        dialog.m_enabled = 1;
        dialog.m_fileName = "/tmp/report.txt";
        dialog.m_interval = 60;
        return dialog.DoModal();
    };
    openers[243] = [&root] {
        CDlgReportModeContinue dialog;
        dialog.m_events = FirstSources(root, 4);
        dialog.m_mode = 0;
        return dialog.DoModal();
    };
    openers[260] = [] { return CDlgCteateChTextMsg().DoModal(); };
    openers[306] = [] { return CDlgDeleteChannel().DoModal(); };
    openers[345] = [] { return CDlgPages().DoModal(); };
    openers[346] = [] { return CDlgPageNew().DoModal(); };
    // The "Navigation" page, which the sample fills.
    const auto navigation = [&root] {
        // Without a channel list the reset is skipped and the dialog still opens.
        if (IVdbChannelsList* channels = root.GetChannelsList()) {
            channels->ResetPageChannels(1);
        }
    };
    // The helper is a local of this function, so it is captured by copy. The copy still refers to
    // the same root.
    openers[1380] = [navigation] {
        navigation();
        return CDlgWindows().DoModal();
    };
    openers[1381] = [navigation] {
        navigation();
        return CDlgWndEdit().DoModal();
    };
}
