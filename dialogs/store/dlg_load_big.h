#pragma once

#include "dialogs/znr_dialog.h"

// Asks which six months of a longer recording to import.
class CDlgLoadBig : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 264;
    enum Choice : int
    {
        kFirst = 0,
        kLast = 1,
        kCancel = 2,
    };

    CDlgLoadBig(const std::string& text, QWidget* parent);

    int m_choice = kCancel;

protected:
    bool DoDataExchange(DataExchange exchange) override;
    void OnCancel() override;

private:
    void Choose(int choice);

    std::string m_text;
};
