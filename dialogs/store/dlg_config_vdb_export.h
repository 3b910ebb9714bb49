#pragma once

#include "dialogs/znr_dialog.h"

// Exports the open VDB's configuration into the folder "ZNRConfig" of a location.
class CDlgConfigVdbExport : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 348;

    explicit CDlgConfigVdbExport(QWidget* parent = nullptr);

    std::string m_location; // 1037
    std::string m_path;     // 1038, always the location's "ZNRConfig"

protected:
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;
};
