#include "dialogs/app_dialogs.h"

#include "dialogs/about_dlg.h"
#include "dialogs/dlg_config_vdb_export.h"
#include "dialogs/dlg_database.h"
#include "dialogs/dlg_database_delete.h"
#include "dialogs/dlg_database_export.h"
#include "dialogs/dlg_database_import.h"
#include "dialogs/dlg_database_save_as.h"
#include "dialogs/dlg_est_source.h"
#include "dialogs/dlg_export_message.h"
#include "dialogs/dlg_export_nmea2.h"
#include "dialogs/dlg_fast_mode_factor.h"
#include "dialogs/dlg_new_events.h"
#include "dialogs/dlg_norcontrol_channel.h"
#include "dialogs/dlg_rev_list.h"
#include "dialogs/dlg_select_stored_db_config.h"
#include "dialogs/dlg_source_prop.h"
#include "dialogs/dlg_static_mode_start.h"
#include "dialogs/dlg_step_mode_start.h"
#include "dialogs/dlg_text_box.h"
#include "dialogs/dlg_time_pos.h"
#include "dialogs/dlg_time_range.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "platform/user_interface.h"

#include <algorithm>
#include <iterator>

bool CAppDialogs::IsAvailable(int dialog) const
{
    // Open, import, export, save as, configuration export, delete, about and the import's two
    // questions.
    constexpr int kBuilt[] = {167, 185, 222, 1384, 348, 186, 100, 340, 341,
                              // Playback set-up.
                              192, 193, 198, 197, 228, 191};
    // Source substitutions, the reversed tree, the two text exports, the scans' text box and the
    // Norcontrol question.
    constexpr int kSourceDialogs[] = {256, 263, 258, 262, 237, 257};
    return std::find(std::begin(kBuilt), std::end(kBuilt), dialog) != std::end(kBuilt) ||
           std::find(std::begin(kSourceDialogs), std::end(kSourceDialogs), dialog) !=
               std::end(kSourceDialogs);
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

int CAppDialogs::Pages()
{
    return IDCANCEL;
}

int CAppDialogs::Windows()
{
    return IDCANCEL;
}

int CAppDialogs::CteateChTextMsg()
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

int CAppDialogs::ReportModeStart(DlgReportModeStartData&)
{
    return IDCANCEL;
}

int CAppDialogs::ReportModeContinue(DlgReportModeContinueData&)
{
    return IDCANCEL;
}

int CAppDialogs::CreateChannel(DlgCreateChannelData&)
{
    return IDCANCEL;
}

int CAppDialogs::DeleteChannel(DlgDeleteChannelData&)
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

namespace {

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
    data.rangeStart = dialog.m_visibleStart;
    data.rangeEnd = dialog.m_visibleEnd;
    data.fileName = dialog.m_fileName;
    data.filterOn = dialog.m_filterOn != 0;
    data.filterText = dialog.m_filterText;
    data.useLocale = dialog.m_useLocale != 0;
    data.channelColumns = dialog.m_channelColumns != 0;
    data.separator = dialog.m_separator;
    data.replaceCommas = dialog.m_replaceCommas != 0;
}

} // namespace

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

int CAppDialogs::ExportNmea2(DlgExportData& data)
{
    CDlgExportNmea2 dialog(data.boundsStart, data.boundsEnd, data.rangeStart, data.rangeEnd, m_owner);
    ShowExportData(data, dialog);
    dialog.m_dateTime = data.dateTime;
    dialog.m_dollar = data.dollar;
    dialog.m_checksum = data.checksum;
    dialog.m_timeOffset = data.timeOffset;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        TakeExportData(dialog, data);
        data.dateTime = dialog.m_dateTime != 0;
        data.dollar = dialog.m_dollar != 0;
        data.checksum = dialog.m_checksum != 0;
        data.timeOffset = dialog.m_timeOffset != 0;
    }
    return result;
}

int CAppDialogs::TimePos(DlgTimePosData& data)
{
    CDlgTimePos dialog(data.dataStart, data.dataEnd, data.position, m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.time = dialog.m_position;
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
    CDlgNorcontrolChannel dialog;
    dialog.m_dispatcher = data.dispatcher;
    const int result = dialog.DoModal();
    const auto* sub = static_cast<const CSSrc*>(dialog.m_chosen);
    if (result == IDOK && sub) {
        data.chosen = {sub->GetParent()->GetNumber(), sub->GetNumber(), 0, 0};
    }
    return result;
}

int CAppDialogs::TimeRange(DlgTimeRangeData& data)
{
    CDlgTimeRange dialog(data.dataStart, data.dataEnd, data.visibleStart, data.visibleEnd, m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.rangeStart = dialog.m_visibleStart;
        data.rangeEnd = dialog.m_visibleEnd;
    }
    return result;
}

int CAppDialogs::FastModeFactor(DlgFastModeFactorData& data)
{
    CDlgFastModeFactor dialog(m_owner);
    dialog.m_factor = data.factor;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.factor = dialog.m_factor;
    }
    return result;
}

int CAppDialogs::StepModeStart(DlgStepModeStartData& data)
{
    CDlgStepModeStart dialog(m_owner);
    dialog.m_mode = data.choice;
    dialog.m_stepSeconds = data.stepSeconds;
    dialog.SetInitialSource(data.initialSource);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.choice = dialog.m_mode;
        data.stepSeconds = dialog.m_stepSeconds;
        data.selectedSource = dialog.GetSelectedSource();
    }
    return result;
}

int CAppDialogs::StaticModeStart(DlgRangeData& data)
{
    CDlgStaticModeStart dialog(data.boundsStart, data.boundsEnd, data.rangeStart, data.rangeEnd, m_owner);
    dialog.m_events = data.events;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.rangeStart = dialog.m_visibleStart;
        data.rangeEnd = dialog.m_visibleEnd;
        data.events = dialog.m_events;
    }
    return result;
}

int CAppDialogs::SourceProp()
{
    CDlgSourceProp dialog(m_owner);
    return dialog.DoModal();
}
