#include "dialogs/app_dialogs.h"

#include "dialogs/playback/dlg_fast_mode_factor.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback/dlg_report_mode_continue.h"
#include "dialogs/playback/dlg_report_mode_start.h"
#include "dialogs/playback/dlg_source_prop.h"
#include "dialogs/playback/dlg_static_mode_start.h"
#include "dialogs/playback/dlg_step_mode_start.h"
#include "dialogs/playback/dlg_time_pos.h"
#include "dialogs/playback/dlg_time_range.h"
#include "dialogs/properties/dlg_buff_size.h"
#include "dialogs/properties/dlg_channel_prop.h"
#include "dialogs/properties/dlg_graph_legend.h"
#include "dialogs/properties/dlg_layer.h"
#include "dialogs/properties/dlg_legend_ex.h"
#include "dialogs/properties/dlg_map_scale.h"
#include "dialogs/properties/dlg_y_axe_range.h"
#include "dialogs/simulator/simulate_vdr_files.h"
#include "dialogs/store/dlg_config_vdb_export.h"
#include "dialogs/store/dlg_database.h"
#include "dialogs/store/dlg_database_delete.h"
#include "dialogs/store/dlg_database_export.h"
#include "dialogs/store/dlg_database_import.h"
#include "dialogs/store/dlg_database_save_as.h"
#include "dialogs/store/dlg_new_events.h"
#include "dialogs/store/dlg_select_stored_db_config.h"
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

#include <algorithm>
#include <iterator>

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

bool CAppDialogs::IsAvailable(int dialog) const
{
    // Open, import, export, save as, configuration export, delete, about and the import's two
    // questions; then each family of dialogs built since.
    constexpr int kBuilt[] = {167, 185, 222, 1384, 348, 186, 100, 340, 341};
    constexpr int kWindowDialogs[] = {166, 183, 255, 1379, 221, 250, 199};
    constexpr int kPlaybackSetup[] = {192, 193, 198, 197, 228, 191, 225};
    constexpr int kPagesAndChannels[] = {253, 243, 345, 1380, 305, 260, 306};
    constexpr int kSourceDialogs[] = {256, 263, 258, 262, 237, 257};
    constexpr int kPropertySheets[] = {187};
    const auto has = [dialog](const auto& list) {
        return std::find(std::begin(list), std::end(list), dialog) != std::end(list);
    };
    return has(kBuilt) || has(kWindowDialogs) || has(kPlaybackSetup) || has(kPagesAndChannels) ||
           has(kSourceDialogs) || has(kPropertySheets);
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

// Built without a parent, as the command that runs it has no window of its own.
int CAppDialogs::SimulateVdrFiles()
{
    CSimulateVDRFiles dialog;
    return dialog.DoModal();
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

// IDOK once an Apply or OK passed, even when the sheet was then cancelled.
int CAppDialogs::ChannelProperties(CChannel* channel)
{
    CDlgChannelProp dialog(m_owner);
    dialog.m_channel = channel;
    dialog.DoModal();
    return dialog.m_applied ? IDOK : IDCANCEL;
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

// ---- The small window dialogs ----

int CAppDialogs::YAxeRange(DlgYAxeRangeData& data)
{
    CDlgYAxeRange dialog(m_owner);
    dialog.m_low = data.low;
    dialog.m_high = data.high;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.low = dialog.m_low;
        data.high = dialog.m_high;
    }
    return result;
}

int CAppDialogs::BuffSize(DlgBuffSizeData& data)
{
    CDlgBuffSize dialog(data.caption, m_owner);
    dialog.m_size = data.value;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.value = dialog.m_size;
    }
    return result;
}

int CAppDialogs::Layer(DlgLayerData& data)
{
    CDlgLayer dialog(m_owner);
    dialog.m_border = data.border;
    dialog.m_xLabels = data.xLabels;
    dialog.m_leftLabels = data.leftLabels;
    dialog.m_rightLabels = data.rightLabels;
    dialog.m_xGrid = data.xGrid;
    dialog.m_yGrid = data.yGrid;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data = {dialog.m_border,      dialog.m_xLabels, dialog.m_leftLabels,
                dialog.m_rightLabels, dialog.m_xGrid,   dialog.m_yGrid};
    }
    return result;
}

int CAppDialogs::MapScale(DlgMapScaleData& data)
{
    CDlgMapScale dialog(m_owner);
    dialog.m_index = data.index;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.index = dialog.m_index;
    }
    return result;
}

int CAppDialogs::GraphLegend(DlgGraphLegendData& data)
{
    CDlgGraphLegend dialog(m_owner);
    dialog.m_title = data.title;
    dialog.m_xName = data.xName;
    dialog.m_xUnit = data.xUnit;
    dialog.m_yName = data.yName;
    dialog.m_yUnit = data.yUnit;
    dialog.m_dataColor = data.traceColor;
    dialog.m_absentColor = data.staleColor;
    dialog.m_areaColor = data.areaColor;
    dialog.m_emptyColor = data.plotColor;
    dialog.m_hatchAbsent = data.hatched;
    dialog.m_showAreaRow = data.areaRow;
    return dialog.DoModal();
}

std::unique_ptr<ILegendDialog> CAppDialogs::CreateLegendEx(CChannel* channel, CMultyGraphView* window)
{
    return std::make_unique<CDlgLegendEx>(channel, window);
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
