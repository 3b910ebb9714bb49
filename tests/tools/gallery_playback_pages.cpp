// The gallery's openers of the report, page, data-window and hand-made channel dialogs, over the
// gallery's open VDB.
#include "dialog_gallery.h"
#include "dialogs/dlg_cteate_ch_text_msg.h"
#include "dialogs/dlg_delete_channel.h"
#include "dialogs/dlg_page_new.h"
#include "dialogs/dlg_pages.h"
#include "dialogs/dlg_report_mode_continue.h"
#include "dialogs/dlg_reporting.h"
#include "dialogs/dlg_windows.h"
#include "dialogs/dlg_wnd_edit.h"
#include "events/dispatcher.h"
#include "root/zennorith.h"

#include <vector>

namespace {

// The first event sources of the open VDB, for the report's columns.
std::vector<CESrc*> FirstSources(CZennorith& root, std::size_t count)
{
    std::vector<CESrc*> sources;
    CDispatcher* dispatcher = root.GetDispatcher();
    for (int type = 1; dispatcher && sources.size() < count && type < root.GetEventTypes()->GetCount();
         ++type) {
        std::vector<CESrc*> ofType;
        dispatcher->CollectSourcesOfType(type, ofType);
        if (!ofType.empty()) {
            sources.push_back(ofType.front());
        }
    }
    return sources;
}

} // namespace

void AddPlaybackPagesOpeners(GalleryOpeners& all, CZennorith& root, const GalleryStore&)
{
    std::map<int, Opener>& openers = all.modal;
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
    openers[1380] = [] { return CDlgWindows().DoModal(); };
    openers[1381] = [] { return CDlgWndEdit().DoModal(); };
}
