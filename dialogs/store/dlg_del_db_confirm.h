#pragma once

#include "dialogs/znr_dialog.h"

// Asks before a VDB is deleted, and whether its recorder data goes with it.
class CDlgDelDbConfirm : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 339;
    static constexpr int kDescriptionId = 1350;
    static constexpr int kDeleteDataId = 1047;

    explicit CDlgDelDbConfirm(QWidget* parent);

    std::string m_description;
    int m_deleteData = 0;
    // Not 0: the check box cannot be changed.
    int m_lock = 0;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
};
