#pragma once

#include "dialogs/znr_dialog.h"

// Asks for the data folder and the composite resource folder; OK makes sure both exist.
class CDlgSelectFolder : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 224;

    explicit CDlgSelectFolder(QWidget* parent);

    std::string m_dataFolder;      // 1281
    std::string m_compositeFolder; // 1279

protected:
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void Browse(std::string& folder, const char* title);
};
