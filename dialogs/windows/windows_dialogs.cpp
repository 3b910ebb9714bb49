/*
 * Runs the program's dialogs, each built on the stack for one call, and returns what DoModal
 * gives. Where a call takes data, the input goes into the dialog before DoModal, and results are
 * copied back only after IDOK, so a cancel leaves the caller's data as it was. ShowExportData and
 * TakeExportData carry the fields that the two export dialogs share.
 */
#include "dialogs/app_dialogs.h"

#include "dialogs/windows/about_dlg.h"
#include "dialogs/windows/dlg_create_channel.h"
#include "dialogs/windows/dlg_cteate_ch_text_msg.h"
#include "dialogs/windows/dlg_delete_channel.h"
#include "dialogs/windows/dlg_est_source.h"
#include "dialogs/windows/dlg_export_message.h"
#include "dialogs/windows/dlg_export_nmea2.h"
#include "dialogs/windows/dlg_norcontrol_channel.h"
#include "dialogs/windows/dlg_pages.h"
#include "dialogs/windows/dlg_rev_list.h"
#include "dialogs/windows/dlg_text_box.h"
#include "dialogs/windows/dlg_windows.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "platform/user_interface.h"
#include "shell/frame/main_frame.h"

namespace {

// Must run before DoModal, which loads the controls. The bounds and the range are not set here,
// because the export dialogs take them in their constructors.
void ShowExportData(const DlgExportData& data, CDlgExportBase& dialog)
{
    dialog.m_events.assign(data.events.begin(), data.events.end());
    dialog.m_fileName = data.fileName;
    dialog.m_filterOn = data.filterOn;
    dialog.m_filterText = data.filterText;
    dialog.m_useLocale = data.useLocale;
    dialog.m_channelColumns = data.channelColumns;
    dialog.m_separator = data.separator;
    dialog.m_replaceCommas = data.replaceCommas;
}

void TakeExportData(const CDlgExportBase& dialog, DlgExportData& data)
{
    data.events.assign(dialog.m_events.begin(), dialog.m_events.end());
    // The range went in through the constructor and comes back from the visible start and end; the
    // bounds are input only.
    data.rangeStart = dialog.m_visibleStart;
    data.rangeEnd = dialog.m_visibleEnd;
    data.fileName = dialog.m_fileName;
    // Any nonzero flag counts as set; the other flags below come back the same way.
    data.filterOn = dialog.m_filterOn != 0;
    data.filterText = dialog.m_filterText;
    data.useLocale = dialog.m_useLocale != 0;
    data.channelColumns = dialog.m_channelColumns != 0;
    data.separator = dialog.m_separator;
    data.replaceCommas = dialog.m_replaceCommas != 0;
}

} // namespace

int CAppDialogs::About()
{
    CAboutDlg dialog(m_owner);
    return dialog.DoModal();
}

int CAppDialogs::Pages()
{
    CDlgPages dialog(m_owner);
    // The cast gives null for an owner that is no main frame, or for none; the dialog then runs
    // without the callback that resets panes.
    if (auto* frame = qobject_cast<CMainFrame*>(m_owner)) {
        dialog.m_resetPanes = [frame](int page) { frame->ResetPaneIfShowingPage(page); };
    }
    return dialog.DoModal();
}

int CAppDialogs::Windows()
{
    CDlgWindows dialog(m_owner);
    return dialog.DoModal();
}

int CAppDialogs::EstSource()
{
    CDlgEstSource dialog(m_owner);
    return dialog.DoModal();
}

int CAppDialogs::RevList()
{
    CDlgRevList dialog(m_owner);
    return dialog.DoModal();
}

int CAppDialogs::CteateChTextMsg()
{
    CDlgCteateChTextMsg dialog(m_owner);
    return dialog.DoModal();
}

int CAppDialogs::ExportNmea2(DlgExportData& data)
{
    CDlgExportNmea2 dialog(data.boundsStart, data.boundsEnd, data.rangeStart, data.rangeEnd, m_owner);
    ShowExportData(data, dialog);
    // These four fields belong to this export alone, so they are copied here and not in the shared
    // helpers; a new one needs a line on both sides of DoModal.
    dialog.m_dateTime = data.dateTime;
    dialog.m_dollar = data.dollar;
    dialog.m_checksum = data.checksum;
    dialog.m_timeOffset = data.timeOffset;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        // Takes the shared fields first; the four of this export follow.
        TakeExportData(dialog, data);
        data.dateTime = dialog.m_dateTime != 0;
        data.dollar = dialog.m_dollar != 0;
        data.checksum = dialog.m_checksum != 0;
        data.timeOffset = dialog.m_timeOffset != 0;
    }
    return result;
}

int CAppDialogs::ExportMessage(DlgExportData& data)
{
    CDlgExportMessage dialog(data.boundsStart, data.boundsEnd, data.rangeStart, data.rangeEnd, m_owner);
    ShowExportData(data, dialog);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        TakeExportData(dialog, data);
    }
    return result;
}

int CAppDialogs::CreateChannel(DlgCreateChannelData& data)
{
    CDlgCreateChannel dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        // The values are matched by position, so their order has to follow that of
        // DlgCreateChannelData.
        data = {dialog.m_channelType, dialog.m_name, dialog.m_events};
    }
    return result;
}

int CAppDialogs::DeleteChannel(DlgDeleteChannelData& data)
{
    CDlgDeleteChannel dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.channels = dialog.m_channels;
    }
    return result;
}

// Shown by the import's scans, which have no window to own it.
int CAppDialogs::TextBox(const DlgTextBoxData& data)
{
    CDlgTextBox dialog;
    dialog.m_caption = data.caption;
    dialog.m_text = data.text;
    return dialog.DoModal();
}

int CAppDialogs::NorcontrolChannel(DlgNorcontrolChannelData& data)
{
    // No owner is passed, unlike in most calls above.
    CDlgNorcontrolChannel dialog;
    dialog.m_dispatcher = data.dispatcher;
    const int result = dialog.DoModal();
    // static_cast checks nothing, so m_chosen has to point at a CSSrc or be null.
    const auto* sub = static_cast<const CSSrc*>(dialog.m_chosen);
    if (result == IDOK && sub) {
        // A sub numbered 7 under a parent numbered 3 is stored as {3, 7, 0, 0}. After OK without a
        // choice data.chosen keeps its old value while the result is still IDOK.
        data.chosen = {sub->GetParent()->GetNumber(), sub->GetNumber(), 0, 0};
    }
    return result;
}
