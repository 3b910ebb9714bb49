#pragma once

#include "core/time_value.h"
#include "dialogs/znr_dialog.h"

class CExtDateTimeCtrl;

// "Set visible time interval": a start and an end, each within the data, the start before the end.
class CDlgTimeRange : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 193;
    static constexpr int kMinBoundId = 1079;
    static constexpr int kMaxBoundId = 1078;
    static constexpr int kMinId = 1077;
    static constexpr int kMaxId = 1080;

    CDlgTimeRange(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart, CTimeValue visibleEnd,
                  QWidget* parent = nullptr);

    CTimeValue m_dataStart;
    CTimeValue m_dataEnd;
    CTimeValue m_visibleStart;
    CTimeValue m_visibleEnd;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    CExtDateTimeCtrl* m_minBoundField;
    CExtDateTimeCtrl* m_maxBoundField;
    CExtDateTimeCtrl* m_minField;
    CExtDateTimeCtrl* m_maxField;
};
