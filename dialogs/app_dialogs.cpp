#include "dialogs/app_dialogs.h"

#include "dialogs/about_dlg.h"
#include "dialogs/dlg_config_vdb_export.h"
#include "dialogs/dlg_create_channel.h"
#include "dialogs/dlg_cteate_ch_text_msg.h"
#include "dialogs/dlg_database.h"
#include "dialogs/dlg_database_delete.h"
#include "dialogs/dlg_database_export.h"
#include "dialogs/dlg_database_import.h"
#include "dialogs/dlg_database_save_as.h"
#include "dialogs/dlg_delete_channel.h"
#include "dialogs/dlg_new_events.h"
#include "dialogs/dlg_pages.h"
#include "dialogs/dlg_report_mode_continue.h"
#include "dialogs/dlg_report_mode_start.h"
#include "dialogs/dlg_select_stored_db_config.h"
#include "dialogs/dlg_windows.h"
#include "platform/user_interface.h"
#include "shell/frame/main_frame.h"

#include <algorithm>
#include <iterator>

bool CAppDialogs::IsAvailable(int dialog) const
{
    // Open, import, export, save as, configuration export, delete, about and the import's two
    // questions.
    constexpr int kBuilt[] = {167, 185, 222, 1384, 348, 186, 100, 340, 341};
    // Reports, pages, data windows and hand-made channels.
    constexpr int kPagesAndChannels[] = {253, 243, 345, 1380, 305, 260, 306};
    return std::find(std::begin(kBuilt), std::end(kBuilt), dialog) != std::end(kBuilt) ||
           std::find(std::begin(kPagesAndChannels), std::end(kPagesAndChannels), dialog) !=
               std::end(kPagesAndChannels);
}

int CAppDialogs::Database(DlgDatabaseData& data)
{
    CDlgDatabase dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data = {dialog.m_name, dialog.m_description, dialog.m_location, dialog.m_dataLocation,
                dialog.m_identity};
    }
    return result;
}

int CAppDialogs::DatabaseImport(DlgDatabaseImportData& data)
{
    CDlgDatabaseImport dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data = {dialog.m_vdbDirectory, dialog.m_name};
    }
    return result;
}

int CAppDialogs::DatabaseExport(const DlgDatabaseExportData& data)
{
    CDlgDatabaseExport dialog(data.dataStart, data.dataEnd, m_owner);
    return dialog.DoModal();
}

int CAppDialogs::DatabaseSaveAs(DlgDatabaseSaveAsData& data)
{
    CDlgDatabaseSaveAs dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data = {dialog.m_newDirectory, dialog.m_dataLocation, dialog.m_name, dialog.m_description,
                dialog.m_identity};
    }
    return result;
}

int CAppDialogs::ConfigVdbExport()
{
    CDlgConfigVdbExport dialog(m_owner);
    return dialog.DoModal();
}

int CAppDialogs::DatabaseDelete()
{
    CDlgDatabaseDelete dialog(m_owner);
    dialog.m_removeRecentVdb = m_removeRecentVdb;
    return dialog.DoModal();
}

int CAppDialogs::About()
{
    CAboutDlg dialog(m_owner);
    return dialog.DoModal();
}

// Asked by the VDB's import, which has no window to own them.
int CAppDialogs::NewEvents(DlgNewEventsData& data)
{
    CDlgNewEvents dialog;
    dialog.m_sources = data.sources;
    return dialog.DoModal();
}

int CAppDialogs::SelectStoredDbConfig(DlgSelectStoredDbConfigData& data)
{
    CDlgSelectStoredDbConfig dialog;
    dialog.m_vdbList = data.vdbList;
    dialog.m_current = data.current;
    dialog.m_fileIdentifier = data.fileIdentifier;
    dialog.m_vesselIdentifier = data.vesselIdentifier;
    dialog.m_number = data.number;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.current = dialog.m_current;
    }
    return result;
}

int CAppDialogs::SimulateVdrFiles()
{
    return IDCANCEL;
}

int CAppDialogs::SourceProp()
{
    return IDCANCEL;
}

int CAppDialogs::EstSource()
{
    return IDCANCEL;
}

int CAppDialogs::RevList()
{
    return IDCANCEL;
}

int CAppDialogs::ChannelProperties(CChannel*)
{
    return IDCANCEL;
}

std::unique_ptr<QWidget> CAppDialogs::CreateFind(QWidget*)
{
    return nullptr;
}

int CAppDialogs::TimePos(DlgTimePosData&)
{
    return IDCANCEL;
}

int CAppDialogs::TimeRange(DlgTimeRangeData&)
{
    return IDCANCEL;
}

int CAppDialogs::FastModeFactor(DlgFastModeFactorData&)
{
    return IDCANCEL;
}

int CAppDialogs::StepModeStart(DlgStepModeStartData&)
{
    return IDCANCEL;
}

int CAppDialogs::StaticModeStart(DlgRangeData&)
{
    return IDCANCEL;
}

int CAppDialogs::ExportNmea2(DlgExportData&)
{
    return IDCANCEL;
}

int CAppDialogs::ExportMessage(DlgExportData&)
{
    return IDCANCEL;
}

int CAppDialogs::YAxeRange(DlgYAxeRangeData&)
{
    return IDCANCEL;
}

int CAppDialogs::BuffSize(DlgBuffSizeData&)
{
    return IDCANCEL;
}

int CAppDialogs::GraphLegend(DlgGraphLegendData&)
{
    return IDCANCEL;
}

std::unique_ptr<ILegendDialog> CAppDialogs::CreateLegendEx(CChannel*, CMultyGraphView*)
{
    return nullptr;
}

int CAppDialogs::Layer(DlgLayerData&)
{
    return IDCANCEL;
}

int CAppDialogs::MapScale(DlgMapScaleData&)
{
    return IDCANCEL;
}

int CAppDialogs::Pages()
{
    CDlgPages dialog(m_owner);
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

int CAppDialogs::CteateChTextMsg()
{
    CDlgCteateChTextMsg dialog(m_owner);
    return dialog.DoModal();
}

int CAppDialogs::ReportModeContinue(DlgReportModeContinueData& data)
{
    CDlgReportModeContinue dialog(m_owner);
    dialog.m_events = data.events;
    dialog.m_mode = data.reportMode;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.events = dialog.m_events;
        data.reportMode = dialog.m_mode;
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

int CAppDialogs::ReportModeStart(DlgReportModeStartData& data)
{
    CDlgReportModeStart dialog(data.boundsStart, data.boundsEnd, data.rangeStart, data.rangeEnd, m_owner);
    dialog.m_events = data.events;
    dialog.m_fileName = data.fileName;
    dialog.m_locale = data.useLocale ? 1 : 0;
    // A report channel that never wrote keeps no step: the dialog's own 1 second stands.
    if (data.stepSeconds >= CDlgReportModeStart::kMinStep) {
        dialog.m_step = data.stepSeconds;
    }
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.rangeStart = dialog.m_visibleStart;
        data.rangeEnd = dialog.m_visibleEnd;
        data.events = dialog.m_events;
        data.fileName = dialog.m_fileName;
        data.useLocale = dialog.m_locale != 0;
        data.stepSeconds = dialog.m_step;
    }
    return result;
}

int CAppDialogs::CreateChannel(DlgCreateChannelData& data)
{
    CDlgCreateChannel dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data = {dialog.m_channelType, dialog.m_name, dialog.m_events};
    }
    return result;
}
