#pragma once

#include "dialogs/znr_dialog.h"

// Asks for the databases folder alone.
class CZnrConfigDlg : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 1385;

    explicit CZnrConfigDlg(QWidget* parent);

    std::string m_databaseFolder; // 1037

protected:
    bool DoDataExchange(DataExchange exchange) override;
    // A databases folder that names no full path is refused and the dialog stays.
    void OnOK() override;
};
