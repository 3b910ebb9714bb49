#pragma once

#include "core/time_value.h"
#include "dialogs/znr_dialog.h"

#include <vector>

class CCheckedSourceTree;
class CESrc;
class CExtDateTimeCtrl;

// "Graph window setup": the range and the ticked sources the static graph loads.
class CDlgStaticModeStart : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 228;
    static constexpr int kTreeId = 1070;
    static constexpr int kBoundsStartId = 1079;
    static constexpr int kBoundsEndId = 1078;
    static constexpr int kRangeStartId = 1077;
    static constexpr int kRangeEndId = 1080;
    static constexpr int kReverseId = 1272;
    static constexpr int kClearId = 1275;
    static constexpr int kHelpId = 4;

    CDlgStaticModeStart(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                        CTimeValue visibleEnd, QWidget* parent = nullptr);

    CTimeValue m_dataStart;
    CTimeValue m_dataEnd;
    CTimeValue m_visibleStart;
    CTimeValue m_visibleEnd;
    // The sources ticked when it opens; after OK the ones ticked, in tree order.
    std::vector<CESrc*> m_events;
    int m_reverse = 1;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void OnListChanged(bool hasSelection);

    CExtDateTimeCtrl* m_boundsStartField;
    CExtDateTimeCtrl* m_boundsEndField;
    CExtDateTimeCtrl* m_rangeStartField;
    CExtDateTimeCtrl* m_rangeEndField;
    CCheckedSourceTree* m_tree;
    QCheckBox* m_reverseBox;
    QPushButton* m_clear;
};
