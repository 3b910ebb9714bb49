#pragma once

#include "core/time_value.h"
#include "dialogs/znr_dialog.h"

#include <string>
#include <vector>

class CCheckedSourceTree;
class CESrc;
class CExtDateTimeCtrl;
class QScrollBar;

// "Play to file": the range, the sources, the writing step and the file of a report.
class CDlgReportModeStart : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 253;
    static constexpr int kTreeId = 1070;
    static constexpr int kBoundsStartId = 1079;
    static constexpr int kBoundsEndId = 1078;
    static constexpr int kRangeStartId = 1077;
    static constexpr int kRangeEndId = 1080;
    static constexpr int kStepId = 1214;
    static constexpr int kSpinId = 1215;
    static constexpr int kFileId = 1204;
    static constexpr int kBrowseId = 1216;
    static constexpr int kLocaleId = 1217;
    static constexpr int kReverseId = 1272;
    static constexpr int kClearId = 1275;
    static constexpr int kHelpId = 4;
    static constexpr int kMinStep = 1;
    static constexpr int kMaxStep = 600;

    CDlgReportModeStart(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                        CTimeValue visibleEnd, QWidget* parent = nullptr);

    CTimeValue m_dataStart;
    CTimeValue m_dataEnd;
    CTimeValue m_visibleStart;
    CTimeValue m_visibleEnd;
    std::vector<CESrc*> m_events;
    int m_step = 1;
    std::string m_fileName;
    int m_locale = 0;
    int m_reverse = 0;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void EnableChoice(bool hasSelection);
    void OnReverse();
    void OnClear();
    void OnBrowse();

    CCheckedSourceTree* m_tree;
    QScrollBar* m_spin;
};
