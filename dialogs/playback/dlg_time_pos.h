#pragma once

#include "core/time_value.h"
#include "dialogs/znr_dialog.h"

class CExtDateTimeCtrl;

// "Set current playback time": a position within the data. It is given the ruler's data range, which
// opens 1 ms before the first record, and shows and takes times from the first record on.
class CDlgTimePos : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 192;
    static constexpr int kStartId = 1079;
    static constexpr int kEndId = 1078;
    static constexpr int kPositionId = 1077;

    CDlgTimePos(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue position, QWidget* parent = nullptr);

    CTimeValue m_dataStart;
    CTimeValue m_dataEnd;
    CTimeValue m_position;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    CExtDateTimeCtrl* m_startField;
    CExtDateTimeCtrl* m_endField;
    CExtDateTimeCtrl* m_positionField;
};
