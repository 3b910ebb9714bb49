#pragma once

#include "dialogs/playback/range_sources_dialog.h"

// "Graph window setup": the range and the ticked sources the static graph loads.
class CDlgStaticModeStart : public CRangeSourcesDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 228;

    CDlgStaticModeStart(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                        CTimeValue visibleEnd, QWidget* parent = nullptr);

protected:
    void TakeReverse() override;
};
