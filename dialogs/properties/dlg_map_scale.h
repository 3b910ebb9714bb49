#pragma once

#include "dialogs/znr_dialog.h"

// The range of a map window: a position in the list "0.1 mile" to "40 miles", -1 for none.
class CDlgMapScale : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 1379;
    static constexpr int kListId = 1379;

    explicit CDlgMapScale(QWidget* parent = nullptr);

    int m_index = -1;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
