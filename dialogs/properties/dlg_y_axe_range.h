#pragma once

#include "dialogs/znr_dialog.h"

// The Y-axis range of a graph window. Neither end is bounded, and the low end may lie above the
// high one: the window takes them as they are.
class CDlgYAxeRange : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 166;
    static constexpr int kLowId = 1036;
    static constexpr int kHighId = 1039;

    explicit CDlgYAxeRange(QWidget* parent = nullptr);

    double m_low = 0.0;
    double m_high = 0.0;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
