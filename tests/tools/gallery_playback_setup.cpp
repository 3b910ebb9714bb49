// The playback set-up, source and find dialogs over the gallery's open VDB.
#include "core/event_types.h"
#include "dialog_gallery.h"
#include "dialogs/playback/dlg_fast_mode_factor.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback/dlg_source_prop.h"
#include "dialogs/playback/dlg_static_mode_start.h"
#include "dialogs/playback/dlg_step_mode_start.h"
#include "dialogs/playback/dlg_time_pos.h"
#include "dialogs/playback/dlg_time_range.h"
#include "events/dispatcher.h"
#include "gallery_store.h"
#include "root/zennorith.h"

#include <vector>

namespace {

// The sample's first true heading, or none.
CESrc* FirstHeading(CZennorith& root)
{
    std::vector<CESrc*> sources;
    // Both objects are tested before use, so if either is absent the list stays empty and the
    // caller gets null.
    if (root.GetDispatcher() && root.GetEventTypes()) {
        root.GetDispatcher()->CollectSourcesOfType(root.GetEventTypes()->FindByName("HDT_TH"), sources);
    }
    return sources.empty() ? nullptr : sources.front();
}

} // namespace

void AddPlaybackSetupOpeners(GalleryOpeners& openers, CZennorith& root, const GalleryStore& store)
{
    const std::vector<VdrSessionData>& sessions = store.Sessions();
    // The range runs from the start of the first session to the end of the last. An empty session
    // list gives default times instead, since front() and back() need at least one element.
    const CTimeValue start = sessions.empty() ? CTimeValue() : sessions.front().start;
    const CTimeValue end = sessions.empty() ? CTimeValue() : sessions.back().end;
    // A factor of 0.5 gives the midpoint: for a range of 12:00:00 to 12:03:00 it is 12:01:30.
    const CTimeValue middle = TimeValueInterpolate(start, end, 0.5);
    openers.modal[191] = [] { return CDlgSourceProp().DoModal(); };
    openers.modal[192] = [start, end, middle] { return CDlgTimePos(start, end, middle).DoModal(); };
    // The second pair of times covers the first half of the first pair, so the two ranges differ
    // in the dialog.
    openers.modal[193] = [start, end, middle] { return CDlgTimeRange(start, end, start, middle).DoModal(); };
    openers.modal[197] = [&root] {
        CDlgStepModeStart dialog;
        dialog.m_mode = 1;
        dialog.m_stepSeconds = 5;
        // This can be null when the sample has no true heading, and it is handed on as it is.
        dialog.SetInitialSource(FirstHeading(root));
        return dialog.DoModal();
    };
    openers.modal[198] = [] {
        CDlgFastModeFactor dialog;
        dialog.m_factor = 2;
        return dialog.DoModal();
    };
    openers.modal[228] = [&root, start, end, middle] {
        CDlgStaticModeStart dialog(start, end, start, middle);
        // The list is only filled when a heading was found, so no null pointer gets into it.
        if (CESrc* heading = FirstHeading(root)) {
            dialog.m_events = {heading};
        }
        return dialog.DoModal();
    };
    // A modeless opener returns the window without running it, and ownership passes to the caller.
    openers.modeless[225] = [] { return std::make_unique<CDlgFind>(); };
}
