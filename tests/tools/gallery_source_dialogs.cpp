// The gallery's source-mounting, export and small dialogs, over the open sample.
#include "dialog_gallery.h"

#include "channels/channel.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/windows/conning_select_dlg.h"
#include "dialogs/windows/dlg_alarm_source.h"
#include "dialogs/windows/dlg_est_source.h"
#include "dialogs/windows/dlg_export_message.h"
#include "dialogs/windows/dlg_export_nmea2.h"
#include "dialogs/windows/dlg_norcontrol_channel.h"
#include "dialogs/windows/dlg_rev_list.h"
#include "dialogs/windows/dlg_select_com_port.h"
#include "dialogs/windows/dlg_text_box.h"
#include "events/time_index_table.h"
#include "root/zennorith.h"

namespace {

// The first channel with sources, for the alarm-source list.
CChannel* ChannelWithSources(CZennorith& root)
{
    IVdbChannelsList* list = root.GetChannelsList();
    // Without a list the position starts at its zero value, so the loop is skipped and null is
    // returned. Unlike a search with a fallback, a list whose channels all lack sources also gives
    // null.
    for (ChannelPosition position = list ? list->GetHeadPosition() : ChannelPosition{}; position;) {
        CChannel* channel = list->GetNext(position);
        if (!channel->GetEvents().empty()) {
            return channel;
        }
    }
    return nullptr;
}

} // namespace

void AddSourceDialogOpeners(GalleryOpeners& all, CZennorith& root)
{
    std::map<int, Opener>& openers = all.modal;
    // The time table is read once, while the openers are registered. The export openers capture
    // copies of the two times, so they keep that range even if the table changes later, and a
    // missing table gives default times.
    const CTimeIndexTable* table = root.GetTimeTable();
    const CTimeValue start = table ? table->GetStartTime() : CTimeValue();
    const CTimeValue end = table ? table->GetEndTime() : CTimeValue();
    openers[230] = [&root] {
        CDlgAlarmSource dialog;
        // The channel is searched for at each opening, so it reflects the list at that moment, and
        // it may be null.
        dialog.m_channel = ChannelWithSources(root);
        dialog.m_selected = 0;
        return dialog.DoModal();
    };
    openers[237] = [] {
        CDlgTextBox dialog;
        dialog.m_caption = "Some errors were detected";
        // The line break puts the archive's path and the reason on separate lines, which shows the
        // box with more than one line of text.
        dialog.m_text = "/recordings/00/00/00/01/00000001.zip\nThe archive cannot be opened";
        return dialog.DoModal();
    };
    openers[244] = [] {
        CDlgSelectComPort dialog;
        // Bits 1 and 3 are set and bits 0 and 2 are clear, so the mask has gaps in it.
        dialog.m_portMask = 0b1010;
        dialog.m_selected = 1;
        return dialog.DoModal();
    };
    openers[256] = [] { return CDlgEstSource().DoModal(); };
    openers[257] = [&root] {
        CDlgNorcontrolChannel dialog;
        dialog.m_dispatcher = root.GetDispatcher();
        return dialog.DoModal();
    };
    openers[258] = [start, end] {
        // The same pair is passed twice, so both ranges cover the whole recording.
        CDlgExportMessage dialog(start, end, start, end);
        dialog.m_fileName = "#DEFAULT#";
        dialog.m_separator = 0;
        return dialog.DoModal();
    };
    openers[262] = [start, end] {
        CDlgExportNmea2 dialog(start, end, start, end);
        dialog.m_separator = 0;
        dialog.m_dateTime = 1;
        return dialog.DoModal();
    };
    openers[263] = [] { return CDlgRevList().DoModal(); };
    // The temporary dialog lives until the end of the full expression, so it outlasts its own
    // DoModal call.
    openers[336] = [] { return CConningSelectDlg(2, 1, 1, 0).DoModal(); };
}
