#include "dialogs/app_dialogs.h"

#include "dialogs/about_dlg.h"
#include "dialogs/dlg_config_vdb_export.h"
#include "dialogs/dlg_database.h"
#include "dialogs/dlg_database_delete.h"
#include "dialogs/dlg_database_export.h"
#include "dialogs/dlg_database_import.h"
#include "dialogs/dlg_database_save_as.h"
#include "dialogs/dlg_new_events.h"
#include "dialogs/dlg_select_stored_db_config.h"
#include "platform/user_interface.h"

#include <algorithm>
#include <iterator>

bool CAppDialogs::IsAvailable(int dialog) const
{
    // Open, import, export, save as, configuration export, delete, about and the import's two
    // questions.
    constexpr int kBuilt[] = {167, 185, 222, 1384, 348, 186, 100, 340, 341};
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
