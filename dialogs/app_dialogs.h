#pragma once

#include "dialogs/idialogs.h"

#include <functional>
#include <string>

// The program's dialogs over the main window. Those still to be built answer IDCANCEL (a modeless
// one: none). Each room opens its own dialogs, in dialogs/<room>/<room>_dialogs.cpp, so that the kit
// includes no room.
class CAppDialogs : public IDialogs
{
public:
    CAppDialogs() = default;
    CAppDialogs(const CAppDialogs&) = delete;
    CAppDialogs& operator=(const CAppDialogs&) = delete;

    // The window the dialogs are shown over; null for none.
    void SetOwner(QWidget* owner) { m_owner = owner; }
    // Told the path (location, '/', name) of every VDB the delete dialog removes.
    void SetRemoveRecentVdb(std::function<void(const std::string& path)> remove)
    {
        m_removeRecentVdb = std::move(remove);
    }

    bool IsAvailable(int dialog) const override;
    int Database(DlgDatabaseData& data) override;
    int DatabaseImport(DlgDatabaseImportData& data) override;
    int DatabaseExport(DlgDatabaseExportData& data) override;
    int DatabaseSaveAs(DlgDatabaseSaveAsData& data) override;
    int ConfigVdbExport(DlgConfigVdbExportData& data) override;
    int DatabaseDelete() override;
    int Pages() override;
    int Windows() override;
    int SourceProp() override;
    int EstSource() override;
    int RevList() override;
    int CteateChTextMsg() override;
    int About() override;
    int ChannelProperties(CChannel* channel) override;
    std::unique_ptr<QWidget> CreateFind(QWidget* owner) override;
    int TimePos(DlgTimePosData& data) override;
    int TimeRange(DlgTimeRangeData& data) override;
    int FastModeFactor(DlgFastModeFactorData& data) override;
    int StepModeStart(DlgStepModeStartData& data) override;
    int StaticModeStart(DlgRangeData& data) override;
    int ReportModeStart(DlgReportModeStartData& data) override;
    int ReportModeContinue(DlgReportModeContinueData& data) override;
    int ExportNmea2(DlgExportData& data) override;
    int ExportMessage(DlgExportData& data) override;
    int CreateChannel(DlgCreateChannelData& data) override;
    int DeleteChannel(DlgDeleteChannelData& data) override;
    int YAxeRange(DlgYAxeRangeData& data) override;
    int BuffSize(DlgBuffSizeData& data) override;
    int GraphLegend(DlgGraphLegendData& data) override;
    std::unique_ptr<ILegendDialog> CreateLegendEx(CChannel* channel, CMultyGraphView* window) override;
    int Layer(DlgLayerData& data) override;
    int MapScale(DlgMapScaleData& data) override;
    int NewEvents(DlgNewEventsData& data) override;
    int SelectStoredDbConfig(DlgSelectStoredDbConfigData& data) override;
    int TextBox(const DlgTextBoxData& data) override;
    int NorcontrolChannel(DlgNorcontrolChannelData& data) override;
    int SimulateVdrFiles() override;

private:
    QWidget* m_owner = nullptr;
    std::function<void(const std::string&)> m_removeRecentVdb;
};
