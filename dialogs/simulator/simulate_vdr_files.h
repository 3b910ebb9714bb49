#pragma once

#include "dialogs/znr_dialog.h"
#include "simulator/simulator_settings.h"

#include <array>

class CSimulatorPage;
class QProgressBar;
class QTabWidget;

// "Create ZNR Database": where a synthetic recorder data tree goes, the period it covers, its time
// step and first minute folder, and on seven pages which records it holds. "GO !" writes a tree
// from what the dialog holds at that moment and leaves the dialog open; "Exit" closes it.
class CSimulateVDRFiles : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 199;
    static constexpr int kBaseNameId = 1081;
    static constexpr int kLocationId = 1082;
    static constexpr int kBrowseId = 1080;
    static constexpr int kPeriodStartId = 1083;
    static constexpr int kPeriodEndId = 1085;
    static constexpr int kTimeStepId = 1087;
    static constexpr int kFirstFolderId = 1088;
    static constexpr int kSheetPlaceId = 1054;
    static constexpr int kProgressId = 1100;
    static constexpr int kUnuseAllId = 1009;
    static constexpr int kUseAllId = 1010;
    static constexpr int kDefaultId = 1002;
    static constexpr int kPageCount = 7;

    explicit CSimulateVDRFiles(QWidget* parent = nullptr);
    ~CSimulateVDRFiles() override;

    // Writes the tree ("GO !"): takes the values from the controls, then runs the writer with the
    // dialog's progress bar. False when a value was refused or the writer failed.
    bool GenerateFiles();
    // "Use All" (true) and "Unuse All" (false).
    void SetAllKinds(bool use);

    QTabWidget* GetSheet() const { return m_sheet; }
    QProgressBar* GetProgress() const { return m_progress; }
    // The pages in the order they exchange their data: alarm, revolutions, generic and switch
    // transducers, errors and events, navigation, proprietary.
    CSimulatorPage* GetPage(int index) const { return m_pages[std::size_t(index)]; }

    SimulatorSettings m_settings;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    std::array<CSimulatorPage*, kPageCount> m_pages{};
    QTabWidget* m_sheet;
    QProgressBar* m_progress;
};
