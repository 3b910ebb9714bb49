#include "dialogs/app_dialogs.h"

#include "dialogs/about_dlg.h"
#include "dialogs/dlg_config_vdb_export.h"
#include "dialogs/dlg_database.h"
#include "dialogs/dlg_database_delete.h"
#include "dialogs/dlg_database_export.h"
#include "dialogs/dlg_database_import.h"
#include "dialogs/dlg_database_save_as.h"
#include "dialogs/dlg_fast_mode_factor.h"
#include "dialogs/dlg_find.h"
#include "dialogs/dlg_new_events.h"
#include "dialogs/dlg_select_stored_db_config.h"
#include "dialogs/dlg_source_prop.h"
#include "dialogs/dlg_static_mode_start.h"
#include "dialogs/dlg_step_mode_start.h"
#include "dialogs/dlg_time_pos.h"
#include "dialogs/dlg_time_range.h"
#include "platform/user_interface.h"

#include <algorithm>
#include <iterator>

bool CAppDialogs::IsAvailable(int dialog) const
{
    // Open, import, export, save as, configuration export, delete, about and the import's two
    // questions.
    constexpr int kBuilt[] = {167, 185, 222, 1384, 348, 186, 100, 340, 341,
                              // Playback set-up.
                              192, 193, 198, 197, 228, 191, 225};
    return std::find(std::begin(kBuilt), std::end(kBuilt), dialog) != std::end(kBuilt);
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

int CAppDialogs::EstSource()
{
    return IDCANCEL;
}

int CAppDialogs::RevList()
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

int CAppDialogs::ReportModeStart(DlgReportModeStartData&)
{
    return IDCANCEL;
}

int CAppDialogs::ReportModeContinue(DlgReportModeContinueData&)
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

int CAppDialogs::TimePos(DlgTimePosData& data)
{
    CDlgTimePos dialog(data.dataStart, data.dataEnd, data.position, m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.time = dialog.m_position;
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

std::unique_ptr<QWidget> CAppDialogs::CreateFind(QWidget* owner)
{
    auto dialog = std::make_unique<CDlgFind>(owner);
    dialog->setModal(false);
    dialog->hide();
    return dialog;
}
